#include "shell/ClipboardHistory.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "shell/OutputTexts.h"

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
    SendScintilla(SCI_HIDESELECTION, 1L);
}

QMimeData* THistoryMemo::toMimeData(const QByteArray& text, bool rectangular) const
{
    QMimeData* data = TDCMemo::toMimeData(text, rectangular);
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

TClipboardHistorySource::TClipboardHistorySource(TDCMemo* memo, QObject* parent)
    : QObject(parent), memo_(memo)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TClipboardHistorySource::ClipboardChanged);
}

void TClipboardHistorySource::ClipboardChanged()
{
    if (readOnly_)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText() || IsOwnText(data))
        return;
    Append(data->text());
}

void TClipboardHistorySource::Append(const QString& text)
{
    // The view keeps one kind of line end, as the editors do.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (memo_->length() > 0)
        lines.prepend(QLatin1Char('\n'));

    const bool wasReadOnly = memo_->ReadOnly();
    memo_->SetReadOnly(false);
    memo_->append(lines);
    memo_->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    memo_->SetReadOnly(wasReadOnly);
}
