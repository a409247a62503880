// Indexes the Free Pascal sources (rtl and packages) with the declaration
// scanner and, in turns, runs "ctags -R --languages=Pascal" on the same
// folders; reports both times pair by pair (processor time of this thread
// for the index, of the child for ctags), the numbers of declarations and
// tags, the time to load the index from its cache file (and to check that
// no file changed since), and the time the completion candidates of a small
// program take with the whole index.
//
//   bench_declarations [runs] [fpcsrc folder]
//   bench_declarations --dump FILE   writes every declaration of the index
//                                    (to compare two builds of the scanner)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchTiming.h"
#include "tools/CodeInsightRules.h"
#include "tools/DeclarationIndex.h"

namespace {

QString FpcSourceFolder(const char* given)
{
    if (given)
        return QString::fromLocal8Bit(given);
    const QDir base(QStringLiteral("/usr/share/fpcsrc"));
    const QStringList versions = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return versions.isEmpty() ? QString() : base.filePath(versions.last());
}

QByteArray SourceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every declaration of the index, one a line, files in path order: two
// builds of the scanner are compared by the difference of their dumps.
void Dump(const TDeclarationIndex& index, const char* path)
{
    QFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return;
    }
    QStringList paths = index.Files().keys();
    paths.sort();
    for (const QString& p : paths) {
        const TIndexedFile& f = *index.File(p);
        QString text = QStringLiteral("F %1 M=%2 U=%3 I=%4 II=%5\n")
                           .arg(p, f.Source.ModuleName, f.Source.Uses.join(QLatin1Char(',')),
                                f.Source.Includes.join(QLatin1Char(',')))
                           .arg(f.Source.InterfaceIncludes);
        for (const TDeclaration& d : f.Source.Declarations)
            text += QStringLiteral("%1 %2 %3:%4 %5 %6 [%7] %8..%9\n")
                        .arg(d.Name, DeclarationKindText(d.Kind))
                        .arg(d.Line)
                        .arg(d.Column)
                        .arg(d.Owner, d.Public ? QStringLiteral("pub") : QStringLiteral("-"), d.Signature)
                        .arg(d.ScopeFirst)
                        .arg(d.ScopeLast);
        out.write(text.toUtf8());
    }
}

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--dump") == 0) {
        const QString root = FpcSourceFolder(nullptr);
        const std::atomic<bool> go{false};
        Dump(BuildDeclarationIndex({{root + QStringLiteral("/rtl"), true}, {root + QStringLiteral("/packages"), true}},
                                   {}, go),
             argv[2]);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString root = FpcSourceFolder(argc > 2 ? argv[2] : nullptr);
    if (root.isEmpty() || !QDir(root + QStringLiteral("/rtl")).exists()) {
        std::fprintf(stderr, "no Free Pascal sources (package fpc-source) found\n");
        return 1;
    }
    const QList<TIndexRoot> roots = {{root + QStringLiteral("/rtl"), true}, {root + QStringLiteral("/packages"), true}};
    const std::string ctags = "cd '" + root.toStdString()
                              + "' && ctags -R --languages=Pascal -f /tmp/bench_declarations.tags rtl packages";
    const bool haveCtags = std::system("ctags --version >/dev/null 2>&1") == 0;

    // Processor time on one thread against ctags' (which has one), and the
    // wall time of the build the IDE does (a thread per core) against
    // ctags' wall time.
    std::vector<double> indexTimes, ctagsTimes, ratios, wallTimes, ctagsWallTimes, wallRatios;
    TDeclarationIndex index;
    const std::atomic<bool> go{false};
    for (int run = 0; run < runs; ++run) {
        TDeclarationIndex built;
        indexTimes.push_back(ThreadCpuMillisecondsOf([&] { built = BuildDeclarationIndex(roots, {}, go, 1); }));
        built = TDeclarationIndex();
        wallTimes.push_back(MillisecondsOf([&] { built = BuildDeclarationIndex(roots, {}, go); }));
        std::swap(index, built); // the one before is freed outside the timing
        if (haveCtags) {
            const double before = CpuMillisecondsSoFar(RUSAGE_CHILDREN);
            ctagsWallTimes.push_back(MillisecondsOf([&] {
                if (std::system(ctags.c_str()) != 0)
                    std::fprintf(stderr, "ctags failed\n");
            }));
            ctagsTimes.push_back(CpuMillisecondsSoFar(RUSAGE_CHILDREN) - before);
            ratios.push_back(indexTimes.back() / ctagsTimes.back());
            wallRatios.push_back(wallTimes.back() / ctagsWallTimes.back());
        }
    }
    {
        // Where the time goes: the scanner alone on texts already read.
        std::vector<QByteArray> texts;
        for (const TIndexedFilePtr& f : index.Files())
            texts.push_back(SourceBytes(f->Path));
        size_t declarations = 0;
        std::vector<double> scanTimes;
        for (int run = 0; run < runs; ++run)
            scanTimes.push_back(ThreadCpuMillisecondsOf([&] {
                declarations = 0;
                for (const QByteArray& text : texts)
                    declarations += ScanPascalSource(text).Declarations.size();
            }));
        std::printf("scanner alone:      %8.0f ms (median of %d, processor time, %zu declarations)\n",
                    Median(scanTimes), runs, declarations);
    }
    std::printf("files: %lld, declarations: %lld\n", qlonglong(index.FileCount()), qlonglong(index.DeclarationCount()));
    std::printf("index from scratch: %8.0f ms (median of %d, processor time, one thread)\n", Median(indexTimes), runs);
    std::printf("index from scratch: %8.0f ms (median of %d, wall time, a thread per core)\n", Median(wallTimes), runs);
    if (haveCtags) {
        std::printf("ctags -R:           %8.0f ms (median of %d, processor time)\n", Median(ctagsTimes), runs);
        std::printf("ctags -R:           %8.0f ms (median of %d, wall time)\n", Median(ctagsWallTimes), runs);
        std::printf("ratio index / ctags, processor time, pair by pair:");
        for (double r : ratios)
            std::printf(" %.2f", r);
        std::printf("\nratio index / ctags, wall time, pair by pair:");
        for (double r : wallRatios)
            std::printf(" %.2f", r);
        std::printf(" (median %.2f)\n", Median(wallRatios));
        std::system("printf 'ctags tags: '; grep -vc '^!' /tmp/bench_declarations.tags; rm -f /tmp/bench_declarations.tags");
    }

    TIndexedFile program;
    program.Path = QStringLiteral("/tmp/bench.pas");
    program.Source = ScanPascalSource("program Bench;\nuses SysUtils, Classes;\nvar Count: Integer;\nbegin\n\nend.\n");
    for (const char* prefix : {"", "Int", "TStringL"}) {
        std::vector<double> times;
        qsizetype count = 0;
        for (int run = 0; run < std::max(runs, 5); ++run)
            times.push_back(MillisecondsOf(
                [&] { count = CompletionCandidates(QString::fromLatin1(prefix), program, 4, index).size(); }));
        std::printf("completion candidates for \"%s\": %lld names in %.1f ms (median)\n", prefix, qlonglong(count),
                    Median(times));
    }

    QTemporaryDir dir;
    const QString cache = dir.filePath(QStringLiteral("declarations.cache"));
    QString error;
    if (!index.Save(cache, &error)) {
        std::fprintf(stderr, "cannot write the cache: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> loadTimes, loadCpuTimes, checkTimes, rescanTimes;
    for (int run = 0; run < runs; ++run) {
        TDeclarationIndex loaded;
        loadCpuTimes.push_back(ThreadCpuMillisecondsOf(
            [&] { loadTimes.push_back(MillisecondsOf([&] { loaded = TDeclarationIndex::Load(cache); })); }));
        bool current = false;
        checkTimes.push_back(MillisecondsOf([&] { current = DeclarationIndexIsCurrent(roots, loaded, go); }));
        if (!current)
            std::fprintf(stderr, "the loaded index is not taken for current\n");
        TDeclarationIndex rescanned;
        rescanTimes.push_back(MillisecondsOf([&] { rescanned = BuildDeclarationIndex(roots, loaded, go); }));
    }
    std::printf("cache: %.1f MB; load: %.0f ms wall, %.0f ms processor time; the check that no file changed: "
                "%.0f ms wall; a rescan taking every file over: %.0f ms wall (medians of %d)\n",
                double(QFileInfo(cache).size()) / 1e6, Median(loadTimes), Median(loadCpuTimes), Median(checkTimes),
                Median(rescanTimes), runs);
    return 0;
}
