#include "buildrun/BuildJob.h"

#include <cerrno>
#include <cstring>

#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include "buildrun/BuildTexts.h"
#include "buildrun/BuildModule.h"
#include "workbench/ReportNavigation.h"
#include "workbench/ReportService.h"
#include "workbench/Workbench.h"

namespace {

// The system's message for a compiler that could not be started, and its
// error number: what the file system says about the program.
QString StartFailureLine(const QString& program, const QString& errorString)
{
    const QFileInfo info(program);
    int code = 0;
    if (!info.exists())
        code = ENOENT;
    else if (info.isDir())
        code = EISDIR;
    else if (!info.isExecutable())
        code = EACCES;
    if (code)
        return CompilerStartFailureLine(QString::fromLocal8Bit(std::strerror(code)), code);
    return CompilerStartFailureLine(errorString, 0);
}

// Hands the lines of one build to the reports, in order.
class TReportFeed {
public:
    explicit TReportFeed(const TBuildRequest& request) : context_(request.Context()) {}

    void Handle(const QStringList& lines)
    {
        TReportService& reports = TReportService::Instance();
        QStringList detailed;
        QStringList rows;
        for (const QString& line : lines) {
            const TCompilerLineOutcome outcome = HandleCompilerLine(line, context_);
            detailed += outcome.DetailedLines;
            rows += outcome.Rows;
            ok_ = outcome.Ok && ok_;
            if (!outcome.LastErrorRow.isEmpty() && !jumped_) {
                // The rows so far are shown before the editor goes there.
                reports.AddRows(TReportChannel::Detailed, detailed);
                reports.AddRows(TReportChannel::Build, rows);
                detailed.clear();
                rows.clear();
                reports.Flush();
                if (IWorkbench* workbench = BuildModule::Workbench())
                    GotoReportPosition(*workbench, outcome.LastErrorRow);
                jumped_ = true;
            }
        }
        reports.AddRows(TReportChannel::Detailed, detailed);
        reports.AddRows(TReportChannel::Build, rows);
    }

    bool Ok() const { return ok_; }

private:
    TCompilerContext context_;
    bool ok_ = true;
    bool jumped_ = false;
};

// The box with the Stop button; it shows itself once the compiler has taken
// a while. Its button, Esc in it and closing it all stop the build.
class TStopDialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override { cancel(); }
};

class TStopBox {
public:
    explicit TStopBox(const TCancelToken& token)
        : box_(QString::fromLatin1(WaitingForCompiler), QString::fromLatin1(StopCompiler), 0, 0, BuildModule::MainWindow())
    {
        box_.setObjectName(QStringLiteral("StopBox"));
        box_.setWindowModality(Qt::ApplicationModal);
        box_.setAutoReset(false);
        box_.setAutoClose(false);
        box_.setMinimumDuration(StopBoxDelayMs);
        // At its first value the box starts counting towards showing itself.
        box_.setValue(0);
        watch_.setInterval(StopBoxWatchMs);
        QObject::connect(&watch_, &QTimer::timeout, [this, token] {
            if (box_.wasCanceled())
                token.Cancel();
        });
        watch_.start();
    }

private:
    TStopDialog box_;
    QTimer watch_;
};

} // namespace

bool RunCompiler(const TBuildRequest& request, const TCancelToken& token)
{
    TReportService& reports = TReportService::Instance();
    // The command that ran opens the detailed report.
    reports.AddRow(TReportChannel::Detailed, request.CompilerCommand.Text());

    TReportFeed feed(request);
    TCompilerOutputReader reader;
    TProcessRunner runner;
    QObject::connect(&runner, &TProcessRunner::Output, [&](const QByteArray& bytes) { feed.Handle(reader.Feed(bytes)); });
    TProcessResult result;
    {
        TStopBox box(token);
        result = runner.Run(request.CompilerCommand.Program, request.CompilerCommand.Arguments, request.Folder, token);
    }
    feed.Handle(reader.Finish());

    bool ok = feed.Ok();
    if (!result.Started) {
        feed.Handle({StartFailureLine(request.CompilerCommand.Program, result.StartFailure)});
        ok = false;
    } else if (result.Cancelled) {
        reports.AddRow(TReportChannel::Build, QString::fromLatin1(CompilerStoppedRow));
        ok = false;
    }
    if (ok && request.HeaderRowId >= 0)
        reports.AppendToRow(TReportChannel::Build, request.HeaderRowId, QString::fromLatin1(SuccessMark));
    reports.Flush();
    return ok;
}
