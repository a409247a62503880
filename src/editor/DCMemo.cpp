#include "editor/DCMemo.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPalette>
#include <QUrl>
#include <Qsci/qsciscintillabase.h>

#include "editor/DCLexer.h"
#include "editor/EditorTexts.h"
#include "editor/KeyChords.h"
#include "editor/LayoutMemory.h"
#include "editor/LoadLimits.h"
#include "platform/FileNames.h"
#include "platform/MemoryStatus.h"

namespace {

// The marker and indicator that draw the marked line.
constexpr int MarkedLineMarker = 20;
constexpr int MarkedLineIndicator = 20;
constexpr int BookmarkMargin = 1;
constexpr qsizetype AllocationSlack = 64 * 1024;
// Texts up to this size are taken in without room reserved beyond them:
// copying one into a larger buffer costs nothing the user feels.
constexpr qsizetype ReserveRoomFrom = 1024 * 1024;
// The control's store of measured pieces: its own size, and a larger one
// for a text with a long line (see below), 64 bytes an entry.
constexpr int PositionCacheSize = 1024;
constexpr int LongLinePositionCacheSize = 16384;

bool AllLocalFiles(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return false;
    for (const QUrl& url : mime->urls())
        if (!url.isLocalFile())
            return false;
    return !mime->urls().isEmpty();
}

} // namespace

QColor ColorOfNumber(quint32 number)
{
    if (number & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (number & 0xFF) {
        case 5: return pal.color(QPalette::Base);           // window
        case 8: return pal.color(QPalette::Text);           // window text
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);        // button face
        case 16: return pal.color(QPalette::Mid);           // button shadow
        case 17: return pal.color(QPalette::Disabled, QPalette::WindowText); // grey text
        case 18: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

TDCMemo::TDCMemo(QWidget* parent) : QsciScintilla(parent)
{
    KeepLargeBlocksForReuse();
    setUtf8(true);
    setEolMode(EolUnix);
    // Pasted text takes the editor's line ends; the file's own line ends are
    // chosen when it is written.
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    lexer_ = new TDCLexer(this);
    SetDesignTimeSettings();
    ApplySettings();

    ConnectChangeNotes();
    ConnectGutterClicks();
    connect(this, &QsciScintilla::textChanged, this, [this] {
        if (loading_)
            return;
        emit OnChange();
        emit OnStateChange(csTextChanged);
    });
    connect(this, &QsciScintilla::modificationChanged, this,
            [this](bool) { if (!loading_) emit OnStateChange(csModifiedChanged); });
}

TDCMemo::~TDCMemo()
{
    // The text and its layouts are freed after this, by the control.
    ReturnFreeMemorySoon();
}

void TDCMemo::SetDesignTimeSettings()
{
    StringsOptions = soBackUnindents | soGroupUndo | soForceCutCopy | soAutoIndent | soSmartTab
                     | soFindTextAtCursor | soOverwriteBlocks;
    Options = moDrawMargin | moDrawGutter | moThumbTracking | moColorSyntax | moLeftIndent
              | moDrawLineBookmarks | moFoldMargin;
    PrintOptions = poShowProgress;
    KeyMapping = QStringLiteral("Default");
    TabStops = {9, 17};
    SpacesInTab = 8;
    BlockIndent = 1;
    WantTabs = true;
    Delimeters = QString::fromLatin1(EditorDelimeters);
    Color = Qt::white;
    FontColor = Qt::black;
    SelColor = Qt::white;
    SelBackColor = ColorOfNumber(0x800000); // navy
    MatchColor = Qt::white;
    MatchBackColor = Qt::black;
    GutterBrush = ColorOfNumber(0x8000000F);
    GutterLineColor = ColorOfNumber(0x80000010);
    MarginPen = ColorOfNumber(0x80000011);
    MemoFont = QFont(QStringLiteral("Courier New"), 10);
    MemoFont.setStyleHint(QFont::Monospace);
    MemoFont.setFixedPitch(true);
    TextStyles = DefaultTextStyles();
    CodeTemplates = BuiltinCodeTemplates();
    TemplatesType = QStringLiteral("Custom");
}

void TDCMemo::SetSyntaxParser(TCustomDCParser* parser)
{
    if (parser == syntaxParser_)
        return;
    syntaxParser_ = parser;
    ApplySettings();
}

void TDCMemo::ApplyColouring()
{
    const bool colour = syntaxParser_ && Options.testFlag(moColorSyntax);
    lexer_->SetParser(colour ? syntaxParser_ : nullptr);
    ApplyFolding();
    lexer_->SetTextStyles(TextStyles, MemoFont, Color, FontColor);
    if (colour) {
        if (lexer() != lexer_)
            setLexer(lexer_);
        // Everything is coloured again as it comes into view; colouring a
        // whole large file here would hold up the window.
        SendScintilla(SCI_STARTSTYLING, 0L);
        viewport()->update();
        return;
    }
    if (lexer())
        setLexer(nullptr);
    // Without a highlighter every character takes the default style; the
    // colours of an earlier highlighter must not linger.
    SendScintilla(SCI_CLEARDOCUMENTSTYLE);
    const QByteArray family = MemoFont.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT,
                  long(MemoFont.pointSizeF() * int(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, FontColor);
    SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, Color);
    SendScintilla(SCI_STYLECLEARALL);
}

void TDCMemo::ApplySettings()
{
    ApplyColouring();
    ApplyDebugMarkColours();
    setCaretForegroundColor(FontColor);
    setSelectionForegroundColor(SelColor);
    setSelectionBackgroundColor(SelBackColor);

    setTabWidth(SpacesInTab);
    setIndentationsUseTabs(false);
    setIndentationWidth(BlockIndent);
    setAutoIndent(StringsOptions.testFlag(soAutoIndent));
    setBackspaceUnindents(StringsOptions.testFlag(soBackUnindents));

    setEdgeMode(Options.testFlag(moDrawMargin) ? EdgeLine : EdgeNone);
    setEdgeColumn(MarginPos);
    setEdgeColor(MarginPen);

    setMarginWidth(0, 0);
    setMarginType(BookmarkMargin, SymbolMargin);
    setMarginWidth(BookmarkMargin, Options.testFlag(moDrawGutter) ? GutterWidth : 0);
    setMarginsBackgroundColor(GutterBrush);
    // The gutter shows the bookmarks while moDrawLineBookmarks is set; the
    // other markers keep the places they have.
    const long markers = SendScintilla(SCI_GETMARGINMASKN, BookmarkMargin);
    SendScintilla(SCI_SETMARGINMASKN, BookmarkMargin,
                  Options.testFlag(moDrawLineBookmarks) ? markers | BookmarkMarkerMask : markers & ~BookmarkMarkerMask);
    SendScintilla(SCI_SETMARGINLEFT, 0, Options.testFlag(moLeftIndent) ? LeftIndent : 0);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);

    markerDefine(Background, MarkedLineMarker);
    SendScintilla(SCI_INDICSETSTYLE, MarkedLineIndicator, INDIC_TEXTFORE);
    DefineDebugMarks();
    ApplyBehaviour();
    // The options decide which commands are usable (Force Cut and Copy).
    emit OnStateChange(csModeChanged);
}

namespace {

// A line this long makes the control's layout of it large.
constexpr qsizetype LongLineMemoryBytes = 1024 * 1024;

bool HasLineLongerThan(const QByteArray& text, qsizetype limit)
{
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (end - p > limit) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol || eol - p > limit)
            return true;
        p = eol + 1;
    }
    return false;
}

bool Refuse(const QString& why, QString* error)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool TDCMemo::LoadFromFile(const QString& path, QString* error)
{
    // Refused before a byte is read: a text the control cannot hold, or
    // one whose load would take more memory than is free.
    const qint64 fileSize = StatFile(path).Size;
    const quint64 freeMemory = QueryMemoryStatus().AvailablePhysical;
    if (const QString why = FileLoadRefusal(path, fileSize, false, freeMemory); !why.isEmpty())
        return Refuse(why, error);
    QByteArray bytes;
    if (!ReadWholeFile(path, &bytes, error))
        return false;
    // Handed over, not shared: the line ends are converted in the file's
    // own buffer instead of a copy of it.
    TDecodedSource decoded = DecodeSource(std::move(bytes));
    // The text may have grown in decoding, and very long lines cost more;
    // the lines are only looked at where that could matter.
    const qint64 textSize = decoded.Utf8.size();
    const quint64 freeNow = freeMemory + quint64(textSize);
    if (textSize > fileSize || quint64(textSize) * MemoryPerLongLineTextByte > freeNow) {
        const bool longLines = HasLineLongerThan(decoded.Utf8, LongLineMemoryBytes);
        if (const QString why = FileLoadRefusal(path, textSize, longLines, freeNow); !why.isEmpty())
            return Refuse(why, error);
    }
    SetUtf8Text(decoded.Utf8);
    Encoding = decoded.Encoding;
    return true;
}

bool TDCMemo::SaveToFile(const QString& path, QString* error)
{
    const TEncodedSource encoded = EncodeSource(Utf8Text(), Encoding, OutFormat);
    if (!WriteFileAtomically(path, encoded.Bytes, error))
        return false;
    Encoding = encoded.Encoding;
    return true;
}

namespace {

int FirstLineLongerThan(const QByteArray& text, qsizetype limit)
{
    const char* p = text.constData();
    const char* const end = p + text.size();
    for (int line = 0; p < end; ++line) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* lineEnd = eol ? eol : end;
        // A character takes a byte or more: only a line of more bytes than
        // the limit needs its characters counted.
        if (lineEnd - p > limit && Utf8CharacterCount(p, lineEnd - p) > limit)
            return line;
        if (!eol)
            break;
        p = eol + 1;
    }
    return -1;
}

} // namespace

void TDCMemo::SetUtf8Text(const QByteArray& utf8)
{
    loading_ = true;
    longLine_ = FirstLineLongerThan(utf8, LongLineLimit);
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    // Room beyond the text: a full buffer is copied whole into a larger one
    // at the first typed key or the first look at the whole text (a search),
    // which for a big file is a pause the user feels.
    if (utf8.size() >= ReserveRoomFrom)
        SendScintilla(SCI_ALLOCATE, long(utf8.size() + utf8.size() / 8 + AllocationSlack));
    // Laying a line out measures each of its pieces through Qt; the control
    // keeps the widths of short pieces (a token of one style) it has seen.
    // A larger store than its default lets a long line of repeated tokens
    // be laid out mostly from it; other texts do without its megabyte.
    SendScintilla(SCI_SETPOSITIONCACHE, longLine_ >= 0 ? LongLinePositionCacheSize : PositionCacheSize);
    // The one bulk insert's note would copy and convert the whole text for
    // the control's signals and for accessibility; while loading, the
    // text-changed report is ignored and the state change below says it all.
    ChangeInBulk([&] { SendScintilla(SCI_APPENDTEXT, uintptr_t(utf8.size()), utf8.constData()); });
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    ForgetKeptSteps(true);
    SendScintilla(SCI_SETSAVEPOINT);
    // The caret and the view go to the start without asking for the caret's
    // place on screen, which would lay the first line out before it is
    // coloured: for a line of megabytes that costs seconds.
    SendScintilla(SCI_SETEMPTYSELECTION, 0);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0);
    SendScintilla(SCI_SETXOFFSET, 0);
    setReadOnly(wasReadOnly);
    markedLine_ = -1;
    markedHandle_ = -1;
    loading_ = false;
    emit OnStateChange(csTextChanged | csCaretMoved | csModifiedChanged);
}

QByteArray TDCMemo::Utf8Text() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArray(data, int(length));
}

QByteArray TDCMemo::Utf8Range(long start, long end) const
{
    start = std::clamp(start, 0L, SendScintilla(SCI_GETLENGTH));
    end = std::clamp(end, start, SendScintilla(SCI_GETLENGTH));
    if (start == end)
        return {};
    return QByteArray(reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, start, end - start)),
                      qsizetype(end - start));
}

// Columns count characters. The text is UTF-8, so the characters of a run
// of bytes are its bytes that do not continue a character: counted here in
// one pass over the bytes, where a message per character would take seconds
// on a line of megabytes.
long TDCMemo::CharactersBetween(long start, long end) const
{
    // A caret report sent in the middle of a change may name a place past
    // the end; the control gives no bytes for such a range.
    end = qMin(end, long(SendScintilla(SCI_GETLENGTH)));
    if (end <= start || start < 0)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, start, end - start));
    return bytes ? long(Utf8CharacterCount(bytes, end - start)) : 0;
}

QPoint TDCMemo::CaretPos() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long line = SendScintilla(SCI_LINEFROMPOSITION, pos);
    const long column = CharactersBetween(SendScintilla(SCI_POSITIONFROMLINE, line), pos);
    return {int(column), int(line)};
}

int TDCMemo::PositionOf(int column, int line) const
{
    const int lastLine = qMax(0, lines() - 1);
    line = qBound(0, line, lastLine);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    // Walk characters, not bytes, and stop at the line end.
    const auto* bytes =
        reinterpret_cast<const quint8*>(SendScintilla(SCI_GETRANGEPOINTER, lineStart, lineEnd - lineStart));
    long pos = 0;
    for (int i = 0; i < column && pos < lineEnd - lineStart; ++i) {
        ++pos;
        while (pos < lineEnd - lineStart && (bytes[pos] & 0xC0) == 0x80)
            ++pos;
    }
    return int(lineStart + pos);
}

void TDCMemo::SetCaretPos(int column, int line)
{
    SendScintilla(SCI_GOTOPOS, PositionOf(qMax(0, column), line));
    SendScintilla(SCI_SCROLLCARET);
}

void TDCMemo::SetCaretLine(int line) { SetCaretPos(CaretPos().x(), line); }

void TDCMemo::SetCaretColumn(int column) { SetCaretPos(column, CaretPos().y()); }

void TDCMemo::ClearUndo()
{
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    ForgetKeptSteps(true);
    emit OnChange();
}

int TDCMemo::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }

std::pair<int, int> TDCMemo::WordColumnsAtCaret() const
{
    const QPoint caret = CaretPos();
    const int line = caret.y(), index = caret.x();
    QString lineText = text(line);
    while (lineText.endsWith(QLatin1Char('\n')) || lineText.endsWith(QLatin1Char('\r')))
        lineText.chop(1);
    auto isWordChar = [this](QChar c) { return !c.isSpace() && !Delimeters.contains(c); };
    int start = qMin(index, int(lineText.size()));
    int end = start;
    while (start > 0 && isWordChar(lineText.at(start - 1)))
        --start;
    while (end < lineText.size() && isWordChar(lineText.at(end)))
        ++end;
    return {start, end};
}

QString TDCMemo::WordAtCaret() const
{
    const auto [start, end] = WordColumnsAtCaret();
    return text(CaretPos().y()).mid(start, end - start);
}

void TDCMemo::MarkLine(int line, const QString& styleName)
{
    if (markedHandle_ >= 0)
        markerDeleteHandle(markedHandle_);
    SendScintilla(SCI_SETINDICATORCURRENT, MarkedLineIndicator);
    SendScintilla(SCI_INDICATORCLEARRANGE, 0, SendScintilla(SCI_GETLENGTH));
    markedLine_ = -1;
    markedHandle_ = -1;

    const int style = TextStyleIndexOf(styleName);
    if (line < 0 || line >= lines() || style < 0)
        return;
    const TTextStyle& s = TextStyles.at(size_t(style));
    const QColor back = s.BackColor == clUseControlColor ? Color : ColorOfNumber(s.BackColor);
    setMarkerBackgroundColor(back, MarkedLineMarker);
    markedHandle_ = markerAdd(line, MarkedLineMarker);
    markedLine_ = line;
    if (s.FontColor != clUseControlFont) {
        SendScintilla(SCI_INDICSETFORE, MarkedLineIndicator, ColorOfNumber(s.FontColor));
        const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
        const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
        SendScintilla(SCI_INDICATORFILLRANGE, start, end - start);
    }
}

void TDCMemo::keyPressEvent(QKeyEvent* event)
{
    emit OnKeyDown(event->key(), event->modifiers());
    ChangeByUser([&] { HandleKey(event); });
}

void TDCMemo::inputMethodEvent(QInputMethodEvent* event)
{
    ChangeByUser([&] { QsciScintilla::inputMethodEvent(event); });
}

void TDCMemo::HandleKey(QKeyEvent* event)
{
    if (IsTemplateKey(event)) {
        ExpandCodeTemplate();
        event->accept();
        return;
    }
    const bool wasOverwrite = overwriteMode();
    if (HandleMappedKey(event))
        return;
    // Undo and redo keep their usual keys where no menu item takes them;
    // they go through undo() and redo(), not the control's own binding.
    const QKeyCombination combination = event->keyCombination();
    if (combination == (Qt::CTRL | Qt::Key_Z) || combination == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) {
        combination.keyboardModifiers() & Qt::ShiftModifier ? redo() : undo();
        return;
    }
    BeforeTypedText(event);
    if (!event->text().isEmpty() && !KeyChordTypesText(event->modifiers())) {
        // The control's own commands still take the chord; only its text is
        // dropped, so an unbound chord inserts nothing.
        QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), QString(),
                          event->isAutoRepeat(), quint16(event->count()));
        QsciScintilla::keyPressEvent(&command);
        event->setAccepted(command.isAccepted());
    } else {
        QsciScintilla::keyPressEvent(event);
    }
    if (overwriteMode() != wasOverwrite)
        emit OnStateChange(csModeChanged);
}

void TDCMemo::keyReleaseEvent(QKeyEvent* event)
{
    emit OnKeyUp(event->key(), event->modifiers());
    QsciScintilla::keyReleaseEvent(event);
}

void TDCMemo::dragEnterEvent(QDragEnterEvent* event)
{
    if (AllLocalFiles(event->mimeData()))
        event->ignore();
    else
        QsciScintilla::dragEnterEvent(event);
}

void TDCMemo::dragMoveEvent(QDragMoveEvent* event)
{
    if (AllLocalFiles(event->mimeData()))
        event->ignore();
    else
        QsciScintilla::dragMoveEvent(event);
}

void TDCMemo::dropEvent(QDropEvent* event)
{
    if (AllLocalFiles(event->mimeData()))
        event->ignore();
    else
        QsciScintilla::dropEvent(event);
}
