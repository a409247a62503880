// Replace All of 100,000 hits of a word in a generated 20 MB, 500,000-line
// file, and a Find of a word that is not there, beside sed and grep on the
// same file. Replace All must stay one undo step.
//
//   QT_QPA_PLATFORM=offscreen bench_search [runs]

#include <cstdio>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchHome.h"
#include "BenchFiles.h"
#include "BenchTiming.h"
#include "editor/DCMemo.h"
#include "editor/EditCommands.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr int LineCount = 500000;
constexpr int HitEvery = 5; // 100,000 lines hold the word once
constexpr qsizetype TargetBytes = 20 * 1000 * 1000;

QByteArray MakeSource()
{
    static const char* const shapes[] = {
        "  for I := 0 to High(Values) do",
        "    Total := Total + Values[I] * Scale; { running sum }",
        "  if (Total > Limit) and not Stopped then",
        "    WriteLn('Total exceeded: ', Gamma:10:2);",
        "procedure Step(var State: TState; const Input: string);",
    };
    const qsizetype perLine = TargetBytes / LineCount - 1; // LF
    QByteArray out;
    out.reserve(TargetBytes + LineCount);
    for (int i = 0; i < LineCount; ++i) {
        QByteArray line(shapes[i % HitEvery]);
        if (line.size() < perLine)
            line += QByteArray(" //") + QByteArray(perLine - line.size() - 3, 'x');
        out += line.left(perLine);
        out += '\n';
    }
    return out;
}

double RunTool(const QString& program, const QStringList& arguments, const QString& output = QString())
{
    return MillisecondsOf([&] {
        QProcess process;
        if (!output.isEmpty())
            process.setStandardOutputFile(output);
        process.start(program, arguments);
        process.waitForFinished(-1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    MessageBoxes::SetAnswerer([](const TMessageRequest&) { return mbOK; });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pas"));
    const QByteArray source = MakeSource();
    if (!WriteWholeFile(path, source))
        return 1;
    std::printf("file: %.1f MB, %d lines, %d hits\n", double(source.size()) / 1e6, LineCount, LineCount / HitEvery);

    TEditForm form;
    form.resize(800, 600);
    form.show();
    TSearchOptions replace;
    replace.TextToFind = QStringLiteral("Gamma");
    replace.ReplaceText = QStringLiteral("Delta");
    replace.CaseSensitive = true;
    replace.EntireScope = true;
    replace.PromptOnReplace = false;
    replace.ShowNotFound = false;
    TSearchOptions missing = replace;
    missing.TextToFind = QStringLiteral("Epsilon");

    std::vector<double> sedTimes, grepTimes, replaceTimes, undoTimes, findTimes, findNoCaseTimes;
    // Processor time: sed's (user and system) and that of this thread.
    std::vector<double> sedCpu, replaceCpu, undoCpu;
    bool oneStep = true;
    int count = 0;
    for (int run = 0; run < runs; ++run) {
        const double childrenBefore = CpuMillisecondsSoFar(RUSAGE_CHILDREN);
        sedTimes.push_back(RunTool(QStringLiteral("sed"), {QStringLiteral("s/Gamma/Delta/g"), path},
                                   dir.filePath(QStringLiteral("sed.out"))));
        sedCpu.push_back(CpuMillisecondsSoFar(RUSAGE_CHILDREN) - childrenBefore);
        grepTimes.push_back(RunTool(QStringLiteral("grep"), {QStringLiteral("-c"), QStringLiteral("Epsilon"), path},
                                    dir.filePath(QStringLiteral("grep.out"))));

        form.LoadFile(path);
        form.Editor->SetCaretPos(0, 0);
        // The first search after loading, as a user would run it.
        findTimes.push_back(MillisecondsOf([&] { form.Commands->FindNext(missing); }));
        TSearchOptions noCase = missing;
        noCase.CaseSensitive = false;
        findNoCaseTimes.push_back(MillisecondsOf([&] { form.Commands->FindNext(noCase); }));
        replaceTimes.push_back(MillisecondsOf([&] {
            replaceCpu.push_back(ThreadCpuMillisecondsOf([&] {
                count = form.Commands->Replace(replace, true);
                app.processEvents();
            }));
        }));
        // One undo brings the whole file back, and nothing is left to undo.
        undoTimes.push_back(MillisecondsOf([&] {
            undoCpu.push_back(ThreadCpuMillisecondsOf([&] {
                form.Editor->undo();
                app.processEvents();
            }));
        }));
        oneStep = oneStep && form.Editor->Utf8Text() == source && !form.Editor->CanUndo();
    }

    const double sed = Median(sedTimes), grep = Median(grepTimes);
    std::printf("sed s/WORD/REPL/g        %8.1f ms\n", sed);
    // Each run's Replace All beside the sed run just before it, and its
    // undo beside it: the medians of those pairs, and the first run's
    // (the first Replace All of the process) on its own.
    std::vector<double> replaceRatios, undoRatios;
    for (size_t run = 0; run < replaceTimes.size(); ++run) {
        replaceRatios.push_back(replaceTimes[run] / sedTimes[run]);
        undoRatios.push_back(undoTimes[run] / replaceTimes[run]);
    }
    std::printf("Replace All (%d hits) %8.1f ms  (%.2fx sed, median of pairs; first run %.2fx)  one undo step: %s\n",
                count, Median(replaceTimes), Median(replaceRatios), replaceRatios.front(), oneStep ? "yes" : "NO");
    std::printf("its undo                 %8.1f ms  (%.2fx the Replace All, median of pairs)\n", Median(undoTimes),
                Median(undoRatios));
    // The same pairs in processor time, which other work on a busy machine
    // does not inflate.
    std::vector<double> replaceCpuRatios, undoCpuRatios;
    for (size_t run = 0; run < replaceCpu.size(); ++run) {
        replaceCpuRatios.push_back(replaceCpu[run] / sedCpu[run]);
        undoCpuRatios.push_back(undoCpu[run] / replaceCpu[run]);
    }
    std::printf("processor time: Replace All %.1f ms, %.2fx sed's (median of pairs; first run %.2fx); "
                "its undo %.2fx the Replace All\n",
                Median(replaceCpu), Median(replaceCpuRatios), replaceCpuRatios.front(), Median(undoCpuRatios));
    std::printf("grep -c WORD             %8.1f ms\n", grep);
    std::printf("Find, not there          %8.1f ms  (%.2fx grep)\n", Median(findTimes), Median(findTimes) / grep);
    std::printf("Find, not there, any case%8.1f ms  (%.2fx grep)\n", Median(findNoCaseTimes),
                Median(findNoCaseTimes) / grep);
    return oneStep && count == LineCount / HitEvery ? 0 : 1;
}
