#pragma once
// Free Pascal's messages rewritten into the lines the IDE reads. fpc writes
// "file(line,col) Kind: text", "file(line) Kind: text" or "Kind: text", Kind
// one of Error, Fatal, Warning, Note, Hint. The IDE reads errors as
// E "file" L<line>/C<column>: text (warnings with "W "). A message tied to no
// place in a file is written for the source being compiled at line 0: the
// IDE reads a position out of every such line, and a quote in the text
// would otherwise be taken for the start of a file name. Everything else fpc
// writes goes on unchanged, for the detailed report.

#include <optional>
#include <QString>
#include <QStringList>

enum class TFpcMessageKind { Error, Fatal, Warning, Note, Hint };

struct TFpcMessage {
    TFpcMessageKind Kind = TFpcMessageKind::Error;
    QString File;   // as fpc wrote it; empty for a message without a position
    QString Line;   // the digits as written
    QString Column; // the digits as written; empty when fpc gave only a line
    QString Text;
};

// The message a line of fpc's output holds, if it holds one.
std::optional<TFpcMessage> ParseFpcMessage(const QString& line);

// The line for a message that names no place: prefix ("E " or "W "), the
// source file in quotes when there is one, "L0/C0: " and the text.
QString PlacelessMessageLine(const char* prefix, const QString& sourceFile, const QString& text);

// Rewrites fpc's output one line at a time. It remembers whether an error
// line was written: fpc closes a failed compile with an error count at the
// end of the module, "Compilation aborted" and its back end's exit code,
// all without a column. Once an error has been reported those lines stay in
// the detailed report: they add nothing, and as error lines they would take
// the editor from the real error to the end of the file. Any other error
// line (why fpc stopped) is written.
class TFpcMessageRewriter {
public:
    // Relative file names are read against workFolder; messages without a
    // position are given to sourceFile. With extended warnings, notes and
    // hints that have a position become warning lines.
    TFpcMessageRewriter(const QString& workFolder, const QString& sourceFile, bool extendedWarnings);

    // The line to write for one line of fpc's output (without its line end).
    // Ctrl+Z, which would end the IDE's reading, is written as "^Z".
    QString Rewrite(const QString& line);

    // True once an error line was written.
    bool ErrorWritten() const { return errorWritten_; }

private:
    QString MessageLine(const char* prefix, const TFpcMessage& message) const;
    QString FullName(const QString& file) const;
    QString WholeFileName(const QString& file) const;

    QString workFolder_;
    QString sourceFile_;
    bool extendedWarnings_;
    bool errorWritten_ = false;
    QStringList recent_; // the last lines that held no message
};
