// The Environment Options dialog on the real frame: OK and Cancel with the
// colour schemes, the controls that follow each other, the options reaching
// the editor controls, the key mappings on a real editor, the settings
// after a restart, and every control bound to its setting both ways.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <Qsci/qscilexer.h>

#include "GuiFixture.h"
#include "editor/DCMemo.h"
#include "editor/KeyMappings.h"
#include "editor/MDIEdit.h"
#include "options/ColorBox.h"
#include "settings/ColorSchemes.h"
#include "options/EnvOpts.h"
#include "settings/EnvironmentSettings.h"
#include "settings/SettingRows.h"
#include "shell/MDIFrame.h"

// Registers the key list type so QTest::addColumn and QFETCH can carry a sequence of key presses
// in the keyMappings data table.
Q_DECLARE_METATYPE(QList<QKeyCombination>)

class TestEnvOpts : public TGuiTest {
    Q_OBJECT

    static void ChooseScheme(int index)
    {
        EnvOptForm()->SpeedColorBox->setCurrentIndex(index);
        // setCurrentIndex alone emits only currentIndexChanged, and Qt sends activated only for a
        // user's pick, so it is emitted by hand to run whatever reacts to a real choice of scheme.
        emit EnvOptForm()->SpeedColorBox->activated(index);
    }
    static long StyleFore(TDCMemo* editor, int style)
    {
        // Scintilla returns colours as 0xBBGGRR numbers, so 0xFF0000 here is blue and 0x0000FF is
        // red.
        return editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
    }
    static long StyleBack(TDCMemo* editor, int style)
    {
        return editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style);
    }
    // Types "text" into a numeric box as the user would and confirms it.
    static void TypeInto(QSpinBox* box, const QString& text)
    {
        box->setFocus();
        // Selecting first makes the typed text replace the whole value instead of being inserted
        // into it.
        box->selectAll();
        QTest::keyClicks(box, text);
        // Return commits the typed text, so the box's range check and fix-up run as they would for
        // a user.
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Restart()
    {
        Frame->close();
        // Flush lets the pending close and deletion finish; Frame must then read null, so the old
        // frame is gone before Start builds a new one from the stored settings.
        Flush();
        QVERIFY(!Frame);
        Start();
    }

private slots:
    void twilightCancelThenOk();
    void schemeColoursReachTheEditor_data();
    void schemeColoursReachTheEditor();
    void closeButtonActsAsCancel();
    void lineElementsHaveNoStyle();
    void macAndUnixExcludeEachOther();
    void widthBoxesFallBackToTheSetting();
    void tabStopsResetOnTheFirstEditor();
    void monoFontList();
    void okWithNoWindow();
    void extensionListsKept();
    void menuOpensTheDialog();
    void optionsReachTheControl();
    void urlsClickableWithCtrl();
    void keyMappings_data();
    void keyMappings();
    void mappingsLeaveMenuKeysToTheMenus();
    void settingsAfterRestart();
    void everyControlCarriesItsSetting();
};

// Two files are opened so the check covers every editor window, not just the active one.
void TestEnvOpts::twilightCancelThenOk()
{
    Start({MakeFile("a.pas"), MakeFile("b.pas")});
    QCOMPARE(WindowCount(), 2);
    // Snapshot of all colour settings, taken before the dialog can touch them, for comparison
    // after Cancel.
    const TColorBlocks before = ColorBlocksOf(EnvironmentSettings);

    // InitializeOptions loads the current settings into the controls without showing the dialog,
    // so the test drives the controls directly.
    EnvOptForm()->InitializeOptions();
    ChooseScheme(4);
    QCOMPARE(StyleBack(EnvOptForm()->SampleBox, tsWhitespace), 0x000000); // the sample shows it at once
    // Choosing a scheme already changed the settings for the sample, so Cancel must put back the
    // snapshot and leave every editor on scheme 0.
    EnvOptForm()->CanselButton->click();
    QCOMPARE(ColorBlocksOf(EnvironmentSettings), before);
    QCOMPARE(EnvironmentSettings.ColorScheme, 0);
    for (TEditForm* form : Frame->EditWindows())
        QCOMPARE(StyleFore(form->Editor, tsReservedWords), 0xFF0000); // blue

    // A second round on the same dialog shows that OK still works after a Cancel and pushes scheme
    // 4 into both editors.
    EnvOptForm()->InitializeOptions();
    ChooseScheme(4);
    EnvOptForm()->OkButton->click();
    QCOMPARE(EnvironmentSettings.ColorScheme, 4);
    for (TEditForm* form : Frame->EditWindows()) {
        QCOMPARE(StyleFore(form->Editor, tsReservedWords), 0xFFFF00); // aqua
        QCOMPARE(StyleBack(form->Editor, tsWhitespace), 0x000000);
    }
    EnvOptForm()->InitializeOptions();
    // Reloading the controls from the stored scheme number 4 must select the entry named Twilight.
    QCOMPARE(EnvOptForm()->SpeedColorBox->currentText(), "Twilight");
}

void TestEnvOpts::schemeColoursReachTheEditor_data()
{
    QTest::addColumn<int>("scheme");
    // One row per scheme, named after it, so a failure reports which scheme's colours went wrong.
    for (int i = 0; i < ColorSchemeCount; ++i)
        QTest::newRow(ColorSchemes()[size_t(i)].Name) << i;
}

void TestEnvOpts::schemeColoursReachTheEditor()
{
    QFETCH(int, scheme);
    Start({MakeFile("a.pas")});
    EnvOptForm()->InitializeOptions();
    ChooseScheme(scheme);
    EnvOptForm()->OkButton->click();
    const TColorScheme& s = ColorSchemes()[size_t(scheme)];
    TDCMemo* editor = Active()->Editor;
    for (int element = 0; element < SyntaxElementCount; ++element) {
        for (const int style : TextStylesOfElement(element)) {
            // A negative entry means that element has no text style in that slot, so there is
            // nothing to read back.
            if (style < 0)
                continue;
            QCOMPARE(StyleFore(editor, style), long(s.Foreground[size_t(element)]));
            QCOMPARE(StyleBack(editor, style), long(s.Background[size_t(element)]));
            // Only elements below FontStyleElementCount carry bold, italic and underline; each bit
            // of the scheme's style byte is compared with the lexer font of every style of the
            // element.
            if (element < FontStyleElementCount) {
                const QFont font = editor->lexer()->font(style);
                QCOMPARE(font.bold(), bool(s.Styles[size_t(element)] & fsBold));
                QCOMPARE(font.italic(), bool(s.Styles[size_t(element)] & fsItalic));
                QCOMPARE(font.underline(), bool(s.Styles[size_t(element)] & fsUnderline));
            }
        }
    }
    // Selection and search-match backgrounds are not styles, so they are checked on the memo's own
    // colour fields after conversion with ColorOfNumber.
    QCOMPARE(editor->SelBackColor, ColorOfNumber(s.Background[seSelected]));
    QCOMPARE(editor->MatchBackColor, ColorOfNumber(s.Background[seSearchMatch]));
}

void TestEnvOpts::closeButtonActsAsCancel()
{
    Start();
    const TColorBlocks before = ColorBlocksOf(EnvironmentSettings);
    // The timer fires inside the modal loop that ShowEnvironmentOptions starts, picks scheme 5 and
    // closes the window; the call returns only after that close.
    QTimer::singleShot(0, EnvOptForm(), [] {
        ChooseScheme(5);
        EnvOptForm()->close(); // the title bar's close button
    });
    ShowEnvironmentOptions();
    QVERIFY(!EnvOptForm()->isVisible());
    // Closing by the title bar must undo the scheme change just as Cancel does.
    QCOMPARE(ColorBlocksOf(EnvironmentSettings), before);
}

void TestEnvOpts::lineElementsHaveNoStyle()
{
    Start();
    EnvOptForm()->InitializeOptions();
    QVERIFY(EnvOptForm()->BoldCheckBox->isEnabled());
    QVERIFY(EnvOptForm()->BoldCheckBox->isChecked()); // Reserved Word is bold
    // Rows seSelected through seErrorLine are line elements: all three style boxes must be
    // disabled and unchecked on each of them, while the colour boxes stay usable.
    for (int element = seSelected; element <= seErrorLine; ++element) {
        EnvOptForm()->ColorListBox->setCurrentRow(element);
        for (QCheckBox* box : {EnvOptForm()->ItalicCheckBox, EnvOptForm()->BoldCheckBox, EnvOptForm()->UnderlineCheckBox}) {
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->isChecked());
        }
        QVERIFY(EnvOptForm()->ForeColorBox->isEnabled());
    }
    // The colours of a line element can still change.
    EnvOptForm()->ColorListBox->setCurrentRow(seErrorLine);
    // The entry is found by its name, so the check does not depend on the order of the colour
    // list.
    const int red = EnvOptForm()->BackColorBox->findText(QStringLiteral("Red"));
    EnvOptForm()->BackColorBox->setCurrentIndex(red);
    emit EnvOptForm()->BackColorBox->activated(red);
    // The colour is written to the settings at once, before OK, as Scintilla's 0xBBGGRR number for
    // red.
    QCOMPARE(EnvironmentSettings.EditorBackgroundColors[seErrorLine], 0x0000FFu);
    // A style box edits the element's style byte at once.
    EnvOptForm()->ColorListBox->setCurrentRow(seIdentifier);
    EnvOptForm()->UnderlineCheckBox->click();
    // The identifier had no style bits, so a single underline click leaves exactly fsUnderline.
    QCOMPARE(EnvironmentSettings.EditorFontStyles[seIdentifier], quint8(fsUnderline));
    EnvOptForm()->CanselButton->click();
    // Cancel restores the style byte that the check box changed in place.
    QCOMPARE(EnvironmentSettings.EditorFontStyles[seIdentifier], quint8(0));
}

void TestEnvOpts::macAndUnixExcludeEachOther()
{
    Start();
    EnvOptForm()->InitializeOptions();
    // Unix is checked first; checking Mac must then clear Unix, and checking Unix again must clear
    // Mac.
    EnvOptForm()->SaveAsUnixBox->click();
    EnvOptForm()->SaveAsMacBox->click();
    QVERIFY(EnvOptForm()->SaveAsMacBox->isChecked());
    QVERIFY(!EnvOptForm()->SaveAsUnixBox->isChecked());
    EnvOptForm()->SaveAsUnixBox->click();
    QVERIFY(!EnvOptForm()->SaveAsMacBox->isChecked());
    EnvOptForm()->OkButton->click();
    // OK stores only the last choice: Unix on, Mac off.
    QVERIFY(EnvironmentSettings.SaveAsUnixFile);
    QVERIFY(!EnvironmentSettings.SaveAsMacFile);
}

void TestEnvOpts::widthBoxesFallBackToTheSetting()
{
    Start();
    // The dialog is shown so that setFocus and the typed keys reach a visible spin box.
    EnvOptForm()->show();
    EnvOptForm()->InitializeOptions();
    // Set after InitializeOptions so the stored 30 differs from the 40 the box is about to hold,
    // proving which one a refused entry falls back to.
    EnvironmentSettings.GutterWidth = 30; // the stored value, not the box's last
    EnvOptForm()->GutterWidthUpDown->setValue(40);
    // "5" is refused, so the box returns to the stored 30, not its previous 40, and its inner line
    // edit named GutterWidthEdit shows the same text.
    TypeInto(EnvOptForm()->GutterWidthUpDown, QStringLiteral("5"));
    QCOMPARE(EnvOptForm()->GutterWidthUpDown->value(), 30);
    QCOMPARE(EnvOptForm()->findChild<QLineEdit*>(QStringLiteral("GutterWidthEdit"))->text(), "30");
    TypeInto(EnvOptForm()->GutterWidthUpDown, QStringLiteral("64"));
    QCOMPARE(EnvOptForm()->GutterWidthUpDown->value(), 64);
    // An accepted width reaches the sample editor at once, without OK.
    QCOMPARE(EnvOptForm()->SampleBox->GutterWidth, 64);
    // A font size outside 1 to 32 is refused; the size before stays.
    EnvOptForm()->SizeEditUpDown->setValue(12);
    TypeInto(EnvOptForm()->SizeEditUpDown, QStringLiteral("40"));
    QCOMPARE(EnvOptForm()->SizeEditUpDown->value(), 4); // the 0 of 40 is refused
    EnvOptForm()->SizeEditUpDown->setValue(12);
    TypeInto(EnvOptForm()->SizeEditUpDown, QStringLiteral("0"));
    // A lone "0" is out of range, so the 12 that was there before stays.
    QCOMPARE(EnvOptForm()->SizeEditUpDown->value(), 12);
    // The margin controls follow their box.
    EnvOptForm()->VisibleMarginBox->setChecked(true);
    // The box is checked first so that the click unchecks it and fires the toggle handlers.
    EnvOptForm()->VisibleMarginBox->click();
    QVERIFY(!EnvOptForm()->MarginWidthUpDown->isEnabled());
    QVERIFY(!EnvOptForm()->MarginColorEdit->isEnabled());
    // The gutter width is not tied to the margin box and stays enabled.
    QVERIFY(EnvOptForm()->GutterWidthUpDown->isEnabled());
    EnvOptForm()->CanselButton->click();
}

void TestEnvOpts::tabStopsResetOnTheFirstEditor()
{
    Start();
    // Stored in the wrong order: the first stop is larger than the second.
    EnvironmentSettings.TabStops1 = 17;
    EnvironmentSettings.TabStops2 = 9;
    Action("New1")->trigger();
    // The first new editor sorts the stops to 9, 17 and writes the sorted pair back into the
    // settings.
    QCOMPARE(Active()->Editor->TabStops, (QList<int>{9, 17}));
    QCOMPARE(EnvironmentSettings.TabStops1, 9);
    QCOMPARE(EnvironmentSettings.TabStops2, 17);
    // The dialog's two boxes bound each other.
    EnvOptForm()->InitializeOptions();
    // Each box bounds the other: the first may reach only 17 - 1 = 16, the second may go down only
    // to 9 + 1 = 10.
    QCOMPARE(EnvOptForm()->TabStopsEdit1->maximum(), 16);
    QCOMPARE(EnvOptForm()->TabStopsEdit2->minimum(), 10);
    EnvOptForm()->TabStopsEdit2->setValue(12);
    // Lowering the second stop to 12 lowers the first box's maximum to 12 - 1 = 11.
    QCOMPARE(EnvOptForm()->TabStopsEdit1->maximum(), 11);
}

void TestEnvOpts::monoFontList()
{
    Start();
    EnvironmentSettings.UseMonochromeFonts = false;
    EnvOptForm()->InitializeOptions();
    const int all = EnvOptForm()->FontNameDropBox->count();
    // Turning the filter on selects Courier and may only shrink the list, and every name left must
    // be fixed pitch by QFontDatabase.
    EnvOptForm()->UseMonoFontBox->click();
    QCOMPARE(EnvOptForm()->FontNameDropBox->currentText(), "Courier");
    QVERIFY(EnvOptForm()->FontNameDropBox->count() <= all);
    for (int i = 0; i < EnvOptForm()->FontNameDropBox->count(); ++i)
        QVERIFY2(QFontDatabase::isFixedPitch(EnvOptForm()->FontNameDropBox->itemText(i)),
                 qPrintable(EnvOptForm()->FontNameDropBox->itemText(i)));
    EnvOptForm()->CanselButton->click();
}

void TestEnvOpts::okWithNoWindow()
{
    Start();
    // With the last window closed, OK must still store the options even though there is no editor
    // to apply them to.
    CloseWindow(Active());
    QCOMPARE(WindowCount(), 0);
    EnvOptForm()->InitializeOptions();
    EnvOptForm()->SizeEditUpDown->setValue(14);
    EnvOptForm()->HighlightURLsBox->click();
    EnvOptForm()->OkButton->click();
    QCOMPARE(EnvironmentSettings.FontSize, 14);
    QVERIFY(EnvironmentSettings.HighlightURLs);
    Action("New1")->trigger();
    // The next new editor takes the stored font size and URL highlighting.
    QCOMPARE(Active()->Editor->MemoFont.pointSize(), 14);
    QVERIFY(Active()->Editor->HighlightUrls);
}

void TestEnvOpts::extensionListsKept()
{
    Start();
    EnvironmentSettings.CPPSyntaxExtensions = QStringLiteral("c;cc");
    EnvOptForm()->InitializeOptions();
    // Only the Pascal list is editable; the other three boxes are disabled.
    for (QLineEdit* edit : {EnvOptForm()->RcSyntaxExtEdit, EnvOptForm()->CPPSyntaxExtEdit, EnvOptForm()->HTMLSyntaxExtEdit})
        QVERIFY(!edit->isEnabled());
    QVERIFY(EnvOptForm()->PascalSyntaxExtEdit->isEnabled());
    EnvOptForm()->PascalSyntaxExtEdit->setText(QStringLiteral("pas;pp"));
    EnvOptForm()->OkButton->click();
    QCOMPARE(EnvironmentSettings.PascalSyntaxExtensions, "pas;pp");
    // The disabled lists keep their stored values through OK: the custom C++ list and the default
    // RC and HTML lists.
    QCOMPARE(EnvironmentSettings.CPPSyntaxExtensions, "c;cc");
    QCOMPARE(EnvironmentSettings.RCSyntaxExtensions, "rc");
    QCOMPARE(EnvironmentSettings.HTMLSyntaxExtensions, "htm;html");
}

void TestEnvOpts::menuOpensTheDialog()
{
    Start();
    bool shown = false;
    // The menu action opens the dialog modally, so this timer runs inside it, records whether the
    // titled dialog is visible, and then picks key mapping row 1 and clears the flat tool bar box
    // before OK.
    QTimer::singleShot(0, EnvOptForm(), [&shown] {
        shown = EnvOptForm()->isVisible() && EnvOptForm()->windowTitle() == "Environment Options";
        EnvOptForm()->KeyMappingListBox->setCurrentRow(1);
        EnvOptForm()->FlatToolBarBox->setChecked(false);
        EnvOptForm()->OkButton->click();
    });
    Action("Environment1")->trigger();
    QVERIFY(shown);
    QCOMPARE(EnvironmentSettings.KeystrokeMapping, 1);
    // Mapping number 1 names the Classic mapping, and the open editor switches to it at once.
    QCOMPARE(Active()->Editor->KeyMapping, "Classic");
    // The tool bar option is stored in the frame's own component settings, not in
    // EnvironmentSettings.
    QVERIFY(!Frame->ComponentSettings().FlatToolBar);
    // The editor's Properties item opens it too.
    shown = false;
    QTimer::singleShot(0, EnvOptForm(), [&shown] {
        shown = EnvOptForm()->isVisible();
        EnvOptForm()->CanselButton->click();
    });
    // The editor window's Properties item must open the same dialog; Cancel closes it here.
    Active()->PropertiesItem->trigger();
    QVERIFY(shown);
}

void TestEnvOpts::optionsReachTheControl()
{
    Start();
    TEnvironmentSettings& s = EnvironmentSettings;
    // All options are set before New1, so the new editor reads them at creation.
    s.LimitEOL = false;
    s.HideScrollBars = true;
    s.SpacesInTab = 4;
    s.BlockIndent = 3;
    s.SelectTextOnly = true;
    s.ShowGutter = true;
    s.GutterWidth = 40;
    s.ShowRightMargin = true;
    s.RightMarginPos = 72;
    s.RightMarginColor = 0x0000FF;
    s.KeystrokeMapping = 4;
    Action("New1")->trigger();
    TDCMemo* e = Active()->Editor;
    using B = QsciScintillaBase;
    // LimitEOL off lets the caret go past a line's end as user-accessible virtual space.
    QVERIFY(e->SendScintilla(B::SCI_GETVIRTUALSPACEOPTIONS) & B::SCVS_USERACCESSIBLE);
    QCOMPARE(e->SendScintilla(B::SCI_GETVSCROLLBAR), 0L);
    QCOMPARE(e->tabWidth(), 4);
    QCOMPARE(e->indentationWidth(), 3);
    // SelectTextOnly keeps the selection from filling past each line end.
    QCOMPARE(e->SendScintilla(B::SCI_GETSELEOLFILLED), 0L);
    // Margin 1 carries the gutter width.
    QCOMPARE(e->marginWidth(1), 40);
    QCOMPARE(e->edgeColumn(), 72);
    QCOMPARE(e->edgeColor(), QColor(Qt::red));
    QCOMPARE(e->KeyMapping, "Visual Studio");

    // Tab goes to the tab stops; Shift+Tab and Backspace take indentation back.
    Type(Active(), QStringLiteral("x"));
    QTest::keyClick(e, Qt::Key_Tab);
    // Even with 4 spaces in a tab, Tab from column 1 lands on 8 and then 16, the tab stops.
    QCOMPARE(e->CaretPos().x(), 8);
    QTest::keyClick(e, Qt::Key_Tab);
    QCOMPARE(e->CaretPos().x(), 16);
    // Smart tab: under a line with words, Tab goes to the next word above.
    e->SetUtf8Text("  begin  x := 1;\n");
    e->SetCaretPos(0, 1);
    QTest::keyClick(e, Qt::Key_Tab);
    QCOMPARE(e->CaretPos().x(), 2);
    QTest::keyClick(e, Qt::Key_Tab);
    QCOMPARE(e->CaretPos().x(), 9);

    // Without group undo every key is undone alone.
    s.GroupUndo = false;
    s.OverwriteBlocks = false;
    Action("New1")->trigger();
    e = Active()->Editor;
    Type(Active(), QStringLiteral("ab"));
    // Without grouping, one undo removes only the "b".
    e->undo();
    QCOMPARE(TextOf(Active()), "a");
    // Without overwrite blocks typing keeps the selection's text.
    e->setSelection(0, 0, 0, 1);
    Type(Active(), QStringLiteral("c"));
    QCOMPARE(TextOf(Active()), "ac");
}

void TestEnvOpts::urlsClickableWithCtrl()
{
    Start();
    EnvironmentSettings.HighlightURLs = true;
    Action("New1")->trigger();
    TDCMemo* e = Active()->Editor;
    QUrl opened;
    const auto keep = TDCMemo::UrlOpener;
    // The static opener is replaced so a click records the URL instead of opening it.
    TDCMemo::UrlOpener = [&opened](const QUrl& url) { opened = url; };
    e->SetUtf8Text("// see www.example.org for more\n");
    // Called directly so the URL marks exist before the indicator checks below.
    e->HighlightUrlsInView();
    const long pos = 10;
    QVERIFY(e->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, 21, pos));
    QVERIFY(!e->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, 21, 3L));
    // The point is moved 2 pixels right and 4 down from the character's corner so the click lands
    // inside its cell.
    const QPoint at(int(e->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0L, pos)) + 2,
                    int(e->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0L, pos)) + 4);
    QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(opened.isEmpty()); // a plain click only moves the caret
    QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    // The opener is restored before the comparison, since a failing QCOMPARE returns at once and
    // would leave the stub in place.
    TDCMemo::UrlOpener = keep;
    QCOMPARE(opened, QUrl(QStringLiteral("http://www.example.org")));
}

void TestEnvOpts::keyMappings_data()
{
    QTest::addColumn<int>("mapping");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("caret");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QPoint>("expectedCaret");
    using L = QList<QKeyCombination>;
    // Wraps a bare key with no modifier, for the second half of the two-key commands.
    const auto k = [](Qt::Key key) { return QKeyCombination(key); };
    const QString two = QStringLiteral("abc def\nsecond line");

    // Ctrl+Right from column 0 jumps to the start of "def" at column 4.
    QTest::newRow("Default word right")
        << 0 << two << QPoint(0, 0) << L{Qt::CTRL | Qt::Key_Right} << two << QPoint(4, 0);
    QTest::newRow("Default Ctrl+Backspace")
        << 0 << two << QPoint(7, 0) << L{Qt::CTRL | Qt::Key_Backspace} << "abc \nsecond line" << QPoint(4, 0);
    // Shift+End selects "def" from column 4, and Shift+Delete cuts it, leaving the caret at 4.
    QTest::newRow("Default Shift+End, Shift+Delete cuts")
        << 0 << two << QPoint(4, 0) << L{Qt::SHIFT | Qt::Key_End, Qt::SHIFT | Qt::Key_Delete}
        << "abc \nsecond line" << QPoint(4, 0);
    QTest::newRow("Default Ctrl+End")
        << 0 << two << QPoint(0, 0) << L{Qt::CTRL | Qt::Key_End} << two << QPoint(11, 1);
    // Ctrl+Q followed by a plain D moves to the line end, column 11.
    QTest::newRow("Classic Ctrl+Q D, Ctrl+Q R")
        << 1 << two << QPoint(2, 1) << L{Qt::CTRL | Qt::Key_Q, k(Qt::Key_D)} << two << QPoint(11, 1);
    // The second key of the pair may also carry Ctrl; Ctrl+Q Ctrl+R goes to the top of the text.
    QTest::newRow("Classic Ctrl+Q R")
        << 1 << two << QPoint(2, 1) << L{Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_R} << two << QPoint(0, 0);
    // Ctrl+K B marks the start at 0, three Rights and Ctrl+K K mark the end at 3, and after
    // Ctrl+End, Ctrl+K C copies "abc" there while the caret stays at 11.
    QTest::newRow("Classic block copy")
        << 1 << two << QPoint(0, 0)
        << L{Qt::CTRL | Qt::Key_K, k(Qt::Key_B), k(Qt::Key_Right), k(Qt::Key_Right), k(Qt::Key_Right),
             Qt::CTRL | Qt::Key_K, k(Qt::Key_K), Qt::CTRL | Qt::Key_End, Qt::CTRL | Qt::Key_K, k(Qt::Key_C)}
        << "abc def\nsecond lineabc" << QPoint(11, 1);
    // Ctrl+K T marks the word at the caret and Ctrl+K Y deletes the marked block, leaving " def".
    QTest::newRow("Classic block move and delete")
        << 1 << two << QPoint(0, 0)
        << L{Qt::CTRL | Qt::Key_K, k(Qt::Key_T), Qt::CTRL | Qt::Key_K, k(Qt::Key_Y)}
        << " def\nsecond line" << QPoint(0, 0);
    QTest::newRow("Brief Alt+D deletes the line")
        << 2 << two << QPoint(3, 0) << L{Qt::ALT | Qt::Key_D} << "second line" << QPoint(0, 0);
    // Alt+K deletes from column 3 to the line end, removing " def".
    QTest::newRow("Brief Alt+K to end of line")
        << 2 << two << QPoint(3, 0) << L{Qt::ALT | Qt::Key_K} << "abc\nsecond line" << QPoint(3, 0);
    QTest::newRow("Brief Alt+L, down, keypad minus cuts lines")
        << 2 << two + "\nthird" << QPoint(1, 0)
        << L{Qt::ALT | Qt::Key_L, k(Qt::Key_Down), Qt::KeypadModifier | Qt::Key_Minus}
        << "third" << QPoint(0, 0);
    // Ctrl+E goes to the line end at 7 and Ctrl+B steps back one character, to 6.
    QTest::newRow("Epsilon Ctrl+E, Ctrl+B")
        << 3 << two << QPoint(0, 0) << L{Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_B} << two << QPoint(6, 0);
    // The first Ctrl+K kills " def" from column 3, and the second kills the line end, joining the
    // two lines.
    QTest::newRow("Epsilon Ctrl+K kills to the end, then the line end")
        << 3 << two << QPoint(3, 0) << L{Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_K}
        << "abcsecond line" << QPoint(3, 0);
    QTest::newRow("Visual Studio Alt+Down moves the line")
        << 4 << two << QPoint(1, 0) << L{Qt::ALT | Qt::Key_Down} << "second line\nabc def" << QPoint(0, 1);
    QTest::newRow("Visual Studio Ctrl+L cuts the line")
        << 4 << two << QPoint(1, 1) << L{Qt::CTRL | Qt::Key_L} << "abc def\n" << QPoint(0, 1);
}

void TestEnvOpts::keyMappings()
{
    QFETCH(int, mapping);
    QFETCH(QString, text);
    QFETCH(QPoint, caret);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, expected);
    QFETCH(QPoint, expectedCaret);
    Start();
    EnvironmentSettings.KeystrokeMapping = mapping;
    // LimitEOL keeps the caret inside the text, so the expected caret positions are ordinary
    // columns.
    EnvironmentSettings.LimitEOL = true;
    Action("New1")->trigger();
    TDCMemo* e = Active()->Editor;
    e->setFocus();
    e->SetUtf8Text(text.toUtf8());
    e->SetCaretPos(caret.x(), caret.y());
    for (const QKeyCombination key : keys)
        QTest::keyClick(e, key.key(), key.keyboardModifiers());
    QCOMPARE(TextOf(Active()), expected);
    QCOMPARE(e->CaretPos(), expectedCaret);
}

void TestEnvOpts::mappingsLeaveMenuKeysToTheMenus()
{
    Start();
    // Every shortcut of the frame's and the editor window's menus as they
    // stand, so menus added later are checked too.
    QList<QKeyCombination> menuKeys;
    // Menus are collected from the running windows rather than from a fixed list.
    QList<QMenu*> menus = Frame->findChildren<QMenu*>();
    menus += Active()->findChildren<QMenu*>();
    for (QMenu* menu : menus)
        for (QAction* action : menu->actions())
            for (const QKeySequence& keys : action->shortcuts())
                if (keys.count() == 1)
                    menuKeys << keys[0];
    // Checks that the search found the menus at all, so an empty list cannot pass.
    QVERIFY(menuKeys.contains(Qt::CTRL | Qt::Key_S));
    for (const QKeyCombination key : menuKeys)
        QVERIFY2(MenuKeys().contains(key), qPrintable(QKeySequence(key).toString() + " is missing from MenuKeys"));
}

void TestEnvOpts::settingsAfterRestart()
{
    Start();
    EnvOptForm()->InitializeOptions();
    ChooseScheme(4);
    EnvOptForm()->KeyMappingListBox->setCurrentRow(2);
    EnvOptForm()->SizeEditUpDown->setValue(13);
    EnvOptForm()->SmartTabsBox->setChecked(false);
    // SetColorNumber sets the colour box directly as a 0xBBGGRR number.
    EnvOptForm()->GutterColorEdit->SetColorNumber(0x00FF00);
    EnvOptForm()->OkButton->click();
    Restart();
    Restart(); // the first start stored the revision; the second reads it all
    QCOMPARE(EnvironmentSettings.ColorScheme, 4);
    QCOMPARE(EnvironmentSettings.KeystrokeMapping, 2);
    QCOMPARE(EnvironmentSettings.FontSize, 13);
    QVERIFY(!EnvironmentSettings.SmartTabs);
    QCOMPARE(EnvironmentSettings.GutterColor, 0x00FF00u);
    EnvOptForm()->InitializeOptions();
    QCOMPARE(EnvOptForm()->SpeedColorBox->currentText(), "Twilight");
    QCOMPARE(EnvOptForm()->KeyMappingListBox->currentItem()->text(), "Brief");
    TDCMemo* e = Active()->Editor;
    QCOMPARE(e->KeyMapping, "Brief");
    QCOMPARE(StyleBack(e, tsWhitespace), 0x000000);
    QCOMPARE(e->MemoFont.pointSize(), 13);
}

void TestEnvOpts::everyControlCarriesItsSetting()
{
    Start();
    // Every setting a control shows takes another value that control can show.
    TEnvironmentSettings& s = EnvironmentSettings;
    // Rows with a control, kept so that only they are compared after OK.
    QList<const TSettingRow*> bound;
    for (const TSettingRow& row : UserSettingRows()) {
        if (!row.Control)
            continue;
        QWidget* control = EnvOptForm()->findChild<QWidget*>(QString::fromLatin1(row.Control));
        // Each control is found by its object name, which the row stores; a name with no widget
        // fails with that name.
        QVERIFY2(control, row.Control);
        bound << &row;
        std::visit([&](auto field) {
            auto& value = s.*field;
            using TValue = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<TValue, bool>) {
                // Each kind of setting gets a value the control can still show: a flipped flag, an
                // extended list, or lime for a colour.
                value = !value;
            } else if constexpr (std::is_same_v<TValue, QString>) {
                value += QStringLiteral(";x");
            } else if constexpr (std::is_same_v<TValue, quint32>) {
                value = 0x00FF00; // lime
            } else if (auto* box = qobject_cast<QSpinBox*>(control)) {
                // A spin box value steps up by one, or down by one when it already sits at the
                // maximum: 5 with maximum 10 becomes 6, and 10 becomes 9.
                value = TValue(value < box->maximum() ? value + 1 : value - 1);
            } else if (auto* list = qobject_cast<QListWidget*>(control)) {
                // List and combo settings take the last row, whose index is the count minus one.
                value = TValue(list->count() - 1);
            } else {
                value = TValue(qobject_cast<QComboBox*>(control)->count() - 1);
            }
        }, row.Field);
    }
    s.SaveAsUnixFile = false; // the two line ends exclude each other
    // A copy of the changed settings that the controls must give back.
    const TEnvironmentSettings wanted = s;

    // The controls show them; OK brings them back from the controls alone.
    EnvOptForm()->InitializeOptions();
    // Defaults are restored after the controls are loaded, so the wanted values can come back only
    // from the controls when OK is pressed.
    SetDefaultSettings();
    EnvOptForm()->OkButton->click();
    for (const TSettingRow* row : bound)
        std::visit([&](auto field) { QVERIFY2(s.*field == wanted.*field, row->Key); }, row->Field);
}

QTEST_MAIN(TestEnvOpts)
#include "tst_envopts.moc"
