/*
 * Implements the clipboard history's view and its source. The source listens to the system
 * clipboard's dataChanged signal and passes each new text to the report service. It skips data
 * that carries the history's own MIME format, which the view adds to everything copied out of it,
 * so the history never records its own copies. AppendHistoryText writes into the read-only view by
 * lifting read-only only for the length of the append.
 */
#include "shell/ClipboardHistory.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "workbench/OutputTexts.h"
#include "workbench/ReportService.h"

namespace {

bool IsOwnText(const QMimeData* data)
{
    return data->hasFormat(QLatin1String(HistoryOwnTextFormat));
}

} // namespace

// --- The view ---

THistoryMemo::THistoryMemo(QWidget* parent) : TDCMemo(parent)
{
    // The editor control takes its font size in points; the history's is
    // fixed in pixels of this screen.
    MemoFont = QFont(QString::fromLatin1(HistoryFontName));
    MemoFont.setStyleHint(QFont::Monospace);
    MemoFont.setFixedPitch(true);
    // Converts pixels to points at this widget's vertical DPI; for example, 16 pixels at 96 DPI
    // gives 16 * 72 / 96 = 12 points.
    MemoFont.setPointSizeF(HistoryFontPixels * 72.0 / logicalDpiY());
    Color = Qt::white;
    FontColor = Qt::black;
    SelColor = Qt::white;
    SelBackColor = ColorOfNumber(0x800000); // navy
    GutterWidth = HistoryGutterWidth;
    HideScrollBars = true;
    KeyMapping = QStringLiteral("Default");
    CodeTemplates.clear();
    ApplySettings();
    SetReadOnly(true);
    // The selection starts hidden because the view does not have the focus yet.
    SendScintilla(SCI_HIDESELECTION, 1L);
}

QMimeData* THistoryMemo::toMimeData(const QByteArray& text, bool rectangular) const
{
    QMimeData* data = TDCMemo::toMimeData(text, rectangular);
    // The payload stays empty, because only the format's presence is checked.
    data->setData(QLatin1String(HistoryOwnTextFormat), QByteArray());
    return data;
}

void THistoryMemo::focusInEvent(QFocusEvent* event)
{
    SendScintilla(SCI_HIDESELECTION, 0L);
    TDCMemo::focusInEvent(event);
}

void THistoryMemo::focusOutEvent(QFocusEvent* event)
{
    SendScintilla(SCI_HIDESELECTION, 1L);
    TDCMemo::focusOutEvent(event);
}

// --- The source ---

TClipboardHistorySource::TClipboardHistorySource(QObject* parent) : QObject(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TClipboardHistorySource::ClipboardChanged);
}

void TClipboardHistorySource::ClipboardChanged()
{
    if (readOnly_)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Data without text and the history's own copies are ignored.
    if (!data || !data->hasText() || IsOwnText(data))
        return;
    TReportService& reports = TReportService::Instance();
    reports.AddRow(TReportChannel::ClipboardHistory, data->text());
    reports.Flush();
}

void AppendHistoryText(TDCMemo* memo, const QStringList& texts)
{
    QString lines;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        // A newline separates the texts, and one goes before the first text only when the view
        // already holds something, so an empty view does not begin with a blank line.
        if (memo->length() > 0 || k > 0)
            lines += QLatin1Char('\n');
        lines += texts.at(k);
    }
    // The view keeps one kind of line end, as the editors do.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // The earlier read-only state is restored afterwards rather than forced on, so a view that was
    // writable stays writable.
    const bool wasReadOnly = memo->ReadOnly();
    memo->SetReadOnly(false);
    memo->append(lines);
    // Moves the caret to the end, so the newest text scrolls into view.
    memo->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    memo->SetReadOnly(wasReadOnly);
}
