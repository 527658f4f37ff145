// Reading what never closes or runs long, timed against a whole file: for
// each case, its reading time per byte as a ratio to that of a whole file
// of about its size read in the same run, the least of three readings
// each. The tests count the work of these readings (pieces, bytes handed
// to expat, the layout's work) and never time them; this tells what the
// work comes to on a machine. Run a Release build on a quiet machine:
// build/release/bench/read_cost_bench.
#include "plist/plistDict.h"
#include "plist/plistReader.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

QByteArray plistFile(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
         + body + "</dict>\n</plist>\n";
}

QByteArray entry(int i) { return "\t<key>K" + QByteArray::number(i) + "</key>\n\t<integer>1</integer>\n"; }

QByteArray entries(int count)
{
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += entry(i);
    return body;
}

// A whole file of about `size` bytes.
QByteArray wholeFile(qsizetype size)
{
    QByteArray body;
    for (int i = 0; body.size() < size; ++i)
        body += entry(i);
    return plistFile(body);
}

// The least of three readings, in seconds per byte.
double readingTime(const QByteArray& text)
{
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        plistReader reader(text);
        plistDict root;
        root.Load(nullptr, QStringLiteral("root"), false, nullptr, nullptr, false);
        reader.read(root, nullptr);
        least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return least / double(text.size());
}

void report(const char* what, const QByteArray& text)
{
    const double time = readingTime(text);
    const double whole = readingTime(wholeFile(text.size()));
    std::printf("%-92s %7.1f MB %9.1f ms %9.1f ms %7.2f\n", what, double(text.size()) / 1e6,
                time * double(text.size()) * 1e3, whole * double(text.size()) * 1e3, time / whole);
    std::fflush(stdout);
}

}  // namespace

int main()
{
    std::printf("%-92s %10s %12s %12s %7s\n", "case", "size", "reading", "whole file", "ratio");
    QByteArray arrays;
    for (int i = 0; i < 40000; ++i)
        arrays += "<array></array>";
    report("a line of a megabyte of blanks before 40,000 empty arrays, in a damaged file",
           plistFile("\t<key>a</key>\n\t<integer>1</integ\n\t<key>b</key>\n" + QByteArray(1 << 20, ' ') + arrays + "\n"
                     + entries(10)));
    report("no XML declaration, a comment left open first",
           "<!-- old\n" + QByteArray(16 << 20, 'x').replace("xxxxxxxxxxxxxxx", "\tan old note\n"));
    QByteArray nested;
    for (int i = 0; i < 100000; ++i)
        nested += "\t<key>k</key>\n\t<dict>\n";
    for (int i = 0; i < 100000; ++i)
        nested += "\t</dict>\n";
    report("100,000 tables nested in one another, in a damaged file", plistFile(nested));
    // The end tags of one indentation close, for XML, the start tags of the
    // other.
    for (const int n : {10000, 40000, 160000}) {
        const QByteArray body = "\t<key>a</key>\n\t<integer>1</integ\n\t<key>b</key>\n"
                              + QByteArray("\t<array>\n").repeated(n) + QByteArray("\t\t<array>\n").repeated(n)
                              + QByteArray("\t</array>\n").repeated(n) + QByteArray("\t\t</array>\n").repeated(n)
                              + entries(10);
        const QByteArray what = "start and end tags paired across two indentations, after damage, N = "
                              + QByteArray::number(n);
        report(what.constData(), plistFile(body));
    }
    // Every end tag pairs against the innermost start tag, whose name is
    // long: it is read once, not once per end tag.
    report("an element of a 200 KB name, then 20,000 end tags of another name, in a damaged file",
           plistFile("\t<key>a</key>\n\t<" + QByteArray(200000, 'a') + ">\n" + QByteArray("\t</x>\n").repeated(20000)
                     + entries(10)));
    return 0;
}
