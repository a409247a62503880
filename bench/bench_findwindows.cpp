// Find in Files over open windows: 20 editor windows of 1 MB each, searched
// for a word on every tenth line and for a word that is there once per
// window. Prints the median time of each and the rows made.
//
//   QT_QPA_PLATFORM=offscreen bench_findwindows [runs]

#include <cstdio>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include "BenchHome.h"
#include "BenchFiles.h"
#include "BenchTiming.h"
#include "platform/MessageBoxes.h"
#include "shell/MDIFrame.h"
#include "workbench/ReportService.h"
#include "shell/Startup.h"
#include "tools/FindFls.h"

namespace {

constexpr int WindowCount = 20;
constexpr qsizetype FileBytes = 1000 * 1000;

// Pascal-like lines; every tenth holds "needle", the middle one "unique".
QByteArray MakeSource()
{
    QByteArray out;
    for (int i = 0; out.size() < FileBytes; ++i) {
        if (i % 10 == 0)
            out += "  if needle > Limit then Exit; { check " + QByteArray::number(i) + " }\r\n";
        else if (i == 12345)
            out += "  unique := 1;\r\n";
        else
            out += "    Total := Total + Values[I] * Scale; { running sum " + QByteArray::number(i) + " }\r\n";
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchHome home;
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    MessageBoxes::SetAnswerer([](const TMessageRequest&) { return mbNo; });

    QTemporaryDir dir;
    const QByteArray source = MakeSource();
    QStringList files;
    for (int i = 0; i < WindowCount; ++i) {
        files << dir.filePath(QStringLiteral("unit%1.pas").arg(i));
        if (!WriteWholeFile(files.back(), source))
            return 1;
    }
    TFrameForm* frame = StartUp(ParseCommandLine(QStringList{QStringLiteral("--no-splash-screen")} + files));
    QApplication::processEvents();
    if (frame->EditWindowCount() != WindowCount)
        return 2;
    std::printf("%d windows of %.1f MB\n", WindowCount, double(source.size()) / 1e6);

    for (const char* word : {"needle", "unique"}) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            TReportService::Instance().Clear(TReportChannel::Find);
            TReportService::Instance().Flush();
            times.push_back(MillisecondsOf([&] {
                FindFls::SearchOpenWindows(QString::fromLatin1(word), true, true);
            }));
        }
        std::printf("%-8s median %8.1f ms\n", word, Median(times));
    }
    frame->close();
    return 0;
}
