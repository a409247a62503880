// Steps 1,000 times through a loop under the real GDB and reports, per
// step, the IDE's own time (reading GDB's answer, and marking the new
// current line in an editor control) beside GDB's (the rest of the round
// trip: GDB stepping the program and answering), and what starting a session
// costs up to the first stop.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_debugstep [steps]

#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchTiming.h"
#include "debug/GdbSession.h"
#include "editor/DCMemo.h"

namespace {

const char* const Loop = "program loop;\n"
                         "var i, s: longint;\n"
                         "begin\n"
                         "  s := 0;\n"
                         "  for i := 1 to 1000000 do\n"
                         "  begin\n"
                         "    s := s + i;\n"
                         "    s := s xor 1;\n"
                         "  end;\n"
                         "  writeln(s);\n"
                         "end.\n";
constexpr int BodyLine = 7;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("loop.pas"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(Loop);
    file.close();
    QProcess fpc;
    fpc.setWorkingDirectory(dir.path());
    // -g and -gl give GDB debug and line information for mapping stops to source lines; a timeout
    // after 60 s or a nonzero exit code ends the run with 1.
    fpc.start(QStringLiteral("fpc"), {QStringLiteral("-g"), QStringLiteral("-gl"), source});
    if (!fpc.waitForFinished(60000) || fpc.exitCode() != 0) {
        std::fprintf(stderr, "fpc failed\n");
        return 1;
    }

    TDCMemo editor;
    editor.SetUtf8Text(Loop);
    editor.resize(600, 400);
    editor.show();

    TGdbSession session;
    std::vector<double> total, ide;
    QElapsedTimer roundTrip;
    QElapsedTimer start;
    double startMs = 0;
    qint64 handlingBefore = 0;
    // done is -1 until the first stop, which only records the start time; each later stop adds one
    // sample, so steps stops after the first give steps samples.
    int done = -1;
    QObject::connect(&session, &TGdbSession::Stopped, &app, [&](const TStopPlace& place) {
        const double uiMs = MillisecondsOf([&] {
            editor.SetExecutionLine(place.Frame.Line - 1);
            editor.SetCaretPos(0, place.Frame.Line - 1);
            editor.ensureLineVisible(place.Frame.Line - 1);
        });
        if (done < 0)
            startMs = double(start.nsecsElapsed()) / 1e6;
        if (done >= 0) {
            total.push_back(double(roundTrip.nsecsElapsed()) / 1e6 + uiMs);
            // ide is how much the session's handling counter grew since just before this StepOver,
            // plus the editor work.
            ide.push_back(double(session.HandlingNanoseconds() - handlingBefore) / 1e6 + uiMs);
        }
        // After the last sample Stop is called instead of another step; the Ended signal then
        // quits the event loop.
        if (++done >= steps) {
            session.Stop();
            return;
        }
        handlingBefore = session.HandlingNanoseconds();
        roundTrip.start();
        session.StepOver();
    });
    QObject::connect(&session, &TGdbSession::Failed, &app,
                     [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    QObject::connect(&session, &TGdbSession::Ended, &app, &QCoreApplication::quit);
    QString error;
    TDebugLaunch launch;
    launch.Program = dir.filePath(QStringLiteral("loop"));
    launch.Folder = dir.path();
    launch.Breakpoints = {{source, BodyLine}};
    // The timer starts just before Start, so startMs covers launching GDB and running the program
    // up to its breakpoint.
    start.start();
    if (!session.Start(launch, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    app.exec();
    // No samples means the session never got past the first stop, for example because it failed.
    if (total.empty())
        return 1;
    std::vector<double> gdb;
    for (size_t k = 0; k < total.size(); ++k)
        gdb.push_back(total[k] - ide[k]);
    std::printf("session start to the first stop (GDB started, program run to its breakpoint): %.1f ms\n", startMs);
    std::printf("steps: %zu\n", total.size());
    std::printf("per step, median: IDE %.3f ms, GDB %.3f ms, whole round trip %.3f ms\n", Median(ide), Median(gdb),
                Median(total));
    // The medians above worked on copies, so sorting ide in place changes nothing they printed.
    std::sort(ide.begin(), ide.end());
    // With 1,000 samples the index is 990, the value that 1% of the steps exceed.
    std::printf("IDE time per step, slowest 1%%: %.3f ms\n", ide[ide.size() * 99 / 100]);
    return 0;
}
