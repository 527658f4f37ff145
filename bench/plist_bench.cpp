// Loading and saving property lists: our store against libplist's XML
// functions and Python's plistlib on the same files, and the time a damaged
// file takes against a whole one of the same size. Run a Release build:
// build/release/bench/plist_bench. From outside, one load and save of a
// file: plist_bench --make groups/2350 FILE, then
// /usr/bin/time -f %M plist_bench --load-save FILE for the peak memory
// (--libplist-load-save FILE for libplist's), or under valgrind.
//
// The files:
// - "prefs": a preferences file as "Save all Default" writes it (data/);
// - "groups/N": settings-like, N groups, each a dict of 30 leaves of every
//   type and an array of 60 rows of which every third is a nested array
//   (900 groups: 3.4 MB, 100,000 entries; 2350: 8.9 MB);
// - "flat/N": N top-level entries, whole; "cut/N": the same with a tag cut
//   in every other entry; "indented/N": every other value two tabs in,
//   beside one damaged entry.
#include "plist/plistDocument.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <map>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeFile(const QString& path, const char* data, qsizetype size)
{
    QSaveFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(data, size);
    out.commit();
}

QByteArray groupsFile(int groups)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("groups.plist");
    plist doc(path);
    const QDateTime when(QDate(2007, 3, 5), QTime(7, 5, 9), Qt::UTC);
    for (int g = 0; g < groups; ++g) {
        plistDict& group = doc.root->child(QStringLiteral("Group.%1").arg(g));
        for (int i = 0; i < 5; ++i) {
            group.SetString(QStringLiteral("Text.%1").arg(i), QStringLiteral("Channel %1 <%2> & more").arg(g).arg(i));
            group.SetInteger(QStringLiteral("Number.%1").arg(i), g * 100 + i);
            group.SetDouble(QStringLiteral("Real.%1").arg(i), g / 7.0 + i);
            group.SetBoolean(QStringLiteral("Flag.%1").arg(i), (g + i) % 2 == 0);
            group.SetDate(QStringLiteral("When.%1").arg(i), when.addSecs(g * 60 + i));
            group.SetData(QStringLiteral("Blob.%1").arg(i), QStringLiteral("AAECAwQFBgcICQoLDA0ODw=="));
        }
        group.AddArray("rows");
        plistDict& rows = group.child("rows");
        for (int r = 0; r < 60; ++r) {
            if (r % 3 == 0) {
                rows.AppendArray();
                rows.index(r).AppendString(QStringLiteral("145.%1").arg(r));
            } else {
                rows.AppendString(QStringLiteral("row %1").arg(r));
            }
        }
    }
    doc.Save();
    return readAll(path);
}

// Top-level entries as a settings file holds them, about 64 bytes each.
QByteArray flatFile(int entries, const std::function<QByteArray(int, QByteArray, QByteArray)>& entry)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < entries; ++i)
        text += entry(i, "\t<key>Setting." + QByteArray::number(i) + "</key>\n",
                      "<integer>" + QByteArray::number(i * 7) + "</integer>\n");
    return text + "</dict>\n</plist>\n";
}

QByteArray makeBytes(const std::string& name)
{
    const auto slash = name.find('/');
    const std::string kind = name.substr(0, slash);
    const int n = slash == std::string::npos ? 0 : std::stoi(name.substr(slash + 1));
    if (kind == "prefs")
        return readAll(QStringLiteral(PLIST_BENCH_DATA "/Quendix746.plist"));
    if (kind == "groups")
        return groupsFile(n);
    if (kind == "flat")
        return flatFile(n, [](int, QByteArray key, QByteArray value) { return key + "\t" + value; });
    if (kind == "cut")
        return flatFile(n, [](int i, QByteArray key, QByteArray value) {
            return key + "\t" + (i % 2 ? value.replace("</integer>", "</integ") : value);
        });
    // indented
    return flatFile(n, [](int i, QByteArray key, QByteArray value) {
        if (i == 1)
            return key + "\t" + value.replace("</integer>", "</integ");
        return key + (i % 2 ? "\t\t" : "\t") + value;
    });
}

struct File {
    QString path;
    QByteArray bytes;
};

// Each file written once, into a folder that lives as long as the program.
const File& file(const std::string& name)
{
    static QTemporaryDir dir;
    static std::map<std::string, File> files;
    auto it = files.find(name);
    if (it == files.end()) {
        QString path = dir.filePath(QString::fromStdString(name).replace(u'/', u'_') + ".plist");
        QByteArray bytes = makeBytes(name);
        writeFile(path, bytes.constData(), bytes.size());
        it = files.emplace(name, File{path, bytes}).first;
    }
    return it->second;
}

void Ours_LoadSave(benchmark::State& state, const std::string& name)
{
    const File& f = file(name);
    for (auto _ : state) {
        plist doc(f.path);
        doc.Save();
        benchmark::DoNotOptimize(doc.error);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void Libplist_LoadSave(benchmark::State& state, const std::string& name)
{
    const File& f = file(name);
    const QString out = f.path + ".libplist";
    for (auto _ : state) {
        const QByteArray bytes = readAll(f.path);
        plist_t root = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        writeFile(out, xml, length);
        plist_to_xml_free(xml);
        plist_free(root);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void Ours_Load(benchmark::State& state, const std::string& name)
{
    const File& f = file(name);
    for (auto _ : state) {
        plist doc(f.path);
        benchmark::DoNotOptimize(doc.root->count());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void Libplist_Load(benchmark::State& state, const std::string& name)
{
    const File& f = file(name);
    for (auto _ : state) {
        const QByteArray bytes = readAll(f.path);
        plist_t root = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
}

void Ours_Save(benchmark::State& state, const std::string& name)
{
    plist doc(file(name).path);
    for (auto _ : state)
        doc.Save();
}

// Python's plistlib on the same file: CPU time of one load and one save,
// timed inside the interpreter, so its start is left out.
void Plistlib_LoadSave(benchmark::State& state, const std::string& name)
{
    const File& f = file(name);
    const QString script = QStringLiteral(
        "import plistlib, sys, time\n"
        "rounds = 5\n"
        "start = time.process_time()\n"
        "for _ in range(rounds):\n"
        "    with open(sys.argv[1], 'rb') as f: d = plistlib.load(f)\n"
        "    with open(sys.argv[2], 'wb') as f: plistlib.dump(d, f)\n"
        "print((time.process_time() - start) / rounds * 1000)\n");
    for (auto _ : state) {
        QProcess python;
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, f.path, f.path + ".plistlib"});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            state.SkipWithError("python3 with plistlib did not run");
            return;
        }
        state.counters["cpu_ms"] = python.readAllStandardOutput().trimmed().toDouble();
    }
}

void Entries(benchmark::State& state, const std::string& name)
{
    const File& f = file(name);
    plist doc(f.path);
    qint64 entries = 0;
    std::function<void(const plistDict&)> count = [&](const plistDict& node) {
        entries += node.count();
        for (qint32 i = 0; i < node.count(); ++i)
            if (const plistDict* c = node.childAt(i))
                count(*c);
    };
    count(*doc.root);
    for (auto _ : state) {
    }
    state.counters["entries"] = double(entries);
    state.counters["MB"] = double(f.bytes.size()) / 1e6;
    state.counters["whole"] = doc.unreadable() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // For measuring from outside (perf, valgrind): one file written, or one
    // load and save.
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
        const QByteArray bytes = makeBytes(argv[2]);
        writeFile(QString::fromUtf8(argv[3]), bytes.constData(), bytes.size());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--load-save") == 0) {
        plist doc(QString::fromUtf8(argv[2]));
        doc.savePath += ".saved";  // the file read stays as it is
        doc.Save();
        return doc.error ? 1 : 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--libplist-load-save") == 0) {
        const QString path = QString::fromUtf8(argv[2]);
        const QByteArray bytes = readAll(path);
        plist_t root = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        writeFile(path + ".libplist", xml, length);
        plist_to_xml_free(xml);
        plist_free(root);
        return root ? 0 : 1;
    }
    const auto add = [](const std::string& what, const std::string& name, auto function) {
        return benchmark::RegisterBenchmark((what + "/" + name).c_str(), function, name)
            ->Unit(benchmark::kMillisecond);
    };
    for (const char* name : {"prefs", "groups/900", "groups/2350"}) {
        add("Entries", name, Entries)->Iterations(1);
        add("Ours_LoadSave", name, Ours_LoadSave);
        add("Libplist_LoadSave", name, Libplist_LoadSave);
        add("Plistlib_LoadSave", name, Plistlib_LoadSave)->Iterations(1);
        add("Ours_Load", name, Ours_Load);
        add("Libplist_Load", name, Libplist_Load);
        add("Ours_Save", name, Ours_Save);
    }
    // A damaged file against a whole one of the same size.
    for (const char* name : {"flat/8000", "cut/8000", "indented/8000", "flat/32000", "cut/32000", "indented/32000"}) {
        add("Entries", name, Entries)->Iterations(1);
        add("Ours_Load", name, Ours_Load);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
