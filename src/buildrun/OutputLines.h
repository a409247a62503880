#pragma once
// Free Pascal's output as lines: cut as it arrives, in pieces of any size,
// at CR LF, CR or LF, and decoded.

#include <QByteArray>
#include <QList>
#include <QString>

class TLineSplitter {
public:
    // The lines the piece completes, without their line ends.
    QList<QByteArray> Feed(const QByteArray& piece);
    // The last line when the output did not end with a line end.
    QList<QByteArray> Finish();

private:
    QByteArray pending_;
    bool afterCarriageReturn_ = false; // an LF right after it ends nothing
};

// A line's text: UTF-8 when the bytes are valid UTF-8, else Latin-1 (every
// byte kept as a character).
QString DecodeOutputLine(const QByteArray& bytes);
