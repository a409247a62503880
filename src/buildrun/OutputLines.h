#pragma once
// A program's output as lines of text, cut as it arrives in pieces of any
// size. The compiler driver reads Free Pascal's output this way, and the IDE
// reads the driver's.

#include <QByteArray>
#include <QStringList>

// A line ends at CR LF, CR or LF. Each line is decoded on its own: as UTF-8
// when its bytes are valid UTF-8, else as Windows-1252.
class TLineSplitter {
public:
    // The lines the piece completes, without their line ends.
    QStringList Feed(const QByteArray& piece);
    // The last line when the output did not end with a line end.
    QStringList Finish();

private:
    QByteArray pending_;
    bool afterCarriageReturn_ = false; // an LF right after it ends nothing
};
