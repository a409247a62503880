#pragma once
// Prints an editor control's text with the print options of the control:
// wrapped or cut lines, colours or black on white, a header with the file
// name and the page number.

#include <Qsci/qsciprinter.h>

#include "editor/DCMemo.h"

class TMemoPrinter : public QsciPrinter {
public:
    explicit TMemoPrinter(TPrintOptions options);

    // The name the header shows.
    QString Header;

    // Prints lines from to to (all with -1); false when nothing could be
    // printed (no printer, a file that cannot be written).
    bool Print(TDCMemo* editor, int from = -1, int to = -1);

    void formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr) override;

private:
    TPrintOptions options_;
};
