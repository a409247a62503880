// Rows per second through the report service into the output pane: the
// compiler's lines handled as a build handles them (the detailed report and
// the warning rows), added in pieces as they arrive from the compiler, and
// delivered to a real pane in batches. Prints the rows per second, the CPU
// time the IDE spent and the longest pause between two batches (the window
// repaints between batches).
//
//   QT_QPA_PLATFORM=offscreen bench_reportrows [rows] [runs]

#include <cstdio>
#include <ctime>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include "BenchHome.h"
#include "BenchTiming.h"
#include "buildrun/CompilerOutput.h"
#include "shell/OutputPane.h"
#include "workbench/ReportService.h"

namespace {

// Bytes a compiler writes at a time (a pipe's read size in practice).
constexpr int PieceBytes = 4096;

QByteArray WarningOutput(int rows)
{
    QByteArray out;
    for (int i = 1; i <= rows; ++i)
        out += "W \"/src/p.pas\" L" + QByteArray::number(i) + "/C1: Warning: user defined: row " + QByteArray::number(i) + "\r\n";
    return out;
}

double CpuMilliseconds() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

} // namespace

int main(int argc, char** argv)
{
    const TBenchHome home;
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const QByteArray output = WarningOutput(rows);
    const TCompilerContext context{QStringLiteral("/src"), QStringLiteral("/src/p.pas"), true};

    TReportPager pager;
    pager.resize(800, 300);
    pager.show();
    TReportService& reports = TReportService::Instance();
    QElapsedTimer sinceBatch;
    double longestPause = 0;
    QObject::connect(&reports, &TReportService::Delivered, [&] {
        longestPause = std::max(longestPause, double(sinceBatch.elapsed()));
        sinceBatch.restart();
    });

    std::vector<double> wall, cpu;
    for (int run = 0; run < runs; ++run) {
        pager.ClearCompilerMessagesItemClick();
        pager.ClearDetailedCompilerMessagesItemClick();
        longestPause = 0;
        const double cpuStart = CpuMilliseconds();
        sinceBatch.start();
        wall.push_back(MillisecondsOf([&] {
            TCompilerOutputReader reader;
            for (qsizetype at = 0; at < output.size(); at += PieceBytes) {
                QStringList detailed, found;
                for (const QString& line : reader.Feed(output.mid(at, PieceBytes))) {
                    const TCompilerLineOutcome outcome = HandleCompilerLine(line, context);
                    detailed += outcome.DetailedLines;
                    found += outcome.Rows;
                }
                reports.AddRows(TReportChannel::Detailed, detailed);
                reports.AddRows(TReportChannel::Build, found);
                // The event loop turns between pieces, as it does while the
                // compiler runs.
                QCoreApplication::processEvents();
            }
            reports.Flush();
        }));
        cpu.push_back(CpuMilliseconds() - cpuStart);
    }
    const double ms = Median(wall);
    std::printf("%d warning rows, %d runs\n", rows, runs);
    std::printf("wall time:      median %8.1f ms  (%.0f rows/s)\n", ms, rows / (ms / 1000.0));
    std::printf("CPU time:       median %8.1f ms\n", Median(cpu));
    std::printf("longest pause between batches in the last run: %.0f ms\n", longestPause);
    std::printf("rows in the list: %d\n", pager.BuildReport->model()->rowCount());
    return 0;
}
