// The editor window's text commands through its real menus and keys: the
// shortcuts reach the menu commands and not the editor control's own
// bindings, the three ways of block indenting agree, find and replace
// (regular expressions, a bad one, Replace All as one undo step, prompts),
// Search Again and the shared flags, Go to Line, bookmarks, the clipboard
// protocol, Open File at Cursor, exports, printing.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/EditCommands.h"
#include "editor/EditorSetup.h"
#include "editor/GotoLineDialog.h"
#include "editor/MDIEdit.h"
#include "editor/SearchDialogs.h"
#include "editor/TextSearch.h"
#include "platform/ModalDialogs.h"
#include "settings/EnvironmentSettings.h"
#include "shell/MDIFrame.h"
#include "shell/ClipboardHistory.h"
#include "shell/OutputPane.h"

namespace {

QString Text(TEditForm* form) { return QString::fromUtf8(form->Editor->Utf8Text()); }

void Select(TEditForm* form, int line, int column, int length)
{
    form->Editor->setSelection(line, column, line, column + length);
    // The control tells of the caret move when its events run.
    QCoreApplication::processEvents();
}

} // namespace

class TestEditCommands : public TGuiTest {
    Q_OBJECT

private slots:
    void shortcutsReachMenuCommands_data();
    void shortcutsReachMenuCommands();
    void blockIndentWaysAgree_data();
    void blockIndentWaysAgree();
    void markedBlockCopiedAndMoved_data();
    void markedBlockCopiedAndMoved();
    void dialogShortcuts();
    void findAndRegularExpressions();
    void replaceAllIsOneUndoStep();
    void replaceAllUndoRedoKeepTextMarksAndSavedState();
    void replaceWithPrompts();
    void findTextAtCursor();
    void searchAgainAndSharedFlags();
    void gotoLine();
    void bookmarks();
    void bookmarkPicturesInTheGutter();
    void clipboardProtocol();
    void openFileAtCursor();
    void exports();
    void printToPdf();

private:
    TEditForm* Open(const QByteArray& text);
    void Key(TEditForm* form, QKeyCombination key);
    // Answers the next search dialog with these settings (Accepted, or
    // Replace All), and records that it was shown.
    void AnswerSearch(const QString& find, bool regex = false, bool caseSensitive = false,
                      const QString& replace = QString(), int result = QDialog::Accepted, bool prompt = false);
    QStringList shownDialogs_;
    std::function<int(QDialog*)> answer_;
};

TEditForm* TestEditCommands::Open(const QByteArray& text)
{
    // Every test opens its program here: the dialogs are answered from now on.
    shownDialogs_.clear();
    answer_ = nullptr;
    SharedSearchFlags = {};
    ModalDialogs::SetAnswerer([this](QDialog* dialog) {
        shownDialogs_ << dialog->objectName();
        return answer_ ? answer_(dialog) : int(QDialog::Rejected);
    });
    const QString file = MakeFile("prog.pas", text);
    Start({file});
    Frame->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(Frame)); }();
    TEditForm* form = Active();
    form->Editor->setFocus();
    return form;
}

void TestEditCommands::Key(TEditForm* form, QKeyCombination key)
{
    QTest::keyClick(form->Editor, key.key(), key.keyboardModifiers());
}

void TestEditCommands::AnswerSearch(const QString& find, bool regex, bool caseSensitive, const QString& replace,
                                    int result, bool prompt)
{
    answer_ = [=](QDialog* dialog) {
        auto* search = qobject_cast<TSearchDialog*>(dialog);
        if (!search)
            return int(QDialog::Rejected);
        search->TextToFindBox->setEditText(find);
        search->RegularExpressionsBox->setChecked(regex);
        search->CaseSensitiveBox->setChecked(caseSensitive);
        if (search->ReplaceTextBox) {
            search->ReplaceTextBox->setEditText(replace);
            search->PromptOnReplaceBox->setChecked(prompt);
        }
        return result;
    };
}

void TestEditCommands::shortcutsReachMenuCommands_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("selection"); // characters selected right of the caret
    QTest::addColumn<QString>("after");

    // The caret stands at line 1, column 3 ("on|e two"). The control binds
    // Ctrl+D (duplicate line), Ctrl+T (swap lines), Ctrl+Y (redo), Ctrl+W and
    // Ctrl+N otherwise or not at all.
    QTest::newRow("Ctrl+D deletes the selection") << (Qt::CTRL | Qt::Key_D) << 3 << "onwo\n  three\n";
    QTest::newRow("Ctrl+Y deletes the line") << (Qt::CTRL | Qt::Key_Y) << 0 << "  three\n";
    QTest::newRow("Ctrl+Shift+Y deletes to the line end") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Y) << 0 << "on\n  three\n";
    QTest::newRow("Ctrl+T deletes the word right") << (Qt::CTRL | Qt::Key_T) << 0 << "ontwo\n  three\n";
    QTest::newRow("Ctrl+W deletes the word left") << (Qt::CTRL | Qt::Key_W) << 0 << "e two\n  three\n";
    QTest::newRow("Ctrl+N inserts a line") << (Qt::CTRL | Qt::Key_N) << 0 << "on\ne two\n  three\n";
    QTest::newRow("Ctrl+Shift+I indents") << (Qt::CTRL | Qt::SHIFT | Qt::Key_I) << 0 << "  one two\n  three\n";
    QTest::newRow("Ctrl+Shift+U outdents") << (Qt::CTRL | Qt::SHIFT | Qt::Key_U) << 8 << "one two\nthree\n";
    QTest::newRow("Ctrl+X cuts") << (Qt::CTRL | Qt::Key_X) << 3 << "onwo\n  three\n";
}

void TestEditCommands::shortcutsReachMenuCommands()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, selection);
    QFETCH(QString, after);
    EnvironmentSettings.BlockIndent = 2;
    const QByteArray before = "one two\n  three\n";
    TEditForm* form = Open(before);
    QVERIFY(form);
    form->Editor->BlockIndent = 2;
    form->Editor->SetCaretPos(2, 0);
    if (selection)
        Select(form, 0, 2, selection);
    Key(form, key);
    QCOMPARE(Text(form), after);
    // Every command is one undo step, and Ctrl+Z reaches Undo.
    Key(form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Text(form), QString::fromLatin1(before));
    QVERIFY(Messages.isEmpty());
}

namespace {

// The block runs from inside line 2 to the start of line 5, which it leaves
// alone. Line 2 is indented less than the block indent, line 3 is empty.
const QByteArray BlockText = "begin\n x;\n\n    y;\nend.\n";

} // namespace

void TestEditCommands::blockIndentWaysAgree_data()
{
    QTest::addColumn<int>("blockIndent");
    QTest::addColumn<bool>("outdent");
    QTest::addColumn<QString>("after");
    QTest::newRow("indent") << 2 << false << "begin\n   x;\n\n      y;\nend.\n";
    QTest::newRow("outdent") << 2 << true << "begin\nx;\n\n  y;\nend.\n";
    QTest::newRow("indent at block indent 0") << 0 << false << QString::fromLatin1(BlockText);
    QTest::newRow("outdent at block indent 0") << 0 << true << QString::fromLatin1(BlockText);
}

// The Edit menu's commands, Tab and Shift+Tab on the selection, and
// Ctrl+K I and Ctrl+K U on the same lines as a Ctrl+K block.
// The marked block (Ctrl+K B, Ctrl+K K) is copied (Ctrl+K C) or moved
// (Ctrl+K V) to the caret.
void TestEditCommands::markedBlockCopiedAndMoved_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("after");
    QTest::newRow("copy") << int(Qt::Key_C) << "defabc def\n";
    QTest::newRow("move") << int(Qt::Key_V) << "defabc \n";
}

void TestEditCommands::markedBlockCopiedAndMoved()
{
    QFETCH(int, command);
    QFETCH(QString, after);
    TEditForm* form = Open("abc def\n");
    QVERIFY(form);
    TDCMemo* editor = form->Editor;
    editor->KeyMapping = QStringLiteral("Classic");
    const auto chord = [&](Qt::Key second) {
        Key(form, Qt::CTRL | Qt::Key_K);
        Key(form, QKeyCombination(second));
    };
    editor->SetCaretPos(4, 0);
    chord(Qt::Key_B);
    editor->SetCaretPos(7, 0);
    chord(Qt::Key_K);
    editor->SetCaretPos(0, 0);
    chord(Qt::Key(command));
    QCOMPARE(TextOf(form), after);
}

void TestEditCommands::blockIndentWaysAgree()
{
    QFETCH(int, blockIndent);
    QFETCH(bool, outdent);
    QFETCH(QString, after);
    TEditForm* form = Open(BlockText);
    QVERIFY(form);
    TDCMemo* editor = form->Editor;
    editor->BlockIndent = blockIndent;
    editor->KeyMapping = QStringLiteral("Classic");
    const auto select = [editor] { editor->setSelection(1, 1, 4, 0); };
    const auto chord = [&](Qt::Key second) {
        Key(form, Qt::CTRL | Qt::Key_K);
        Key(form, QKeyCombination(second));
    };
    const QList<std::pair<const char*, std::function<void()>>> ways = {
        {"menu", [&] {
             select();
             form->findChild<QAction*>(outdent ? "UnindentBlockItem" : "IndentBlockItem")->trigger();
         }},
        {"Tab", [&] {
             select();
             Key(form, outdent ? Qt::SHIFT | Qt::Key_Backtab : QKeyCombination(Qt::Key_Tab));
         }},
        {"Ctrl+K", [&] {
             editor->SetCaretPos(1, 1);
             chord(Qt::Key_B);
             editor->SetCaretPos(0, 4);
             chord(Qt::Key_K);
             chord(outdent ? Qt::Key_U : Qt::Key_I);
         }},
    };
    const QString before = QString::fromLatin1(BlockText);
    for (const auto& [way, run] : ways) {
        editor->SetUtf8Text(BlockText);
        editor->ClearUndo();
        run();
        QVERIFY2(Text(form) == after, qPrintable(QString::fromLatin1(way) + QStringLiteral(" gave: ") + Text(form)));
        // One undo step, or none when nothing moved.
        QVERIFY2(editor->CanUndo() == (after != before), way);
        editor->undo();
        QVERIFY2(Text(form) == before, way);
    }
    QVERIFY(Messages.isEmpty());
}

void TestEditCommands::dialogShortcuts()
{
    TEditForm* form = Open("one\ntwo\n");
    QVERIFY(form);
    QSignalSpy topic(form->TopicSearch1, &QAction::triggered);
    QSignalSpy contents(Action("ContentsItem"), &QAction::triggered);
    Key(form, Qt::CTRL | Qt::Key_F);
    Key(form, Qt::CTRL | Qt::Key_R);
    Key(form, Qt::CTRL | Qt::Key_G);
    Key(form, Qt::CTRL | Qt::ALT | Qt::Key_F);
    QCOMPARE(shownDialogs_, (QStringList{"FindDialog", "ReplaceDialog", "GotoLineDialog", "FindDialog"}));
    // F1 in the editor is the pop-up's Topic Search, not the frame's Contents.
    Key(form, Qt::Key_F1);
    QCOMPARE(topic.size(), 1);
    QCOMPARE(contents.size(), 0);
    QCOMPARE(Text(form), QStringLiteral("one\ntwo\n"));
}

void TestEditCommands::findAndRegularExpressions()
{
    TEditForm* form = Open("var a1, b22: Integer;\nbegin a1 := b22 end.\n");
    QVERIFY(form);
    AnswerSearch(QStringLiteral("[ab]\\d\\d"), true);
    form->FindItem->trigger();
    QCOMPARE(form->Editor->selectedText(), QStringLiteral("b22"));
    // From the caret on: the next one is on line 2.
    form->SearchAgainItem->trigger();
    QCOMPARE(form->Editor->selectedText(), QStringLiteral("b22"));
    QCOMPARE(form->Editor->CaretPos().y(), 1);
    QVERIFY(Messages.isEmpty());

    form->SearchAgainItem->trigger();
    QCOMPARE(MessageTexts(), QStringList{"Search string '[ab]\\d\\d' not found"});
    QCOMPARE(form->Editor->CaretPos().y(), 1);

    Messages.clear();
    AnswerSearch(QStringLiteral("a(1"), true);
    form->FindItem->trigger();
    QCOMPARE(Messages.size(), 1);
    QVERIFY2(Messages.first().Text.startsWith("Invalid regular expression 'a(1': "), qPrintable(Messages.first().Text));
}

void TestEditCommands::replaceAllIsOneUndoStep()
{
    const QByteArray before = "x_old := y_old + x_old;\nz_old\n";
    TEditForm* form = Open(before);
    QVERIFY(form);
    AnswerSearch(QStringLiteral("(\\w)_old"), true, false, QStringLiteral("\\1_new"), TSearchDialog::ReplaceAllResult);
    form->ReplceItem->trigger();
    QCOMPARE(Text(form), QStringLiteral("x_new := y_new + x_new;\nz_new\n"));
    QCOMPARE(MessageTexts(), QStringList{"4 occurrence(s) of '(\\w)_old' replaced."});
    QVERIFY(form->Editor->Modified());
    QVERIFY(form->UndoItem2->isEnabled());
    form->UndoItem2->trigger();
    QCOMPARE(Text(form), QString::fromLatin1(before));
    // The window hears of the undo: Redo is offered, and Ctrl+Shift+Z in the
    // editor brings the replacement back in one step too.
    QVERIFY(form->RedoItem->isEnabled());
    QVERIFY(!form->UndoItem2->isEnabled());
    Key(form, Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(Text(form), QStringLiteral("x_new := y_new + x_new;\nz_new\n"));
    QVERIFY(form->UndoItem2->isEnabled());
    Key(form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Text(form), QString::fromLatin1(before));

    // A long line is searched like any other.
    Messages.clear();
    const QByteArray longLine = "x_old\n" + QByteArray(70000, 'x') + "_old\n";
    form->Editor->SetUtf8Text(longLine);
    AnswerSearch(QStringLiteral("(\\w)_old"), true, false, QStringLiteral("\\1_new"), TSearchDialog::ReplaceAllResult);
    form->ReplceItem->trigger();
    QCOMPARE(MessageTexts(), QStringList{"2 occurrence(s) of '(\\w)_old' replaced."});
    QCOMPARE(form->Editor->Utf8Text(), "x_new\n" + QByteArray(70000, 'x') + "_new\n");
}

void TestEditCommands::replaceAllUndoRedoKeepTextMarksAndSavedState()
{
    // Several hits on a line (some closer than others), adjacent hits, hits
    // at both ends of the text, a long gap, multi-byte characters, and a
    // bookmark on a line in the middle.
    QByteArray before = "ab ab_abab x ab\n\xc3\xa9" "ab\xc3\xa9\nplain line\n";
    before += "ab" + QByteArray(300, '.') + "ab" + QByteArray(100, ' ') + "ab\n";
    for (int i = 0; i < 40; ++i)
        before += "line ab " + QByteArray::number(i) + " ab\n";
    before += "last ab";
    constexpr int markedLine = 20;
    const struct {
        const char* find;
        bool regex;
        const char* replace;
        bool keepsLines;
    } cases[] = {
        {"ab", false, "xyz", true},
        {"ab", false, "", true},
        {"abab", false, "a", true},
        {"(\\w)b", true, "<\\1\\1>", true},
        {"b", true, "B\\n", false},
    };
    TEditForm* form = Open(before);
    QVERIFY(form);
    TDCMemo* editor = form->Editor;
    QSignalSpy modified(editor, &QsciScintilla::modificationChanged);
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 -> %2").arg(c.find, c.replace);
        QByteArray after = before;
        if (c.regex)
            after = QString::fromUtf8(before)
                        .replace(QRegularExpression(QString::fromUtf8(c.find)),
                                 QString::fromUtf8(c.replace).replace("\\n", "\n"))
                        .toUtf8();
        else
            after.replace(c.find, c.replace);
        editor->SetUtf8Text(before);
        editor->SetCaretPos(0, markedLine);
        form->ToggleBookmark[0]->trigger();
        // Replace All goes on from the caret.
        editor->SetCaretPos(0, 0);
        modified.clear();

        AnswerSearch(QString::fromUtf8(c.find), c.regex, true, QString::fromUtf8(c.replace),
                     TSearchDialog::ReplaceAllResult);
        form->ReplceItem->trigger();
        QVERIFY2(editor->Utf8Text() == after, qPrintable(what));
        QVERIFY2(editor->Modified() && modified.size() == 1 && modified.last().at(0).toBool(), qPrintable(what));
        if (c.keepsLines)
            QCOMPARE(form->Commands->BookmarkLine(10), markedLine);
        editor->undo();
        QVERIFY2(editor->Utf8Text() == before, qPrintable(what));
        QVERIFY2(!editor->Modified() && !modified.last().at(0).toBool(), qPrintable(what));
        QVERIFY(!editor->CanUndo());
        QCOMPARE(form->Commands->BookmarkLine(10), markedLine);
        editor->redo();
        QVERIFY2(editor->Utf8Text() == after, qPrintable(what));
        QVERIFY(editor->Modified() && !editor->CanRedo());
        // Saved after the replacement: taking it back leaves the saved text.
        editor->ClearModified();
        editor->undo();
        QVERIFY(editor->Modified());
        editor->redo();
        QVERIFY(!editor->Modified());
        form->ToggleBookmark[0]->trigger();
    }

    // Steps typed around a Replace All stay steps of their own, and typing
    // after undoing it ends its redo.
    editor->SetUtf8Text(before);
    editor->SetCaretPos(0, 2);
    Type(form, QStringLiteral("Q"));
    editor->SetCaretPos(0, 0);
    AnswerSearch(QStringLiteral("ab"), false, true, QStringLiteral("AB"), TSearchDialog::ReplaceAllResult);
    form->ReplceItem->trigger();
    editor->SetCaretPos(0, 3);
    Type(form, QStringLiteral("R"));
    QByteArray typed = before;
    typed.insert(typed.indexOf("plain"), "Q");
    QByteArray replaced = typed;
    replaced.replace("ab", "AB");
    editor->undo();
    QCOMPARE(editor->Utf8Text(), replaced);
    editor->undo();
    QCOMPARE(editor->Utf8Text(), typed);
    Type(form, QStringLiteral("S"));
    QVERIFY(!editor->CanRedo());
    editor->undo();
    QCOMPARE(editor->Utf8Text(), typed);
    editor->undo();
    QCOMPARE(editor->Utf8Text(), before);
    QVERIFY(!editor->Modified());
}

void TestEditCommands::replaceWithPrompts()
{
    TEditForm* form = Open("a a a a\n");
    QVERIFY(form);
    AnswerSearch(QStringLiteral("a"), false, false, QStringLiteral("bb"), TSearchDialog::ReplaceAllResult, true);
    Answers = {mbNo, mbYes, mbAll};
    form->ReplceItem->trigger();
    QCOMPARE(Text(form), QStringLiteral("a bb bb bb\n"));
    QCOMPARE(MessageTexts().last(), QStringLiteral("3 occurrence(s) of 'a' replaced."));
    form->UndoItem2->trigger();
    QCOMPARE(Text(form), QStringLiteral("a a a a\n"));

    // Cancel stops at once.
    Messages.clear();
    form->Editor->SetCaretPos(0, 0);
    Answers = {mbYes, mbCancel};
    form->ReplceItem->trigger();
    QCOMPARE(Text(form), QStringLiteral("bb a a a\n"));

    // Declining every occurrence, or cancelling at the first, replaces none
    // of what was found: the report says so rather than "not found".
    for (const QList<TMsgButton>& answers : {QList<TMsgButton>{mbNo, mbNo, mbNo}, QList<TMsgButton>{mbCancel}}) {
        Messages.clear();
        form->Editor->SetCaretPos(0, 0);
        Answers = answers;
        form->ReplceItem->trigger();
        QCOMPARE(Text(form), QStringLiteral("bb a a a\n"));
        QCOMPARE(MessageTexts().last(), QStringLiteral("0 occurrence(s) of 'a' replaced."));
    }
}

void TestEditCommands::findTextAtCursor()
{
    TEditForm* form = Open("Alpha beta\n\n");
    QVERIFY(form);
    QString offered;
    answer_ = [&](QDialog* dialog) {
        offered = qobject_cast<TSearchDialog*>(dialog)->TextToFindBox->currentText();
        return int(QDialog::Rejected);
    };
    form->Editor->SetCaretPos(2, 0);
    Key(form, Qt::CTRL | Qt::Key_F);
    QCOMPARE(offered, QStringLiteral("Alpha"));
    form->ReplceItem->trigger();
    QCOMPARE(offered, QStringLiteral("Alpha"));
    // Off a word the text searched for last stays.
    form->Editor->SetCaretPos(0, 1);
    form->FindItem->trigger();
    QCOMPARE(offered, QStringLiteral("Alpha"));
    // With the option off, Find opens with the text searched for last.
    EnvironmentSettings.FindAtCursor = false;
    ApplyOptions(*form->Editor);
    form->Editor->SetCaretPos(7, 0);
    form->FindItem->trigger();
    QCOMPARE(offered, QStringLiteral("Alpha"));
    form->SearchWordatCursor1->trigger();
    QCOMPARE(offered, QStringLiteral("beta"));
}

void TestEditCommands::searchAgainAndSharedFlags()
{
    MakeFile("b.pas", "Foo foo\n");
    TEditForm* a = Open("foo Foo\n");
    QVERIFY(a);
    QVERIFY(!Action("SearchAgainButton")->isEnabled());
    AnswerSearch(QStringLiteral("Foo"), false, true);
    a->FindItem->trigger();
    QCOMPARE(a->Editor->CaretPos().x(), 7);
    QVERIFY(a->SearchAgainItem->isEnabled());

    Frame->OpenFile(PathOf("b.pas"));
    TEditForm* b = Active();
    QVERIFY(b != a);
    // A new window's own item waits for its first Find; the frame's button
    // acts on it already, with that window's (empty) search.
    QVERIFY(!b->SearchAgainItem->isEnabled());
    QVERIFY(Action("SearchAgainButton")->isEnabled());
    // The case choice of window a is where window b's dialog starts.
    bool startedCaseSensitive = false;
    answer_ = [&](QDialog* dialog) {
        startedCaseSensitive = qobject_cast<TSearchDialog*>(dialog)->CaseSensitiveBox->isChecked();
        return int(QDialog::Rejected);
    };
    Action("FindButton")->trigger();
    QVERIFY(startedCaseSensitive);
    QVERIFY(b->SearchAgainItem->isEnabled());
}

void TestEditCommands::gotoLine()
{
    TEditForm* form = Open("1\n2\n3\n4\n");
    QVERIFY(form);
    form->Editor->SetCaretPos(1, 1);
    QString shownFirst;
    auto goTo = [&](const QString& number) {
        answer_ = [&shownFirst, number](QDialog* dialog) {
            auto* d = qobject_cast<TGotoLineDialog*>(dialog);
            shownFirst = d->LineEdit->text();
            d->LineEdit->setText(number);
            d->accept();
            return d->result();
        };
        form->GotoLineNoItem->trigger();
    };
    goTo(QStringLiteral("3"));
    QCOMPARE(shownFirst, QStringLiteral("2"));
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 2));
    QVERIFY(Messages.isEmpty());
    // Past the last line (a final line end makes an empty fifth line).
    goTo(QStringLiteral("9"));
    QCOMPARE(MessageTexts(), QStringList{"Line number must be between 1 and 5."});
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 2));
    goTo(QStringLiteral("x"));
    QCOMPARE(MessageTexts().last(), QStringLiteral("'x' is not a valid line number."));
}

void TestEditCommands::bookmarks()
{
    QByteArray text;
    for (int i = 1; i <= 12; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    TEditForm* form = Open(text);
    QVERIFY(form);
    TEditCommands* commands = form->Commands;
    form->Editor->SetCaretPos(3, 4);
    form->ToggleBookmark[0]->trigger();
    QVERIFY(form->ToggleBookmark[0]->isChecked());
    QVERIFY(form->GotoBookmark[0]->isChecked());
    QCOMPARE(commands->BookmarkLine(10), 4);

    form->ToggleBookmark[0]->trigger();
    QVERIFY(!form->ToggleBookmark[0]->isChecked());
    QVERIFY(!form->GotoBookmark[0]->isChecked());
    QCOMPARE(commands->BookmarkLine(10), -1);

    form->ToggleBookmark[0]->trigger();
    form->Editor->SetCaretPos(2, 8);
    form->ToggleBookmark[0]->trigger();
    QVERIFY(form->ToggleBookmark[0]->isChecked());
    QVERIFY(form->GotoBookmark[0]->isChecked());
    QCOMPARE(commands->BookmarkLine(10), 8);
    // The others are untouched.
    QVERIFY(!form->ToggleBookmark[1]->isChecked());

    // Lines inserted above move the bookmark with its text.
    form->Editor->SetCaretPos(0, 0);
    Key(form, QKeyCombination(Qt::Key_Return));
    Key(form, QKeyCombination(Qt::Key_Return));
    form->GotoBookmark[0]->trigger();
    QCOMPARE(form->Editor->CaretPos(), QPoint(2, 10));
    QVERIFY(form->GotoBookmark[0]->isChecked());
    // A bookmark that is not set leaves the caret.
    form->GotoBookmark[5]->trigger();
    QCOMPARE(form->Editor->CaretPos(), QPoint(2, 10));

    // Text typed or deleted before it on its line moves it with the text;
    // after it, not.
    form->Editor->SetCaretPos(0, 10);
    Type(form, QStringLiteral("ab"));
    form->Editor->SetCaretPos(6, 10);
    Type(form, QStringLiteral("zz"));
    form->GotoBookmark[0]->trigger();
    QCOMPARE(form->Editor->CaretPos(), QPoint(4, 10));
    form->Editor->SetCaretPos(1, 10);
    Key(form, QKeyCombination(Qt::Key_Backspace));
    form->GotoBookmark[0]->trigger();
    QCOMPARE(form->Editor->CaretPos(), QPoint(3, 10));
}

void TestEditCommands::bookmarkPicturesInTheGutter()
{
    TEditForm* form = Open("one\ntwo\nthree\n");
    QVERIFY(form);
    TDCMemo* editor = form->Editor;
    // The pixels of the gutter beside a line that are the bookmark's blue.
    auto bluePixels = [editor](int line) {
        QCoreApplication::processEvents();
        const QImage shot = editor->viewport()->grab().toImage();
        const int top = int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0L,
                                                  editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line)));
        const int height = int(editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, line));
        const int width = editor->marginWidth(1);
        int count = 0;
        for (int y = top; y < top + height && y < shot.height(); ++y)
            for (int x = 0; x < width; ++x) {
                const QColor c = shot.pixelColor(x, y);
                count += c.blue() > 120 && c.red() < 80 && c.green() < 100;
            }
        return count;
    };
    QCOMPARE(bluePixels(1), 0);
    editor->SetCaretPos(1, 1);
    form->ToggleBookmark[3]->trigger();
    QVERIFY(bluePixels(1) > 10);
    QCOMPARE(bluePixels(0), 0);
    // Without moDrawLineBookmarks the gutter stays plain.
    editor->Options.setFlag(moDrawLineBookmarks, false);
    editor->ApplySettings();
    QCOMPARE(bluePixels(1), 0);
}

void TestEditCommands::clipboardProtocol()
{
    TEditForm* form = Open("alpha beta\n");
    QVERIFY(form);
    QClipboard* clipboard = QApplication::clipboard();
    TDCMemo* history = Pager()->HistoryMemo;

    // Select All in a file just opened leaves the caret at the start: the
    // selection alone makes Copy usable, in the menu and on the tool bar.
    clipboard->setText(QStringLiteral("old"));
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 0));
    QVERIFY(!form->Copy1->isEnabled());
    Key(form, Qt::CTRL | Qt::Key_A);
    QCoreApplication::processEvents();
    QCOMPARE(form->Editor->CaretPos(), QPoint(0, 0));
    QVERIFY(form->Copy1->isEnabled());
    QVERIFY(Action("CutButton")->isEnabled());
    Key(form, Qt::CTRL | Qt::Key_C);
    QCOMPARE(clipboard->text(), QStringLiteral("alpha beta\n"));

    // With the system clipboard's history off, only the editor's own copies
    // are recorded.
    EnvironmentSettings.UseSystemClipboard = false;
    Pager()->ApplyClipboardSetting();
    clipboard->setText(QStringLiteral("from elsewhere"));
    QVERIFY(!history->Utf8Text().contains("from elsewhere"));
    Select(form, 0, 0, 5);
    form->Copy1->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("alpha"));
    QVERIFY(history->Utf8Text().contains("alpha"));
    QVERIFY(Pager()->ClipbrdSrc->ReadOnly());

    // An empty selection with Force Cut and Copy empties the clipboard, and
    // Paste goes off.
    // Paste goes off. The setting reaches the window as the options dialog
    // applies it.
    EnvironmentSettings.ForceCutAndCopy = true;
    ApplyOptions(*form->Editor);
    form->Editor->SetCaretPos(0, 0);
    QCoreApplication::processEvents();
    QVERIFY(form->Cut1->isEnabled());
    QVERIFY(Action("CutButton")->isEnabled());
    Key(form, Qt::CTRL | Qt::Key_X);
    QVERIFY(clipboard->text().isEmpty());
    QVERIFY(!form->Paste1->isEnabled());
    QVERIFY(!Action("PasteButton")->isEnabled());
    QCOMPARE(Text(form), QStringLiteral("alpha beta\n"));

    // Without it, Cut waits for a selection and the clipboard keeps what it has.
    EnvironmentSettings.ForceCutAndCopy = false;
    ApplyOptions(*form->Editor);
    clipboard->setText(QStringLiteral("kept"));
    QVERIFY(!form->Cut1->isEnabled());
    form->Commands->Cut1Click();
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
    emit form->Edit1->aboutToShow();
    QVERIFY(form->Paste1->isEnabled());
}

void TestEditCommands::openFileAtCursor()
{
    MakeFile("mathlib.pas", "unit mathlib;\n");
    TEditForm* form = Open("uses mathlib;\n{$I mathlib.pas}\nx := unknownword;\n");
    QVERIFY(form);
    TEditForm* prog = form;

    // The name with its extension, and "$" ends it only afterwards.
    prog->Editor->SetCaretPos(8, 1);
    Key(prog, Qt::CTRL | Qt::Key_Return);
    QCOMPARE(Active()->windowTitle(), QStringLiteral("mathlib.pas"));
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(0, 0));
    QVERIFY(prog->Editor->Delimeters.contains(QLatin1Char('$')));
    CloseWindow(Active());

    // The bare unit name.
    QCOMPARE(Active(), prog);
    prog->Editor->SetCaretPos(7, 0);
    prog->OpenFileatCursor1->trigger();
    QCOMPARE(Active()->windowTitle(), QStringLiteral("mathlib.pas"));
    CloseWindow(Active());

    // A word that names no file: the Open dialog with the word.
    prog->Editor->SetCaretPos(8, 2);
    prog->OpenFileatCursor1->trigger();
    QCOMPARE(Dialogs.size(), 1);
    QCOMPARE(Dialogs.first().Kind, TDialogKind::Open);
    QCOMPARE(Dialogs.first().FileName, QStringLiteral("unknownword"));
    QCOMPARE(Active(), prog);
    // The next Open starts without the word.
    Action("Open1")->trigger();
    QCOMPARE(Dialogs.size(), 2);
    QVERIFY(Dialogs.last().FileName.isEmpty());
}

void TestEditCommands::exports()
{
    // The long comment is coloured in pieces (see TDCLexer): it is exported
    // as one comment all the same.
    const QByteArray longComment = "{ " + QByteArray("note ").repeated(100) + "}";
    const QByteArray source = "program prog;\n{ caf\xc3\xa9 }\n" + longComment + "\nbegin\n  writeln('<&>');\nend.\n";
    TEditForm* form = Open(source);
    QVERIFY(form);
    const QString html = PathOf("out/prog.htm");
    MakeFile("out/keep.txt", "x");
    DialogAnswer = {html};
    form->HTMLFileItem->trigger();
    QCOMPARE(Dialogs.last().FileName, QStringLiteral("prog"));
    QCOMPARE(Dialogs.last().Title, QStringLiteral("Export to HTML file"));
    QCOMPARE(Dialogs.last().DefaultExt, QStringLiteral("htm"));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(Contents(html)));
    QCOMPARE(document.toPlainText() + QLatin1Char('\n'), QString::fromUtf8(source));
    QVERIFY(Contents(html).contains("font-weight: bold"));
    QVERIFY(Contents(html).contains(longComment));

    const QString rtf = PathOf("out/prog.rtf");
    DialogAnswer = {rtf};
    form->RTFFileItem->trigger();
    QCOMPARE(Dialogs.last().Filter, QStringLiteral("RTF file (*.rtf)|*.rtf"));
    const QByteArray rtfBytes = Contents(rtf);
    QVERIFY(rtfBytes.startsWith("{\\rtf1"));
    QVERIFY(rtfBytes.contains("{\\colortbl;"));
    QVERIFY(rtfBytes.contains("caf\\u233?"));
    QVERIFY(rtfBytes.contains("\\b "));

    // A file that cannot be written: a message, and nothing replaced.
    DialogAnswer = {PathOf("missing/prog.htm")};
    form->HTMLFileItem->trigger();
    QCOMPARE(Messages.size(), 1);
    QVERIFY(!QFile::exists(PathOf("missing/prog.htm")));
}

void TestEditCommands::printToPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (pdftotext.isEmpty() || pdffonts.isEmpty())
        QSKIP("pdftotext is not installed (scripts/install-deps.sh installs poppler-utils)");
    TEditForm* form = Open("program printed;\nbegin\n  writeln('on paper');\n  Alpha := 1;\n  Beta := 2;\nend.\n");
    QVERIFY(form);
    const QString pdf = PathOf("listing.pdf");
    bool selectionOffered = true;
    bool selectionChosen = false;
    QString proposedFile;
    answer_ = [&](QDialog* dialog) {
        auto* print = qobject_cast<QPrintDialog*>(dialog);
        selectionOffered = print->testOption(QAbstractPrintDialog::PrintSelection);
        selectionChosen = print->printRange() == QAbstractPrintDialog::Selection;
        proposedFile = print->printer()->outputFileName();
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    auto run = [&](const QString& tool) {
        QProcess process;
        process.start(tool, tool == pdftotext ? QStringList{pdf, QStringLiteral("-")} : QStringList{pdf});
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    form->PrintItem->trigger();
    QVERIFY(!selectionOffered);
    QVERIFY(!selectionChosen);
    // With no printer to choose, the file proposed is beside the document.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        QCOMPARE(proposedFile, PathOf("prog.pdf"));
    QString printed = run(pdftotext);
    QVERIFY2(printed.contains(QStringLiteral("writeln('on paper');")), qPrintable(printed));
    QVERIFY(printed.contains(QStringLiteral("prog.pas")));
    QVERIFY(Messages.isEmpty());
    // The reserved words are bold with syntax highlighting...
    QVERIFY2(run(pdffonts).contains(QStringLiteral("Bold")), qPrintable(run(pdffonts)));

    // ...and plain without it.
    EnvironmentSettings.PrintSyntaxHighlight = false;
    form->PrintItem->trigger();
    QVERIFY2(!run(pdffonts).contains(QStringLiteral("Bold")), qPrintable(run(pdffonts)));

    // A selection prints exactly what is selected: a word inside a line,
    // whole lines ending at the start of the next.
    Select(form, 3, 2, 5);
    form->PrintItem->trigger();
    QVERIFY(selectionOffered);
    QVERIFY(selectionChosen);
    printed = run(pdftotext);
    QVERIFY2(printed.contains(QStringLiteral("Alpha")), qPrintable(printed));
    QVERIFY2(!printed.contains(QStringLiteral(":= 1")) && !printed.contains(QStringLiteral("Beta")), qPrintable(printed));
    form->Editor->setSelection(1, 0, 3, 0);
    QCoreApplication::processEvents();
    form->PrintItem->trigger();
    printed = run(pdftotext);
    QVERIFY2(printed.contains(QStringLiteral("begin")) && printed.contains(QStringLiteral("on paper")), qPrintable(printed));
    QVERIFY2(!printed.contains(QStringLiteral("Alpha")) && !printed.contains(QStringLiteral("program")), qPrintable(printed));
}

QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
