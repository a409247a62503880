// Identifier completion with the whole Free Pascal sources indexed: the
// time from Ctrl+Space to the completion list shown and painted, in an
// editor window of a program that uses SysUtils and Classes, for an empty
// prefix (every name visible), "Int" and "TStringL". The index is built
// (or loaded from its cache) first, outside the timing; the settings,
// cache and home folder are the benchmark's own.
//
//   QT_QPA_PLATFORM=offscreen bench_completion [runs]

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "BenchFiles.h"
#include "BenchHome.h"
#include "BenchTiming.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/MessageBoxes.h"
#include "shell/MDIFrame.h"
#include "shell/Startup.h"
#include "tools/CodeInsight.h"

namespace {

const QByteArray Program = "program Bench;\n"
                           "uses SysUtils, Classes;\n"
                           "var Count: Integer;\n"
                           "begin\n"
                           "  \n"
                           "end.\n";
constexpr int BodyLine = 4;
constexpr int IndexWaitMilliseconds = 10 * 60 * 1000;

} // namespace

int main(int argc, char** argv)
{
    const TBenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    MessageBoxes::SetAnswerer([](const TMessageRequest&) { return mbNo; });

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pas"));
    if (!WriteWholeFile(file, Program))
        return 1;
    TFrameForm* frame = StartUp(ParseCommandLine({QStringLiteral("--no-splash-screen"), file}));
    QApplication::processEvents();
    TEditForm* form = frame->ActiveEditor();
    if (!form)
        return 2;
    const double indexing = MillisecondsOf([] { CodeInsight::WaitForIndex(IndexWaitMilliseconds); });
    std::printf("index ready after %.0f ms (built from the sources, no cache yet)\n", indexing);

    TDCMemo* memo = form->Editor;
    for (const char* prefix : {"", "Int", "TStringL"}) {
        std::vector<double> times;
        int rows = 0;
        for (int run = 0; run < runs; ++run) {
            memo->SetCaretPos(2, BodyLine);
            memo->SendScintilla(QsciScintillaBase::SCI_DELLINERIGHT);
            memo->insert(QString::fromLatin1(prefix));
            memo->SetCaretPos(2 + int(qstrlen(prefix)), BodyLine);
            // The key goes where a user's would: to the editor of the
            // active window (a closed list leaves no window active here).
            frame->activateWindow();
            if (!QTest::qWaitForWindowActive(frame))
                std::fprintf(stderr, "the window did not become active\n");
            memo->setFocus();
            QApplication::processEvents();
            QTreeWidget* list = nullptr;
            times.push_back(MillisecondsOf([&] {
                QTest::keyClick(memo, Qt::Key_Space, Qt::ControlModifier);
                list = memo->findChild<QTreeWidget*>(QStringLiteral("CompletionList"));
                if (list)
                    list->repaint(); // painted, not only asked for
            }));
            if (!list || !list->isVisible()) {
                std::fprintf(stderr, "no completion list for \"%s\"\n", prefix);
                return 3;
            }
            rows = list->topLevelItemCount();
            QTest::keyClick(list, Qt::Key_Escape); // closes and deletes it
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        std::printf("Ctrl+Space to the list shown, prefix \"%s\": %d names, median %.1f ms, slowest %.1f ms (%d runs)\n",
                    prefix, rows, Median(times), *std::max_element(times.begin(), times.end()), runs);
    }
    frame->close();
    return 0;
}
