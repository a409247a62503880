// Files that are one long line: opens a Pascal file of one line in the IDE
// with the caret at its end and reports
//   - the time until the window has shown the line,
//   - the time of a typed key until the window has painted it again (the
//     median of a few keys),
//   - the processor time the idle window then takes (caret blinking) over a
//     few seconds, per second.
// A size with "n" after it ("20n") is a file of that many megabytes in
// short lines instead, for typing at the end of a large file; one with "c"
// after it ("20c") is one line that is a single comment, "{" to "}".
//
//   QT_QPA_PLATFORM=offscreen bench_longline [megabytes[n]...]   (default 1 20)

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchHome.h"
#include "BenchTiming.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"
#include "shell/MDIFrame.h"
#include "shell/Startup.h"

namespace {

constexpr int IdleSeconds = 4;
constexpr int TypedKeys = 5;

// Statements of Pascal one after the other, without a line end unless
// asked for; or one comment over all of it.
QByteArray MakeText(qsizetype bytes, bool lines, bool comment)
{
    if (comment) {
        QByteArray text = "{" + MakeText(bytes - 2, false, false).replace('}', ')') + "}";
        return text;
    }
    const QByteArray statement = lines ? "Total := Total + Values[I] * 2.5; WriteLn('x', I); { note }\n"
                                       : "Total := Total + Values[I] * 2.5; WriteLn('x', I); { note } ";
    QByteArray line;
    line.reserve(bytes + statement.size());
    while (line.size() < bytes)
        line += statement;
    line.truncate(bytes);
    return line;
}

void RunEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchHome home;
    QApplication app(argc, argv);
    MessageBoxes::SetAnswerer([](const TMessageRequest&) { return mbNo; });
    QStringList sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]);
    if (sizes.isEmpty())
        sizes = {QStringLiteral("1"), QStringLiteral("20")};

    QTemporaryDir dir;
    for (const QString& size : sizes) {
        const bool lines = size.endsWith(QLatin1Char('n'));
        const bool comment = size.endsWith(QLatin1Char('c'));
        const int megabytes = std::max(1, size.chopped(lines || comment ? 1 : 0).toInt());
        const QString path = dir.filePath(QStringLiteral("text%1.pas").arg(size));
        {
            QFile file(path);
            const QByteArray line = MakeText(qsizetype(megabytes) * 1000 * 1000, lines, comment);
            if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size())
                return 1;
        }
        TFrameForm* frame = StartUp(ParseCommandLine({QStringLiteral("--no-splash-screen")}));
        QApplication::processEvents();

        QElapsedTimer shown;
        shown.start();
        frame->OpenFile(path);
        TEditForm* form = frame->ActiveEditor();
        if (!form)
            return 2;
        TDCMemo* editor = form->Editor;
        frame->activateWindow();
        QApplication::processEvents();
        editor->setFocus();
        editor->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
        QApplication::processEvents();
        editor->viewport()->repaint();
        const double openMs = double(shown.nsecsElapsed()) / 1e6;

        // Keys typed at the end of the text, each until the window has
        // painted it.
        QList<double> keyTimes;
        for (int key = 0; key < TypedKeys; ++key) {
            QElapsedTimer typed;
            typed.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(editor, &press);
            QApplication::processEvents();
            editor->viewport()->repaint();
            keyTimes << double(typed.nsecsElapsed()) / 1e6;
        }
        std::sort(keyTimes.begin(), keyTimes.end());
        const double typeMs = keyTimes.at(keyTimes.size() / 2);

        // Settle: the long line is coloured once typing has paused.
        RunEventLoopFor(TDCMemo::LongLineColourDelay + 1500);
        if (!editor->hasFocus())
            std::fprintf(stderr, "the editor has no focus: its caret does not blink\n");
        struct TPaintCounter : QObject {
            int Paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                Paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        editor->viewport()->installEventFilter(&counter);
        const double cpuStart = CpuMillisecondsSoFar(RUSAGE_SELF);
        RunEventLoopFor(IdleSeconds * 1000);
        const double idleCpu = (CpuMillisecondsSoFar(RUSAGE_SELF) - cpuStart) / IdleSeconds;

        editor->viewport()->removeEventFilter(&counter);
        std::printf("%3d MB %s: open and show %8.1f ms, a typed key %8.1f ms (median of %d), idle %6.1f ms of CPU"
                    " per second (%d paints)\n",
                    megabytes, lines ? "in lines" : comment ? "comment " : "line    ", openMs, typeMs, TypedKeys, idleCpu, counter.Paints);
        if (qEnvironmentVariableIsSet("ORX_BENCH_GRAB"))
            frame->grab().save(qEnvironmentVariable("ORX_BENCH_GRAB"));
        std::fflush(stdout);
        editor->ClearModified();
        frame->close();
        QApplication::processEvents();
    }
    return 0;
}
