#pragma once
// Prints an editor control's text with the print options of the control:
// wrapped or cut lines, colours or black on white, plain or with the font
// styles of the highlighter, a header with the file name and the page
// number.

#include <Qsci/qsciprinter.h>

#include "editor/DCMemo.h"

class TMemoPrinter : public QsciPrinter {
public:
    explicit TMemoPrinter(TPrintOptions options);

    // The name the header shows.
    QString Header;

    // Prints the bytes from start to end of the text (all of it with -1),
    // exactly those: a selection that starts or ends inside a line prints
    // that part of the line. False when nothing could be printed (no
    // printer, a file that cannot be written).
    bool Print(TDCMemo* editor, long start = -1, long end = -1);

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr) override;

private:
    TPrintOptions options_;
};
