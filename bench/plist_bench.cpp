// Loading and saving a large property list: our store against libplist's
// XML functions and Python's plistlib on the same file. Run a Release
// build: build-release/bench/plist_bench
#include "plist/plistDocument.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <functional>

#include <benchmark/benchmark.h>
#include <plist/plist.h>

namespace {

// About 100,000 entries: 900 groups, each a dict of 30 leaves of every
// type and an array of 60 rows of which every third is a nested array.
constexpr int kGroups = 900;

QString makeFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("large.plist");
    plist doc(path);
    const QDateTime when(QDate(2007, 3, 5), QTime(7, 5, 9), Qt::UTC);
    for (int g = 0; g < kGroups; ++g) {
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
    return path;
}

struct Fixture {
    QTemporaryDir dir;
    QString path = makeFile(dir);
    QByteArray bytes = [this] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void writeFile(const QString& path, const char* data, qsizetype size)
{
    QSaveFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(data, size);
    out.commit();
}

void Ours_LoadSave(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        plist doc(f.path);
        doc.Save();
        benchmark::DoNotOptimize(doc.error);
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void Libplist_LoadSave(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString out = f.dir.filePath("libplist.plist");
    for (auto _ : state) {
        QFile in(f.path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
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

void Ours_Load(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        plist doc(f.path);
        benchmark::DoNotOptimize(doc.root->count());
    }
}

void Libplist_Load(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        QFile in(f.path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        plist_t root = nullptr;
        plist_from_xml(bytes.constData(), uint32_t(bytes.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
}

void Ours_Save(benchmark::State& state)
{
    Fixture& f = fixture();
    plist doc(f.path);
    for (auto _ : state)
        doc.Save();
}

void Libplist_Save(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString out = f.dir.filePath("libplist.plist");
    plist_t root = nullptr;
    plist_from_xml(f.bytes.constData(), uint32_t(f.bytes.size()), &root);
    for (auto _ : state) {
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        writeFile(out, xml, length);
        plist_to_xml_free(xml);
    }
    plist_free(root);
}

// Python's plistlib on the same file: CPU time of one load and one save,
// timed inside the interpreter, so its start is left out.
void Plistlib_LoadSave(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString out = f.dir.filePath("plistlib.plist");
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
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, f.path, out});
        if (!python.waitForFinished(600000) || python.exitCode() != 0) {
            state.SkipWithError("python3 with plistlib did not run");
            return;
        }
        state.counters["cpu_ms"] = python.readAllStandardOutput().trimmed().toDouble();
    }
}

void Entries(benchmark::State& state)
{
    Fixture& f = fixture();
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
}

}  // namespace

BENCHMARK(Entries)->Iterations(1);
BENCHMARK(Ours_LoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(Libplist_LoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(Plistlib_LoadSave)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(Libplist_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(Libplist_Save)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
