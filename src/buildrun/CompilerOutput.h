#pragma once
// Reading the compiler's report: its captured output split into lines, each
// line handled as the build report needs it (error and warning rows with
// file, line and column, compilation error rows for crashes and bad
// switches).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "buildrun/OutputLines.h"

inline constexpr const char* ErrorRowKind = "[Error]";
inline constexpr const char* WarningRowKind = "[Warning]";
inline constexpr const char* SuccessMark = " -- Ok";

// The compiler's output as lines, cut and decoded as TLineSplitter does (a
// compiler that writes LF alone still gets each of its lines examined); a
// Ctrl+Z ends the text.
class TCompilerOutputReader {
public:
    // The lines the piece completes.
    QStringList Feed(const QByteArray& piece);
    // The last line when the output did not end with a line end.
    QStringList Finish();

private:
    TLineSplitter splitter_;
    bool ended_ = false; // a Ctrl+Z was read
};

// The whole output at once, as the reader cuts it.
QStringList SplitCompilerOutput(const QByteArray& bytes);

// Where a report's file names are resolved: the folder the compiler ran in
// and the primary file (for lines that name no file).
struct TCompilerContext {
    QString CurrentFolder;
    QString PrimaryFileName;
    bool PascalPrimary = true;
};

struct TCompilerLineOutcome {
    QStringList DetailedLines; // for the detailed report, as written
    QStringList Rows;          // for the build report, in order
    QString LastErrorRow;      // the error row to show in the editor, or empty
    bool Ok = true;            // false when the line fails the compile
};

TCompilerLineOutcome HandleCompilerLine(const QString& line, const TCompilerContext& context);

// The row for an error or warning line: the kind, the full path of the file
// it names (the primary file when it names none), "(line:column)" and the
// rest of the line.
QString CompilerMessageRow(const QString& line, const QString& kind, const TCompilerContext& context);

// The line handed on when the compiler cannot be started: the system's
// message, ". ", and "ErrorCode=" with the error number.
QString CompilerStartFailureLine(const QString& message, int errorCode);
