#include "editor/MemoPrinter.h"

#include <QFontMetrics>
#include <QPainter>

#include "editor/EditorTexts.h"

TMemoPrinter::TMemoPrinter(TPrintOptions options) : QsciPrinter(QPrinter::HighResolution), options_(options)
{
    setWrapMode(options.testFlag(poWrapLines) ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
}

bool TMemoPrinter::Print(TDCMemo* editor, int from, int to)
{
    // Without syntax colours (or without colour) the text prints black on
    // white; with both, in its colours on white paper.
    const bool colours = options_.testFlag(poInColor) && options_.testFlag(poPrintSyntax);
    const long before = editor->SendScintilla(QsciScintillaBase::SCI_GETPRINTCOLOURMODE);
    editor->SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                          colours ? QsciScintillaBase::SC_PRINT_COLOURONWHITE : QsciScintillaBase::SC_PRINT_BLACKONWHITE);
    editor->EndDeferredColouring();
    const int pages = printRange(editor, from, to);
    editor->SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE, before);
    return pages > 0;
}

void TMemoPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr)
{
    if (!options_.testFlag(poPrintHeader))
        return;
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(9);
    const QFontMetrics metrics(font, painter.device());
    const int height = metrics.height();
    if (drawing) {
        painter.save();
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRect line(area.left(), area.top(), area.width(), height);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, Header);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(PrintHeaderPage).arg(pagenr));
        painter.drawLine(area.left(), area.top() + height + height / 4, area.right(), area.top() + height + height / 4);
        painter.restore();
    }
    area.setTop(area.top() + height + height / 2);
}
