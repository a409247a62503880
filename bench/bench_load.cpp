// Loads a generated Pascal file (20 MB, 500,000 lines unless told another
// size; the line count follows the size) into an editor window
// and compares the time with reading the same bytes from disk: as plain text,
// and highlighted (where only the first screen is coloured before the window
// shows). Also times colouring the whole file, for comparison: the first
// time after opening, and again; and, as a user meets the first colouring,
// Ctrl+End in the newly opened file until the window has painted its end.
//
//   QT_QPA_PLATFORM=offscreen bench_load [runs] [megabytes]

#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "BenchHome.h"
#include "BenchFiles.h"
#include "BenchTiming.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "editor/PascalParser.h"
#include "platform/SourceText.h"
#include "platform/MessageBoxes.h"
#include "shell/MDIFrame.h"
#include "shell/Startup.h"

namespace {

constexpr int LinesPerMegabyte = 25000;
int LineCount = 20 * LinesPerMegabyte;
qsizetype TargetBytes = 20 * 1000 * 1000;

// Lines of typical Pascal, padded so the file reaches the target size.
QByteArray MakeSource()
{
    static const char* const shapes[] = {
        "  for I := 0 to High(Values) do",
        "    Total := Total + Values[I] * Scale; { running sum }",
        "  if (Total > Limit) and not Stopped then",
        "    WriteLn('Total exceeded: ', Total:10:2);",
        "procedure Step%d(var State: TState; const Input: string);",
    };
    const qsizetype perLine = TargetBytes / LineCount - 2; // CR LF
    QByteArray out;
    out.reserve(TargetBytes + LineCount);
    for (int i = 0; i < LineCount; ++i) {
        QByteArray line = QByteArray(shapes[i % 5]).replace("%d", QByteArray::number(i));
        if (line.size() < perLine)
            line += QByteArray(" //") + QByteArray(perLine - line.size() - 3, 'x');
        out += line.left(perLine);
        out += "\r\n";
    }
    return out;
}

// The Pascal highlighter alone over every line of the text, as the control
// runs it: state and memory carried from line to line.
void ColourBare(const QByteArray& text)
{
    static TPascalParser parser;
    static std::vector<quint8> styles;
    int state = 0;
    parser.SetContext(0);
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        int length = int(eol - p);
        if (length > 0 && p[length - 1] == '\r')
            --length;
        if (styles.size() < size_t(length))
            styles.resize(size_t(length));
        state = parser.ColorLine(p, length, state, styles.data());
        p = eol + 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    if (argc > 2) {
        const int megabytes = std::max(1, atoi(argv[2]));
        LineCount = megabytes * LinesPerMegabyte;
        TargetBytes = qsizetype(megabytes) * 1000 * 1000;
    }
    MessageBoxes::SetAnswerer([](const TMessageRequest&) { return mbNo; });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pas"));
    const QByteArray source = MakeSource();
    if (!WriteWholeFile(path, source))
        return 1;
    std::printf("file: %.1f MB, %d lines\n", double(source.size()) / 1e6, LineCount);

    const QString plainPath = dir.filePath(QStringLiteral("big.txt"));
    QFile::copy(path, plainPath);

    std::vector<double> readTimes, plainTimes, colouredTimes, wholeTimes, decodeTimes, controlTimes, bareTimes,
        wholeRatios, firstRatios, endKeyTimes;
    for (int run = 0; run < runs; ++run) {
        readTimes.push_back(MillisecondsOf([&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            volatile qsizetype n = file.readAll().size();
            (void)n;
        }));

        // Where the time goes: turning the bytes into editor text, and the
        // control taking that text in.
        TDecodedSource decoded;
        decodeTimes.push_back(MillisecondsOf([&] { decoded = DecodeSource(source); }));
        {
            TDCMemo control;
            controlTimes.push_back(MillisecondsOf([&] { control.SetUtf8Text(decoded.Utf8); }));
        }

        for (const QString& file : {plainPath, path}) {
            TFrameForm* frame = StartUp(ParseCommandLine({QStringLiteral("--no-splash-screen")}));
            QApplication::processEvents();
            const double ms = MillisecondsOf([&] {
                frame->OpenFile(file);
                // The first screen painted, coloured when highlighted.
                frame->ActiveEditor()->Editor->viewport()->repaint();
            });
            TEditForm* form = frame->ActiveEditor();
            if (!form || form->Editor->lines() != LineCount + 1) {
                std::fprintf(stderr, "the file did not load: %d lines\n", form ? form->Editor->lines() : -1);
                return 2;
            }
            if (file == plainPath) {
                plainTimes.push_back(ms);
            } else {
                colouredTimes.push_back(ms);
                // Colouring the whole file in the control, and the bare
                // highlighter over the same lines, in turn: the ratio is
                // what the control adds. Processor time of this thread, so
                // other work on the machine counts for neither.
                for (int pair = 0; pair < 3; ++pair) {
                    wholeTimes.push_back(ThreadCpuMillisecondsOf([&] { form->Editor->recolor(); }));
                    bareTimes.push_back(ThreadCpuMillisecondsOf([&] { ColourBare(decoded.Utf8); }));
                    wholeRatios.push_back(wholeTimes.back() / bareTimes.back());
                    // The first pass gives every line its state and fold
                    // level, as jumping to the end of a newly opened file
                    // does; later passes find them in place.
                    if (pair == 0)
                        firstRatios.push_back(wholeRatios.back());
                }
            }
            form->Editor->ClearModified();
            frame->close();
            QApplication::processEvents();
        }

        TFrameForm* frame = StartUp(ParseCommandLine({QStringLiteral("--no-splash-screen")}));
        QApplication::processEvents();
        frame->OpenFile(path);
        TDCMemo* editor = frame->ActiveEditor()->Editor;
        editor->viewport()->repaint();
        endKeyTimes.push_back(MillisecondsOf([&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
            QApplication::sendEvent(editor, &press);
            editor->viewport()->repaint();
        }));
        if (editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) != editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) {
            std::fprintf(stderr, "Ctrl+End left the end uncoloured\n");
            return 2;
        }
        frame->close();
        QApplication::processEvents();
    }
    const double read = Median(readTimes);
    const double plain = Median(plainTimes);
    const double coloured = Median(colouredTimes);
    std::printf("read from disk:                 median %7.1f ms\n", read);
    std::printf("open as plain text, first paint: median %7.1f ms  (%.1f x read)\n", plain, plain / read);
    std::printf("open highlighted, first paint:   median %7.1f ms  (%.1f x read)\n", coloured, coloured / read);
    std::printf("  of which decoding the bytes:   median %7.1f ms\n", Median(decodeTimes));
    std::printf("  and the control taking them:   median %7.1f ms\n", Median(controlTimes));
    std::printf("colour the whole file:           median %7.1f ms of CPU\n", Median(wholeTimes));
    std::printf("  the bare highlighter on it:    median %7.1f ms of CPU  (control / bare, median of pairs %.2f)\n",
                Median(bareTimes), Median(wholeRatios));
    std::printf("  the first time, after opening: median %7.2f x the bare highlighter\n", Median(firstRatios));
    std::printf("Ctrl+End after opening, painted: median %7.1f ms\n", Median(endKeyTimes));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory:            %7.1f MB (%.1f x the file)\n", double(usage.ru_maxrss) / 1024,
                double(usage.ru_maxrss) * 1024 / double(source.size()));
    return 0;
}
