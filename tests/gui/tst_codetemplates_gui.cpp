// Code templates on the real frame: Ctrl+J in an editor window (at once, by
// the choice list with keys and mouse, indentation and caret), and the page
// "Code Templates" of the options dialog with the templates file: Add, Edit,
// Delete, the caret marks of the code box, OK, Cancel, bad files, restart.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "editor/TemplateChoiceList.h"
#include "options/CodeTemplatesPage.h"
#include "options/EnvOpts.h"
#include "settings/EnvironmentSettings.h"
#include "settings/TemplatesStream.h"
#include "shell/MDIFrame.h"

class TestCodeTemplates : public TGuiTest {
    Q_OBJECT

    static void CtrlJ(TDCMemo* editor) { QTest::keyClick(editor, Qt::Key_J, Qt::ControlModifier); }
    static TTemplateChoiceList* ChoiceList(TDCMemo* editor)
    {
        return editor->findChild<TTemplateChoiceList*>();
    }
    static QStringList ChoiceNames(TTemplateChoiceList* list)
    {
        QStringList names;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            names << list->topLevelItem(row)->text(0);
        return names;
    }
    static TCodeTemplatesPage* Page() { return EnvOptForm()->CodeTemplates; }
    QString TemplatesFile() const { return PathOf(QStringLiteral("BIN/orxpl.tci")); }
    // The installation root is the test's folder; the templates file, when
    // given, is written there first.
    void StartWithTemplates(const QList<TCodeTemplate>* templates)
    {
        if (templates) {
            MakeFile(QStringLiteral("BIN/orxpl.tci"), WriteTemplatesStream(*templates));
        }
        Start();
        EnvironmentSettings.RootDir = Root;
        EnvironmentSettings.BinSubdir = QStringLiteral("/BIN/");
        Action("New1")->trigger();
    }
    // Answers the edit dialog once it shows: name, description, OK or not.
    static void AnswerEditDialog(const QString& name, const QString& description, bool ok = true)
    {
        QTimer::singleShot(0, Page()->EditDialog, [=] {
            TEditCodeTemplate* dialog = Page()->EditDialog;
            dialog->ShortcutBox->setText(name);
            dialog->DescriptionBox->setText(description);
            (ok ? dialog->OkButton : dialog->CancelButton)->click();
        });
    }
    static QStringList GridColumn(int column)
    {
        QStringList texts;
        for (int row = 0; row < Page()->TemplatesGrid->rowCount(); ++row) {
            const QTableWidgetItem* item = Page()->TemplatesGrid->item(row, column);
            texts << (item ? item->text() : QString());
        }
        return texts;
    }
    static QList<TCodeTemplate> FileTemplates(const QString& path)
    {
        QList<TCodeTemplate> templates;
        QString error;
        LoadTemplatesFile(path, &templates, &error);
        return templates;
    }

private slots:
    void exactNameExpandsAtOnceWithIndentAndCaret();
    void choiceListByKeysAndMouse();
    void templateKeyReachesTheEditorOnly();
    void noFileMeansEmptyPageAndBuiltins();
    void addEditAndCodeReachTheFileAndEditors();
    void blankNameRefusedEmptyNameAccepted();
    void deletingTheLastTemplate();
    void cancelReloadsTheFile();
    void emptyCollectionKeepsTheLists();
    void badFileIsReportedAndKept();
    void intactTemplatesOfADamagedFileKept();
};

void TestCodeTemplates::exactNameExpandsAtOnceWithIndentAndCaret()
{
    StartWithTemplates(nullptr);
    TDCMemo* editor = Active()->Editor;
    Type(Active(), QStringLiteral("x;"));
    QTest::keyClick(editor, Qt::Key_Return);
    Type(Active(), QStringLiteral("    forb"));
    CtrlJ(editor);
    QCOMPARE(TextOf(Active()), QStringLiteral("x;\n    for  :=  to  do\n    begin\n    \n    end;"));
    // Right after "for" and its blank.
    QCOMPARE(editor->CaretPos(), QPoint(8, 1));
    QVERIFY(!ChoiceList(editor));
    // One undo step brings the word back.
    editor->undo();
    QCOMPARE(TextOf(Active()), QStringLiteral("x;\n    forb"));

    // In any letter case, with the caret inside the word.
    editor->SetUtf8Text("IFE");
    editor->SetCaretPos(1, 0);
    CtrlJ(editor);
    QCOMPARE(TextOf(Active()), QStringLiteral("if  then\n\nelse"));
    QCOMPARE(editor->CaretPos(), QPoint(3, 0));
}

void TestCodeTemplates::choiceListByKeysAndMouse()
{
    StartWithTemplates(nullptr);
    TDCMemo* editor = Active()->Editor;
    Type(Active(), QStringLiteral("  if"));
    CtrlJ(editor);
    TTemplateChoiceList* list = ChoiceList(editor);
    QVERIFY(list && list->isVisible());
    QCOMPARE(ChoiceNames(list), (QStringList{"ifb", "ife", "ifeb", "ifs"}));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("if statement"));
    QCOMPARE(list->font().family(), editor->MemoFont.family());
    // Typing narrows the list to the word, Backspace widens it again.
    QTest::keyClick(list, Qt::Key_E);
    QCOMPARE(ChoiceNames(list), (QStringList{"ife", "ifeb"}));
    QCOMPARE(TextOf(Active()), QStringLiteral("  ife"));
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(ChoiceNames(list), (QStringList{"ifb", "ife", "ifeb", "ifs"}));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!ChoiceList(editor));
    QCOMPARE(TextOf(Active()), QStringLiteral("  if  then\n  begin\n  \n  end\n  else\n  begin\n  \n  end"));
    QCOMPARE(editor->CaretPos(), QPoint(5, 0));

    // A word no name begins with offers every template; Escape changes nothing.
    editor->SetUtf8Text("zz");
    editor->SetCaretPos(2, 0);
    CtrlJ(editor);
    list = ChoiceList(editor);
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), BuiltinCodeTemplates().size());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!ChoiceList(editor));
    QCOMPARE(TextOf(Active()), QStringLiteral("zz"));
    // A blank ends the word and the list.
    CtrlJ(editor);
    QTest::keyClick(ChoiceList(editor), Qt::Key_Space);
    QTRY_VERIFY(!ChoiceList(editor));
    QCOMPARE(TextOf(Active()), QStringLiteral("zz "));
    editor->SetUtf8Text("zz");
    editor->SetCaretPos(2, 0);

    // A double click chooses; the word is replaced even by another name.
    CtrlJ(editor);
    list = ChoiceList(editor);
    QVERIFY(list);
    QTreeWidgetItem* withs = list->topLevelItem(15);
    QCOMPARE(withs->text(0), QStringLiteral("withs"));
    list->scrollToItem(withs);
    const QPoint at = list->visualItemRect(withs).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(ChoiceList(editor));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!ChoiceList(editor));
    QCOMPARE(TextOf(Active()), QStringLiteral("with  do"));
    QCOMPARE(editor->CaretPos(), QPoint(5, 0));
}

void TestCodeTemplates::templateKeyReachesTheEditorOnly()
{
    StartWithTemplates(nullptr);
    // A read-only window expands nothing; the sample box of the dialog
    // and its code box have no templates.
    TDCMemo* editor = Active()->Editor;
    Type(Active(), QStringLiteral("ifs"));
    editor->SetReadOnly(true);
    CtrlJ(editor);
    QCOMPARE(TextOf(Active()), QStringLiteral("ifs"));
    editor->SetReadOnly(false);
    // In every key mapping Ctrl+J stays the template key.
    for (int mapping = 0; mapping < 5; ++mapping) {
        EnvironmentSettings.KeystrokeMapping = mapping;
        EnvOptForm()->InitializeOptions();
        EnvOptForm()->OkButton->click();
        editor->SetUtf8Text("ifs");
        editor->SetCaretPos(3, 0);
        CtrlJ(editor);
        QCOMPARE(TextOf(Active()), QStringLiteral("if  then"));
    }
    TDCMemo* codeBox = Page()->CodeBox;
    QCOMPARE(codeBox->TemplatesType, QStringLiteral("None"));
}

void TestCodeTemplates::noFileMeansEmptyPageAndBuiltins()
{
    StartWithTemplates(nullptr);
    EnvOptForm()->InitializeOptions();
    QVERIFY(Page()->Templates.isEmpty());
    QCOMPARE(Page()->TemplatesGrid->rowCount(), 1);
    QCOMPARE(GridColumn(0), QStringList{QString()});
    QVERIFY(!Page()->EditButton->isEnabled());
    QCOMPARE(Page()->CurrentTemplate, -1);
    // Edits without a file stay in the dialog; nothing creates the file.
    AnswerEditDialog(QStringLiteral("mine"), QString());
    Page()->AddButton->click();
    EnvOptForm()->OkButton->click();
    QVERIFY(!QFile::exists(TemplatesFile()));
    QCOMPARE(Active()->Editor->CodeTemplates, BuiltinCodeTemplates());
    EnvOptForm()->InitializeOptions();
    QCOMPARE(GridColumn(0), QStringList{"mine"});
    QVERIFY(Messages.isEmpty());
}

void TestCodeTemplates::addEditAndCodeReachTheFileAndEditors()
{
    const QList<TCodeTemplate> two = {{"ab", "first", {"a|b"}}, {"cd", "second", {}}};
    StartWithTemplates(&two);
    QCOMPARE(Active()->Editor->CodeTemplates, two);
    EnvOptForm()->InitializeOptions();
    QCOMPARE(GridColumn(0), (QStringList{"ab", "cd"}));
    QCOMPARE(GridColumn(1), (QStringList{"first", "second"}));
    QCOMPARE(Page()->CurrentTemplate, 0);
    QCOMPARE(Page()->CodeBox->Utf8Text(), QByteArray("a|b"));

    // Code typed for "ab" stays with it when another row is clicked; the
    // second mark of the template is dropped.
    Page()->CodeBox->SetUtf8Text("x := |1;\ny := |2;");
    Page()->TemplatesGrid->setCurrentCell(1, 0);
    QCOMPARE(Page()->CurrentTemplate, 1);
    QCOMPARE(Page()->Templates.at(0).Code, (QStringList{"x := |1;", "y := 2;"}));

    // Add with trimmed texts: the new template is selected and current.
    AnswerEditDialog(QStringLiteral("  hello "), QStringLiteral(" greet  "));
    Page()->AddButton->click();
    QCOMPARE(Page()->EditDialog->windowTitle(), QStringLiteral("Add Code Template"));
    QCOMPARE(GridColumn(0), (QStringList{"ab", "cd", "hello"}));
    QCOMPARE(Page()->TemplatesGrid->currentRow(), 2);
    QCOMPARE(Page()->CurrentTemplate, 2);
    QCOMPARE(Page()->CodeBox->Utf8Text(), QByteArray());
    Page()->CodeBox->SetUtf8Text("Writeln('|');");

    // Edit of "cd", which keeps its code; typing in the box before it is kept.
    Page()->TemplatesGrid->setCurrentCell(1, 0);
    AnswerEditDialog(QStringLiteral("ef"), QStringLiteral("renamed"));
    Page()->EditButton->click();
    QCOMPARE(Page()->EditDialog->windowTitle(), QStringLiteral("Edit Code Template"));
    QCOMPARE(GridColumn(0), (QStringList{"ab", "ef", "hello"}));
    QCOMPARE(GridColumn(1), (QStringList{"first", "renamed", "greet"}));

    EnvOptForm()->OkButton->click();
    const QList<TCodeTemplate> saved = {
        {"ab", "first", {"x := |1;", "y := 2;"}}, {"ef", "renamed", {}}, {"hello", "greet", {"Writeln('|');"}}};
    QCOMPARE(FileTemplates(TemplatesFile()), saved);
    QCOMPARE(Active()->Editor->CodeTemplates, saved);

    // The templates survive a restart and expand in a new window.
    Frame->close();
    Flush();
    StartWithTemplates(nullptr);
    Type(Active(), QStringLiteral("hello"));
    CtrlJ(Active()->Editor);
    QCOMPARE(TextOf(Active()), QStringLiteral("Writeln('');"));
    QCOMPARE(Active()->Editor->CaretPos(), QPoint(9, 0));
}

void TestCodeTemplates::blankNameRefusedEmptyNameAccepted()
{
    const QList<TCodeTemplate> one = {{"ab", "first", {"a|b"}}};
    StartWithTemplates(&one);
    EnvOptForm()->InitializeOptions();
    AnswerEditDialog(QStringLiteral("   "), QStringLiteral("no name"));
    Page()->AddButton->click();
    AnswerEditDialog(QStringLiteral("named"), QStringLiteral("cancelled"), false);
    Page()->AddButton->click();
    QCOMPARE(Page()->Templates.size(), 1);
    QCOMPARE(GridColumn(0), QStringList{"ab"});

    AnswerEditDialog(QString(), QStringLiteral(" only a description "));
    Page()->EditButton->click();
    QCOMPARE(Page()->Templates.at(0), (TCodeTemplate{"", "only a description", {"a|b"}}));
    QCOMPARE(GridColumn(0), QStringList{QString()});
}

void TestCodeTemplates::deletingTheLastTemplate()
{
    const QList<TCodeTemplate> one = {{"ab", "first", {"a|b"}}};
    StartWithTemplates(&one);
    EnvOptForm()->InitializeOptions();
    QTest::keyClick(Page()->TemplatesGrid, Qt::Key_Delete);
    QVERIFY(Page()->Templates.isEmpty());
    QCOMPARE(Page()->TemplatesGrid->rowCount(), 1);
    QCOMPARE(GridColumn(0), QStringList{QString()});
    QVERIFY(!Page()->EditButton->isEnabled());
    QCOMPARE(Page()->CurrentTemplate, -1);
    QVERIFY(Page()->CodeBox->Utf8Text().isEmpty());
    QVERIFY(Page()->CodeBox->ReadOnly());
    Page()->DeleteButton->click();
    // OK stores no code and writes an empty collection, which leaves the
    // editors' templates as they were.
    EnvOptForm()->OkButton->click();
    QCOMPARE(FileTemplates(TemplatesFile()), QList<TCodeTemplate>{});
    QCOMPARE(Contents(TemplatesFile()), WriteTemplatesStream({}));
    QCOMPARE(Active()->Editor->CodeTemplates, one);
}

void TestCodeTemplates::cancelReloadsTheFile()
{
    const QList<TCodeTemplate> one = {{"ab", "first", {"a|b"}}};
    StartWithTemplates(&one);
    EnvOptForm()->InitializeOptions();
    Page()->DeleteButton->click();
    EnvOptForm()->CanselButton->click();
    QCOMPARE(Page()->Templates, one);
    QCOMPARE(GridColumn(0), QStringList{"ab"});
    QCOMPARE(FileTemplates(TemplatesFile()), one);
}

void TestCodeTemplates::emptyCollectionKeepsTheLists()
{
    const QList<TCodeTemplate> none;
    StartWithTemplates(&none);
    QCOMPARE(Active()->Editor->CodeTemplates, BuiltinCodeTemplates());
    EnvOptForm()->InitializeOptions();
    QVERIFY(Page()->Templates.isEmpty());
    QVERIFY(Messages.isEmpty());
}

void TestCodeTemplates::badFileIsReportedAndKept()
{
    const QByteArray bad = "TPF0\x0BTPersHolder\x00\x01P\x0E\x01\x04Name\x06\x09truncated";
    MakeFile(QStringLiteral("BIN/orxpl.tci"), bad);
    StartWithTemplates(nullptr);
    // The new window reports it once, keeps its templates and expands them.
    QCOMPARE(MessageTexts(), QStringList{"Error reading file " + TemplatesFile() + ". Stream read error"});
    QCOMPARE(Messages.first().Kind, TMsgKind::Error);
    QCOMPARE(Active()->Editor->CodeTemplates, BuiltinCodeTemplates());
    Action("New1")->trigger();
    QCOMPARE(Messages.size(), 1);

    // The dialog reports it too, once, when the user first opens it, and its
    // list stays as it was; OK without a change leaves the file for the user
    // to mend.
    QTimer::singleShot(0, Frame, [] {
        QVERIFY(Page()->Templates.isEmpty());
        EnvOptForm()->OkButton->click();
    });
    ShowEnvironmentOptions();
    QCOMPARE(Messages.size(), 2);
    QCOMPARE(Contents(TemplatesFile()), bad);
    // A change made after the report is the user's choice to replace it;
    // the damaged file is kept beside, and the user told where.
    EnvOptForm()->InitializeOptions();
    AnswerEditDialog(QStringLiteral("new"), QString());
    Page()->AddButton->click();
    EnvOptForm()->OkButton->click();
    QCOMPARE(FileTemplates(TemplatesFile()), (QList<TCodeTemplate>{{"new", "", {}}}));
    QCOMPARE(Contents(TemplatesFile() + ".damaged"), bad);
    QCOMPARE(MessageTexts().last(), "The damaged templates file was kept as " + TemplatesFile() + ".damaged.");
}

void TestCodeTemplates::intactTemplatesOfADamagedFileKept()
{
    // The second template is cut short; the first is whole.
    const QList<TCodeTemplate> two = {{"ab", "first", {"a|b"}}, {"cd", "second", {"c", "d"}}};
    const QByteArray whole = WriteTemplatesStream(two);
    const QByteArray cut = whole.left(whole.size() - 8);
    MakeFile(QStringLiteral("BIN/orxpl.tci.damaged"), "an earlier one");
    MakeFile(QStringLiteral("BIN/orxpl.tci"), cut);
    StartWithTemplates(nullptr);
    Messages.clear();
    EnvOptForm()->InitializeOptions();
    QCOMPARE(Page()->Templates, two.mid(0, 1));
    QCOMPARE(GridColumn(0), QStringList{"ab"});
    QVERIFY2(MessageTexts().last().contains("The 1 templates read before the damage are shown."),
             qPrintable(MessageTexts().last()));

    AnswerEditDialog(QStringLiteral("new"), QString());
    Page()->AddButton->click();
    EnvOptForm()->OkButton->click();
    QCOMPARE(FileTemplates(TemplatesFile()), (QList<TCodeTemplate>{two.first(), {"new", "", {}}}));
    // An earlier kept file is not overwritten.
    QCOMPARE(Contents(TemplatesFile() + ".damaged"), QByteArray("an earlier one"));
    QCOMPARE(Contents(TemplatesFile() + ".damaged.2"), cut);
}

QTEST_MAIN(TestCodeTemplates)
#include "tst_codetemplates_gui.moc"
