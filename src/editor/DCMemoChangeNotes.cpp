// How the editor control learns of changes and caret moves without paying
// for the whole text on each key (part of TDCMemo).
//
// QScintilla reports each inserted or deleted piece with its place counted
// in characters from the start of the text, for accessibility, and its caret
// report asks for the caret's column, which walks the caret's line from its
// start. Both walk the text byte by byte: at the end of a 20 MB file every
// key cost the first hundreds of milliseconds, and on a line of megabytes
// every caret move cost the second.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>

#include "editor/DCLexer.h"
#include "editor/DCMemo.h"
#include "editor/HeldBackNotes.h"

namespace {

// QScintilla's accessible counts the characters up to the caret at every
// screen update, whether an assistive technology listens or not, and Qt
// makes one as soon as the control reports its first change. Without a
// listener the editor gets a plain one; with one, QScintilla's (which can
// give the text) is asked for as before.
//
// Whether one listens: the platform says so, and also tells the activation
// observer below, which may hear of it first.
bool ListenerActive = false;

QAccessibleInterface* QuietEditorAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TDCMemo::staticMetaObject.className()) && object
        && object->isWidgetType() && !QAccessible::isActive() && !ListenerActive)
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
    return nullptr;
}

// An assistive technology that connects after editors were made would find
// them with the plain interface they got while none listened, which gives
// no text: those interfaces are dropped when one connects, so that the next
// question makes the readable one.
class TEditorAccessActivation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        ListenerActive = active;
        if (!active)
            return;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* editor = qobject_cast<TDCMemo*>(widget);
            if (!editor)
                continue;
            QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(editor);
            if (cached && !cached->textInterface())
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
        }
    }
};

// The control sends a note when its kind shares a bit with the mask, and
// the note of a piece also carries who made it and where it stands in its
// undo step: all of those bits go for the notes to stay away.
constexpr int TextPieceNotes = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT
                               | QsciScintillaBase::SC_PERFORMED_USER | QsciScintillaBase::SC_PERFORMED_UNDO
                               | QsciScintillaBase::SC_PERFORMED_REDO | QsciScintillaBase::SC_MULTISTEPUNDOREDO
                               | QsciScintillaBase::SC_LASTSTEPINUNDOREDO | QsciScintillaBase::SC_MULTILINEUNDOREDO
                               | QsciScintillaBase::SC_STARTACTION;
constexpr int ComingChangeNotes = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

} // namespace

void TDCMemo::ConnectChangeNotes()
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(QuietEditorAccessible);
        static TEditorAccessActivation activation;
        QAccessible::installActivationObserver(&activation);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    // The caret report compares places only; nothing here needs the column.
    const bool replaced = disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
    Q_ASSERT(replaced);
    Q_UNUSED(replaced);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        const long caret = SendScintilla(SCI_GETCURRENTPOS);
        const long anchor = SendScintilla(SCI_GETANCHOR);
        TStateChanges changes;
        if (caret != reportedCaret_)
            changes |= csCaretMoved;
        if (anchor != reportedAnchor_ || caret != reportedCaret_)
            changes |= csSelectionChanged;
        if (!changes)
            return;
        reportedCaret_ = caret;
        reportedAnchor_ = anchor;
        if (!loading_)
            emit OnStateChange(changes);
    });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char*, int, int, int, int, int, int token) {
                if (type & ComingChangeNotes)
                    textChanging_ = true;
                if (type & SC_MOD_CONTAINER)
                    KeptStepReached(token, type & SC_PERFORMED_UNDO);
            });
}

void TDCMemo::ChangeInBulk(const std::function<void()>& change)
{
    {
        const THeldBackNotes notes(*this, ~0L);
        change();
    }
    emit textChanged();
}

void TDCMemo::ChangeByUser(const std::function<void()>& change)
{
    const bool outerChanging = textChanging_;
    textChanging_ = false;
    const TStyledExtent before{SendScintilla(SCI_GETENDSTYLED), SendScintilla(SCI_GETLENGTH),
                               SendScintilla(SCI_GETLINECOUNT)};
    {
        const THeldBackNotes notes(*this, TextPieceNotes);
        change();
    }
    const bool changed = textChanging_;
    // A change run inside another (a key that pastes) is reported here,
    // not again by the outer one.
    textChanging_ = outerChanging;
    if (changed) {
        DeferColouringOfLongLine(before);
        emit textChanged();
    }
}

void TDCMemo::DeferColouringOfLongLine(const TStyledExtent& before)
{
    const long line = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS));
    if (lexer() != lexer_ || SendScintilla(SCI_LINELENGTH, line) <= LongLineLimit)
        return;
    // A change inside the line leaves its colours as they were until the
    // delay ends. Asked to colour it at the next paint, the control would
    // compare the whole line's text and styles with its layout again, which
    // costs as much as the key itself: the line stays marked as coloured.
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long length = SendScintilla(SCI_GETLENGTH);
    if (SendScintilla(SCI_GETLINECOUNT) == before.Lines && before.EndStyled > lineStart) {
        const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
        const long endStyled = std::min(std::max(before.EndStyled + length - before.Length, lineEnd), length);
        if (SendScintilla(SCI_GETENDSTYLED) < endStyled)
            SendScintilla(SCI_STARTSTYLING, endStyled);
    }
    if (!deferredColouring_) {
        deferredColouring_ = new QTimer(this);
        deferredColouring_->setSingleShot(true);
        deferredColouring_->setInterval(LongLineColourDelay);
        connect(deferredColouring_, &QTimer::timeout, this, [this] {
            EndDeferredColouring();
            viewport()->update();
        });
    }
    if (lexer_->DeferredLine() >= 0 && lexer_->DeferredLine() != line)
        EndDeferredColouring();
    lexer_->SetDeferredLine(int(line));
    deferredColouring_->start();
}

void TDCMemo::EndDeferredColouring()
{
    if (deferredColouring_)
        deferredColouring_->stop();
    const int line = lexer_->DeferredLine();
    if (line < 0)
        return;
    lexer_->SetDeferredLine(-1);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    if (lineStart >= 0 && SendScintilla(SCI_GETENDSTYLED) > lineStart)
        SendScintilla(SCI_STARTSTYLING, lineStart);
}

void TDCMemo::ColourWholeText()
{
    EndDeferredColouring();
    // From where colouring stopped: the lines before it are coloured as they
    // stand (a change moves that place back to it), and colouring a large
    // file again for every fold command took as long as the first time.
    SendScintilla(SCI_COLOURISE, SendScintilla(SCI_GETENDSTYLED), -1L);
}

void TDCMemo::cut() { ChangeByUser([this] { QsciScintilla::cut(); }); }

void TDCMemo::paste() { ChangeByUser([this] { QsciScintilla::paste(); }); }

void TDCMemo::removeSelectedText() { ChangeByUser([this] { QsciScintilla::removeSelectedText(); }); }

void TDCMemo::replaceSelectedText(const QString& text)
{
    ChangeByUser([&] { QsciScintilla::replaceSelectedText(text); });
}

void TDCMemo::insert(const QString& text) { ChangeByUser([&] { QsciScintilla::insert(text); }); }
