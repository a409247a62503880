// Help on real help files in a temporary help folder: topic search at the
// caret with its topics dialog, the fallbacks without an index, F1 in and
// out of editors, the Help menu and the dialogs' Help buttons, and the
// viewer's index, search, history and its refusal of outside pages.

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTreeWidget>

#include "GuiFixture.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/CompOpt.h"
#include "buildrun/DirDlg.h"
#include "editor/DCMemo.h"
#include "editor/MDIEdit.h"
#include "platform/HelpViewer.h"
#include "platform/ModalDialogs.h"
#include "options/EnvOpts.h"
#include "settings/EnvironmentSettings.h"
#include "shell/Help.h"
#include "shell/HelpIndexWriter.h"
#include "shell/MDIFrame.h"
#include "shell/Topics.h"

namespace {

// The main help file's manifest: a header line, then tab-separated records giving its title, the
// pages subfolder ("main", where MakeHelpFolder writes the pages), the start context, one Topic
// row per context with a number, page file and caption, Keyword rows tying index words to a
// context, and ALink rows tying associative words to a context.
const QByteArray MainManifest =
    "ORX help file 1\nTitle\tMain\nPages\tmain\nStart\tVELMOR\n"
    "Topic\tVELMOR\t1\tstart.md\tStart\n"
    "Topic\tVELMOR_SHORTCUTS\t1\tkeys.md\tShortcuts\n"
    "Topic\tVELMOR_COMP_OPT\t1\tcompopt.md\tCompiler options\n"
    "Topic\tVELMOR_DIRS\t1\tdirs.md\tDirectories\n"
    "Topic\tVELMOR_EDITOR\t1\teditor.md\tEditor page\n"
    "Topic\tORX_CORP\t1\tcorp.md\tCorp\n"
    "Topic\tTWICE_MAIN\t2\ttwice.md\tTwice in main\n"
    "Keyword\tVELMOR_SHORTCUTS\tShortcuts\nKeyword\tVELMOR_SHORTCUTS\tShift key\n"
    "Keyword\tTWICE_MAIN\tTwice\nALink\tTWICE_MAIN\tlinked\n";
// The second help file keeps HTML pages under "ref". Its ONCE_REF has the same ALink word "linked"
// as TWICE_MAIN in the main file, so a search for "linked" shows which file was chosen.
const QByteArray RefManifest =
    "ORX help file 1\nTitle\tReference\nPages\tref\nStart\tFPREF\n"
    "Topic\tFPREF\t1\tstart.html\tReference start\n"
    "Topic\tTWICE_REF\t1\ttwice.html\tTwice in ref\n"
    "Topic\tONCE_REF\t1\tonce.html\tOnce in ref\n"
    "ALink\tONCE_REF\tlinked\n";

} // namespace

// Every test builds its help folder under the test's Root, starts the frame with the help settings
// pointing at it, and checks which file and context the shared help viewer ends up showing.
class TstHelp : public TGuiTest {
    Q_OBJECT
private slots:
    void topicsDialogChoosesAmongFiles();
    void escapeOpensNothing();
    void oneTopicOrNoneOpensWithoutDialog_data();
    void oneTopicOrNoneOpensWithoutDialog();
    void noIndexFileLooksUpAssociativeKeywords();
    void f1InAndOutOfEditors();
    void helpMenuAndHelpButtons();
    void missingHelpFileSaysSo();
    void viewerIndexSearchAndHistory();
    void shortcutsTopicListsEveryMenuKey();

private:
    // A help folder with two help files and an index; then the program.
    void MakeHelpFolder();
    // Rebuilds the help folder only when needed, so a test that built it and then removed a file
    // keeps the changed folder.
    void StartWithHelp();
    TEditForm* EditorWithWordAtCaret(const QString& word);
    THelpViewer* Viewer() const { return THelpViewer::Current(); }
    // Absolute path of the HELP folder. It stays empty until MakeHelpFolder runs, and
    // StartWithHelp rebuilds the folder when the path is empty or lies outside the current Root.
    QString HelpDir;
    // Counts how often a test's dialog answerer ran. MakeHelpFolder sets it back to zero.
    int DialogRuns = 0;
};

void TstHelp::MakeHelpFolder()
{
    HelpDir = PathOf(QStringLiteral("HELP"));
    MakeFile(QStringLiteral("HELP/orxhelp.hlp"), MainManifest);
    for (const char* page : {"start", "keys", "compopt", "dirs", "editor", "corp", "twice"})
        MakeFile(QStringLiteral("HELP/main/%1.md").arg(QLatin1String(page)), QByteArray("# Page ") + page + "\n");
    MakeFile(QStringLiteral("HELP/fpref.hlp"), RefManifest);
    for (const char* page : {"start", "twice", "once"})
        MakeFile(QStringLiteral("HELP/ref/%1.html").arg(QLatin1String(page)), QByteArray("<h1>Ref ") + page + "</h1>");
    QByteArray index;
    QString error;
    // The index lists both help files, and each entry names its file by its place in that list (0
    // for orxhelp.hlp, 1 for fpref.hlp). "Twice" and "Twice procedure" both begin with "Twice", so
    // a search for "twice" finds two topics in two files, while "Once function" finds one.
    const bool written = WriteHelpIndexBytes({QStringLiteral("orxhelp.hlp"), QStringLiteral("fpref.hlp")},
                                {{"Twice", "TWICE_MAIN", "Twice in main", 0},
                                 {"Twice procedure", "TWICE_REF", "Twice in ref", 1},
                                 {"Once function", "ONCE_REF", "Once in ref", 1}},
                                &index, &error);
    QVERIFY2(written, qPrintable(error));
    MakeFile(QStringLiteral("HELP/orxpl.hdx"), index);
    DialogRuns = 0;
}

void TstHelp::StartWithHelp()
{
    if (HelpDir.isEmpty() || !HelpDir.startsWith(Root))
        MakeHelpFolder();
    Start();
    // The settings are set after Start, since the help commands read them only once a command
    // runs.
    EnvironmentSettings.RootDir = Root;
    EnvironmentSettings.HelpSubdir = QStringLiteral("/HELP/");
}

TEditForm* TstHelp::EditorWithWordAtCaret(const QString& word)
{
    TEditForm* form = Active();
    form->Editor->SetUtf8Text(QStringLiteral("begin\n  %1(x);\nend.\n").arg(word).toUtf8());
    form->Editor->SetCaretPos(4, 1);
    return form;
}

void TstHelp::topicsDialogChoosesAmongFiles()
{
    StartWithHelp();
    TEditForm* form = EditorWithWordAtCaret(QStringLiteral("twice"));
    QStringList rows;
    // The answerer stands in for the modal run of the Topics dialog and records each row's
    // caption.
    ModalDialogs::SetAnswerer([&](QDialog* dialog) {
        ++DialogRuns;
        auto* topics = qobject_cast<TTopicsForm*>(dialog);
        for (int row = 0; row < topics->TopicsGrid->rowCount(); ++row)
            rows << topics->TopicsGrid->item(row, 0)->text();
        // Row 1 is "Twice in ref", so the viewer must open fpref.hlp at TWICE_REF.
        topics->TopicsGrid->setCurrentCell(1, 0);
        // Enter chooses the row even with the focus on Close.
        QTest::keyClick(topics->CloseButton, Qt::Key_Return);
        return topics->result();
    });
    form->TopicSearch1->trigger();
    // Cleared so that later dialogs run in the usual way.
    ModalDialogs::SetAnswerer(nullptr);
    QCOMPARE(DialogRuns, 1);
    QCOMPARE(rows, (QStringList{"Twice in main (orxhelp.hlp)", "Twice in ref (fpref.hlp)"}));
    QVERIFY(Viewer());
    QCOMPARE(Viewer()->HelpFilePath(), HelpDir + QStringLiteral("/fpref.hlp"));
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("TWICE_REF"));
    QVERIFY(Viewer()->Browser->toPlainText().contains(QStringLiteral("Ref twice")));

    // Contents goes back to the main file and its Start context, even though the viewer last
    // showed the reference file.
    Action("ContentsItem")->trigger();
    QCOMPARE(Viewer()->HelpFilePath(), HelpDir + QStringLiteral("/orxhelp.hlp"));
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("VELMOR"));
}

void TstHelp::escapeOpensNothing()
{
    StartWithHelp();
    TEditForm* form = EditorWithWordAtCaret(QStringLiteral("TWICE"));
    ModalDialogs::SetAnswerer([&](QDialog* dialog) {
        ++DialogRuns;
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    form->TopicSearch1->trigger();
    ModalDialogs::SetAnswerer(nullptr);
    QCOMPARE(DialogRuns, 1);
    // Escape rejects the dialog: no topic is chosen (-1) and no viewer is created.
    QCOMPARE(Help::TopicsForm()->SelectedTopic, -1);
    QVERIFY(!Viewer());
}

void TstHelp::oneTopicOrNoneOpensWithoutDialog_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("context");
    // "Once" matches only the index entry "Once function", so its topic opens directly. A word
    // with no index entry, or no word at all, falls back to the main file's VELMOR_SHORTCUTS.
    QTest::newRow("one topic") << "Once" << "fpref.hlp" << "ONCE_REF";
    QTest::newRow("no topic") << "nothing" << "orxhelp.hlp" << "VELMOR_SHORTCUTS";
    QTest::newRow("no word") << "" << "orxhelp.hlp" << "VELMOR_SHORTCUTS";
    // "Shift key" is found by its first word only.
    QTest::newRow("keyword's second word") << "key" << "orxhelp.hlp" << "VELMOR_SHORTCUTS";
}

void TstHelp::oneTopicOrNoneOpensWithoutDialog()
{
    QFETCH(QString, word);
    QFETCH(QString, file);
    QFETCH(QString, context);
    StartWithHelp();
    TEditForm* form = EditorWithWordAtCaret(word);
    ModalDialogs::SetAnswerer([&](QDialog* dialog) {
        ++DialogRuns;
        // The sum is always Rejected. The test expects the dialog never to be shown, so DialogRuns
        // must stay 0.
        return int(QDialog::Rejected) + 0 * dialog->result();
    });
    form->TopicSearch1->trigger();
    ModalDialogs::SetAnswerer(nullptr);
    QCOMPARE(DialogRuns, 0);
    QCOMPARE(Viewer()->HelpFilePath(), HelpDir + QLatin1Char('/') + file);
    QCOMPARE(Viewer()->CurrentContext(), context);
    // The next command goes to the main help file again.
    QCOMPARE(Help::ApplicationHelpFile(), Help::MainHelpFile());
}

void TstHelp::noIndexFileLooksUpAssociativeKeywords()
{
    MakeHelpFolder();
    // The index is removed before StartWithHelp, which keeps this folder because HelpDir already
    // lies under Root.
    QVERIFY(QFile::remove(HelpDir + QStringLiteral("/orxpl.hdx")));
    StartWithHelp();
    struct TCase {
        const char* word;
        bool shift;
        const char* file;
        const char* context;
    };
    // With Shift the look-up uses the reference file: the ALink "linked" gives ONCE_REF, and an
    // unknown word gives that file's Start, FPREF. Without Shift it uses the main file: "linked"
    // gives TWICE_MAIN, and an unknown word gives ORX_CORP.
    for (const TCase& c : {TCase{"linked", true, "fpref.hlp", "ONCE_REF"},
                           TCase{"unknown", true, "fpref.hlp", "FPREF"},
                           TCase{"linked", false, "orxhelp.hlp", "TWICE_MAIN"},
                           TCase{"unknown", false, "orxhelp.hlp", "ORX_CORP"}}) {
        TEditForm* form = EditorWithWordAtCaret(QString::fromLatin1(c.word));
        ShiftOnlyAtLastKey = c.shift;
        form->TopicSearch1->trigger();
        QCOMPARE(Viewer()->HelpFilePath(), HelpDir + QLatin1Char('/') + QLatin1String(c.file));
        QCOMPARE(Viewer()->CurrentContext(), QLatin1String(c.context));
    }
    // This is a global flag, so it is reset to keep later tests from inheriting Shift.
    ShiftOnlyAtLastKey = false;
}

void TstHelp::f1InAndOutOfEditors()
{
    StartWithHelp();
    TEditForm* form = EditorWithWordAtCaret(QStringLiteral("once"));
    form->Editor->setFocus();
    QTest::keyClick(form->Editor, Qt::Key_F1);
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("ONCE_REF"));

    // Ctrl+F1 searches when the key is released.
    THelpViewer::Quit();
    QTest::keyRelease(form->Editor, Qt::Key_F1, Qt::ControlModifier);
    QVERIFY(Viewer());
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("ONCE_REF"));

    // Without an editor, F1 is the frame's Contents.
    THelpViewer::Quit();
    CloseWindow(form);
    QCOMPARE(WindowCount(), 0);
    Frame->activateWindow();
    // Asks again when activateWindow left another window active, so that F1 is delivered to the
    // frame itself.
    if (QApplication::activeWindow() != Frame)
        QApplication::setActiveWindow(Frame);
    QTest::keyClick(Frame, Qt::Key_F1);
    QVERIFY(Viewer());
    QCOMPARE(Viewer()->HelpFilePath(), HelpDir + QStringLiteral("/orxhelp.hlp"));
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("VELMOR"));
}

void TstHelp::helpMenuAndHelpButtons()
{
    StartWithHelp();
    Action("EditorShortcutsItem")->trigger();
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("VELMOR_SHORTCUTS"));
    Action("KeywordSearchItem")->trigger();
    // Keyword search switches the viewer's navigation tabs to the page that holds the index box.
    QCOMPARE(Viewer()->NavigationTabs->currentWidget(), Viewer()->IndexEdit->parentWidget());

    QVERIFY(CompilerOptionsForm()->HelpButton->isEnabled());
    CompilerOptionsForm()->HelpButton->click();
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("VELMOR_COMP_OPT"));
    QVERIFY(DirectoriesForm()->hELPButton->isEnabled());
    DirectoriesForm()->hELPButton->click();
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("VELMOR_DIRS"));
    // Page 1 of the environment options is tied to VELMOR_EDITOR, so the Help button must open
    // that context.
    EnvOptForm()->EnvironSheets->setCurrentIndex(1);
    EnvOptForm()->HelpBtn->click();
    QCOMPARE(Viewer()->CurrentContext(), QStringLiteral("VELMOR_EDITOR"));

    // The frame's going takes the viewer with it.
    Frame->close();
    Flush();
    QVERIFY(!Viewer());
}

void TstHelp::missingHelpFileSaysSo()
{
    MakeHelpFolder();
    QVERIFY(QFile::remove(HelpDir + QStringLiteral("/orxhelp.hlp")));
    StartWithHelp();
    Action("ContentsItem")->trigger();
    QVERIFY(Viewer());
    QVERIFY(Viewer()->Browser->toPlainText().contains(QStringLiteral("orxhelp.hlp")));
    QVERIFY(Viewer()->windowTitle().contains(QStringLiteral("not available")));
}

void TstHelp::viewerIndexSearchAndHistory()
{
    MakeFile(QStringLiteral("secret.md"), "# Secret\n");
    StartWithHelp();
    Action("ContentsItem")->trigger();
    THelpViewer* viewer = Viewer();
    QCOMPARE(viewer->ContentsTree->topLevelItemCount(), 6);

    // Type-ahead in the index, then Enter.
    QTest::keyClicks(viewer->IndexEdit, QStringLiteral("sh"));
    // "Shift key" is expected rather than "Shortcuts" because it sorts first among the keywords
    // starting with "sh". Both keywords map to VELMOR_SHORTCUTS, so Enter opens that topic.
    QCOMPARE(viewer->IndexList->currentItem()->text(), QStringLiteral("Shift key"));
    QTest::keyClick(viewer->IndexEdit, Qt::Key_Return);
    QCOMPARE(viewer->CurrentContext(), QStringLiteral("VELMOR_SHORTCUTS"));
    QCOMPARE(viewer->ContentsTree->currentItem()->text(0), QStringLiteral("Shortcuts"));

    // Full-text search over the pages.
    viewer->SearchEdit->setText(QStringLiteral("page twice"));
    viewer->Search();
    QCOMPARE(viewer->SearchResults->count(), 1);
    QCOMPARE(viewer->SearchResults->item(0)->text(), QStringLiteral("Twice in main"));

    // Back and forward walk the topics seen.
    viewer->BackAction->trigger();
    QCOMPARE(viewer->CurrentContext(), QStringLiteral("VELMOR"));
    viewer->ForwardAction->trigger();
    QCOMPARE(viewer->CurrentContext(), QStringLiteral("VELMOR_SHORTCUTS"));

    // Pages outside the help folder and other schemes are not loaded.
    QVERIFY(viewer->Browser->loadResource(QTextDocument::MarkdownResource, QUrl::fromLocalFile(PathOf("secret.md"))).isNull());
    QVERIFY(viewer->Browser->loadResource(QTextDocument::MarkdownResource,
                                          QUrl::fromLocalFile(HelpDir + QStringLiteral("/../secret.md"))).isNull());
    QVERIFY(viewer->Browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://example.com/a.png"))).isNull());
    QVERIFY(!viewer->Browser->loadResource(QTextDocument::MarkdownResource,
                                           QUrl::fromLocalFile(HelpDir + QStringLiteral("/main/keys.md"))).isNull());
}

// The shipped shortcuts topic names every key of the frame's and the
// editor's menus with the item's caption.
void TstHelp::shortcutsTopicListsEveryMenuKey()
{
    // Reads the page shipped in the source tree. The key-table placeholder must not remain in it.
    QFile page(QStringLiteral(ORX_ROOT_DIR "/HELP/orxhelp/VELMOR_SHORTCUTS.md"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY(!text.contains(QLatin1String("@KEY_MAPPINGS@")));
    Start();
    // Collects the editor's merged menus, its pop-up menu and every menu-bar menu. Submenus are
    // reached by appending their actions to the work list.
    QList<QMenu*> menus = Active()->MergedMenus();
    menus << Active()->PopupMenu1;
    for (QAction* item : Frame->menuBar()->actions())
        if (item->menu())
            menus << item->menu();
    int checked = 0;
    for (QMenu* menu : menus) {
        QList<QAction*> actions = menu->actions();
        while (!actions.isEmpty()) {
            QAction* action = actions.takeFirst();
            if (action->menu())
                actions << action->menu()->actions();
            if (action->shortcut().isEmpty())
                continue;
            // The page writes Enter where the portable key text says Return.
            QString key = action->shortcut().toString(QKeySequence::PortableText);
            key.replace(QLatin1String("Return"), QLatin1String("Enter"));
            // Accelerator marks, "..." and everything from the first quote are dropped, so
            // 'Compile "file"' is matched as "Compile".
            QString caption = action->text().remove(QLatin1Char('&'));
            caption.remove(QLatin1String("..."));
            caption = caption.section(QLatin1Char('"'), 0, 0).trimmed(); // Compile "file"
            // Needs a table row that starts with "| key |" and then names the caption later on the
            // same line, with letter case ignored.
            const QRegularExpression row(QStringLiteral("\\n\\| %1 \\| [^\\n]*%2")
                                             .arg(QRegularExpression::escape(key), QRegularExpression::escape(caption)),
                                         QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(row.match(text).hasMatch(), qPrintable(key + QLatin1Char(' ') + caption));
            ++checked;
        }
    }
    // Requires more than 30 keys, so an empty or near-empty set of menus cannot pass.
    QVERIFY(checked > 30);
}

QTEST_MAIN(TstHelp)
#include "tst_help.moc"
