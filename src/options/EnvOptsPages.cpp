// The controls of the Environment Options dialog, page by page, with their
// captions and ranges.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/DCMemo.h"
#include "editor/KeyMappings.h"
#include "options/ColorBox.h"
#include "options/EnvOpts.h"
#include "options/EnvOptsLimits.h"
#include "options/NumberBox.h"

namespace {

// The object name is what settings rows refer to: TSettingControls finds each control with
// findChild by that name, so a renamed box loses its binding (and trips the Q_ASSERT_X in debug
// builds).
QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The ampersand in the caption marks the label's mnemonic, and the buddy gets the focus when that
// mnemonic is pressed.
QLabel* Label(QWidget* parent, const char* caption, QWidget* buddy)
{
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// PreferenceTabSheet must already exist, because the layout is set on it. Row 0 holds the two
// group boxes side by side, row 1 the extension edits and row 2 the three loose check boxes, all
// spanning both columns. Row 3 takes the spare height.
void TEnvOpt::BuildPreferencePage()
{
    QWidget* page = PreferenceTabSheet;
    auto* layout = new QGridLayout(page);

    auto* print = new QGroupBox(QStringLiteral("Print options"), page);
    auto* printLayout = new QVBoxLayout(print);
    PrnWrapLinesBox = CheckBox(print, "PrnWrapLinesBox", "&Wrap lines");
    PrnUseColorBox = CheckBox(print, "PrnUseColorBox", "Use co&lor when printing");
    PrnPrintHdrBox = CheckBox(print, "PrnPrintHdrBox", "Print head&er");
    PrnPrintSelBox = CheckBox(print, "PrnPrintSelBox", "Print &selections");
    PrnAllowSyntaxBox = CheckBox(print, "PrnAllowSyntaxBox", "Allow syntax &highlight");
    // The list order is the top-to-bottom order in the group.
    for (QCheckBox* box : {PrnWrapLinesBox, PrnUseColorBox, PrnPrintHdrBox, PrnPrintSelBox, PrnAllowSyntaxBox})
        printLayout->addWidget(box);
    // The stretch keeps the boxes at the top, so the groups line up even though one has five boxes
    // and the other four.
    printLayout->addStretch();

    auto* files = new QGroupBox(QStringLiteral("File options"), page);
    auto* filesLayout = new QVBoxLayout(files);
    SaveAsMacBox = CheckBox(files, "SaveAsMacBox", "Save file as &Mac stylees");
    SaveAsUnixBox = CheckBox(files, "SaveAsUnixBox", "Save file as &Unix stylees");
    AutoSaveBox = CheckBox(files, "AutoSaveBox", "&Autosave mode");
    BackupBox = CheckBox(files, "BackupBox", "Create &backup file");
    for (QCheckBox* box : {SaveAsMacBox, SaveAsUnixBox, AutoSaveBox, BackupBox})
        filesLayout->addWidget(box);
    filesLayout->addStretch();

    layout->addWidget(print, 0, 0);
    layout->addWidget(files, 0, 1);

    auto* extensions = new QFormLayout;
    // Each edit is made on the page, gets its object name for binding, and goes into the form next
    // to a label that is its buddy.
    auto extensionEdit = [page, extensions](const char* name, const char* caption, bool enabled) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setEnabled(enabled);
        extensions->addRow(Label(page, caption, edit), edit);
        return edit;
    };
    PascalSyntaxExtEdit = extensionEdit("PascalSyntaxExtEdit", "&Pascal syntax extensions:", true);
    // Only the Pascal edit is made enabled; this one and the next two can't be edited by the user.
    RcSyntaxExtEdit = extensionEdit("RcSyntaxExtEdit", "&RC: syntax extensions:", false);
    CPPSyntaxExtEdit = extensionEdit("CPPSyntaxExtEdit", "C/C++ syntax extensi&ons:", false);
    HTMLSyntaxExtEdit = extensionEdit("HTMLSyntaxExtEdit", "H&TML syntax extensions:", false);
    layout->addLayout(extensions, 1, 0, 1, 2);

    auto* boxes = new QHBoxLayout;
    FlatToolBarBox = CheckBox(page, "FlatToolBarBox", "Flat toolbar");
    HideSBarsBox = CheckBox(page, "HideSBarsBox", "Hide scroll bars");
    ClearBuildReportBox = CheckBox(page, "ClearBuildReportBox", "Auto-clear build report");
    for (QCheckBox* box : {FlatToolBarBox, HideSBarsBox, ClearBuildReportBox})
        boxes->addWidget(box);
    layout->addLayout(boxes, 2, 0, 1, 2);
    // The empty row under the content takes the spare height, so the rows above keep their natural
    // size.
    layout->setRowStretch(3, 1);
}

// EditorTabSheet must already exist. The key mapping list spans rows 0–1, the option group row 2
// and the numeric boxes row 3, with row 4 taking the spare height.
void TEnvOpt::BuildEditorPage()
{
    QWidget* page = EditorTabSheet;
    auto* layout = new QGridLayout(page);

    KeyMappingListBox = new QListWidget(page);
    KeyMappingListBox->setObjectName(QStringLiteral("KeyMappingListBox"));
    KeyMappingListBox->addItems(KeyMappingNames());
    // The list is capped at one row height per mapping plus 6 pixels for the frame. For example, a
    // 16-pixel row with 5 mappings gives 86 pixels.
    KeyMappingListBox->setMaximumHeight(KeyMappingListBox->sizeHintForRow(0) * KeyMappingCount + 6);
    layout->addWidget(Label(page, "&Keystroke mapping:", KeyMappingListBox), 0, 0);
    layout->addWidget(KeyMappingListBox, 1, 0, 1, 2);

    auto* options = new QGroupBox(QStringLiteral("Editor options"), page);
    auto* grid = new QGridLayout(options);
    grid->setVerticalSpacing(1);
    // Each entry pairs the address of a member with its object name and caption, so the loop below
    // fills the members through those pointers.
    const std::pair<QCheckBox**, std::pair<const char*, const char*>> boxes[] = {
        {&OverwriteBlocksBox, {"OverwriteBlocksBox", "Over&write blocks"}},
        {&LimitEOLBox, {"LimitEOLBox", "&Limit EOL"}},
        {&ForceCutCopyBox, {"ForceCutCopyBox", "&Force Cut and Copy enabled"}},
        {&UndoAfterSaveBox, {"UndoAfterSaveBox", "Undo after sa&ve"}},
        {&FindAtCurBox, {"FindAtCurBox", "Find te&xt at cursor"}},
        {&HighlightURLsBox, {"HighlightURLsBox", "Highlight U&RLs"}},
        {&DblClickLineBox, {"DblClickLineBox", "&Double click line"}},
        {&AutoIndentBox, {"AutoIndentBox", "&Auto indent mode"}},
        {&BackUnindentsBox, {"BackUnindentsBox", "Backspace &unindents"}},
        {&SmartTabsBox, {"SmartTabsBox", "S&mart tab"}},
        {&DisableDragBox, {"DisableDragBox", "Disa&ble dragging"}},
        {&PersistentBlocksBox, {"PersistentBlocksBox", "&Persistent blocks"}},
        {&UseSyntaxBox, {"UseSyntaxBox", "Use &syntax highlight"}},
        {&AllowOverwriteBox, {"AllowOverwriteBox", "Allow overwrite &caret shape"}},
        {&GroupUndoBox, {"GroupUndoBox", "Enable &group undo"}},
        {&SelectTextOnlyBox, {"SelectTextOnlyBox", "Select text &only"}},
        {&BeyondFileEndBox, {"BeyondFileEndBox", "Cursor beyond &EOF"}},
        {&SystemClipBoardBox, {"SystemClipBoardBox", "Use system clipboard &history"}},
    };
    // The boxes fill the group column by column, nine to a column.
    constexpr int rows = 9;
    int n = 0;
    for (const auto& [field, names] : boxes) {
        *field = CheckBox(options, names.first, names.second);
        // With 18 boxes, n%9 is the row and n/9 the column. Entry 10 (DisableDragBox), for
        // example, lands at row 1, column 1.
        grid->addWidget(*field, n % rows, n / rows);
        ++n;
    }
    layout->addWidget(options, 2, 0, 1, 2);

    auto* numbers = new QGridLayout;
    // The minimum and maximum come from EditorOptionRules.h, so the box and the stored setting
    // keep to the same range.
    HorizontalPosUpDown = new TNumberBox(page, "HorizontalPosUpDown", MaxHorizontalPosMin, MaxHorizontalPosMax);
    SpacesInTabsUpDown = new TNumberBox(page, "SpacesInTabsUpDown", SpacesInTabMin, SpacesInTabMax);
    BlockIndentUpDown = new TNumberBox(page, "BlockIndentUpDown", BlockIndentMin, BlockIndentMax);
    TabStopsEdit1 = new TNumberBox(page, "TabStopsEdit1", TabStop1Min, TabStop1Max);
    TabStopsEdit2 = new TNumberBox(page, "TabStopsEdit2", TabStop2Min, TabStop2Max);
    // The tab stop boxes show no arrow buttons and look like plain edits, but they keep their
    // ranges.
    for (QSpinBox* box : {TabStopsEdit1, TabStopsEdit2})
        box->setButtonSymbols(QSpinBox::NoButtons);
    numbers->addWidget(Label(page, "Max hori&zontal pos:", HorizontalPosUpDown), 0, 0);
    numbers->addWidget(HorizontalPosUpDown, 0, 1);
    numbers->addWidget(Label(page, "Spaces &in tabs:", SpacesInTabsUpDown), 1, 0);
    numbers->addWidget(SpacesInTabsUpDown, 1, 1);
    numbers->addWidget(Label(page, "Block i&ndent:", BlockIndentUpDown), 0, 2);
    numbers->addWidget(BlockIndentUpDown, 0, 3);
    // The label's mnemonic moves the focus to the first tab stop only.
    numbers->addWidget(Label(page, "&Tab stops:", TabStopsEdit1), 1, 2);
    auto* stops = new QHBoxLayout;
    stops->addWidget(TabStopsEdit1);
    stops->addWidget(TabStopsEdit2);
    numbers->addLayout(stops, 1, 3);
    layout->addLayout(numbers, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
}

// DisplayTabSheet must already exist. The sub-page tabs sit above the sample editor, so the sample
// stays in view whichever sub-page is shown.
void TEnvOpt::BuildDisplayPage()
{
    QWidget* page = DisplayTabSheet;
    auto* layout = new QVBoxLayout(page);
    DisplayPages = new QTabWidget(page);
    DisplayPages->setObjectName(QStringLiteral("DisplayPages"));
    layout->addWidget(DisplayPages);

    // The sheet is made without a parent; addTab below gives it DisplayPages as its parent.
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("GeneralSheet"));
    auto* g = new QGridLayout(general);
    g->setVerticalSpacing(2);
    VisibleMarginBox = CheckBox(general, "VisibleMarginBox", "&Visible right margin");
    // With TFixup::Setting, text that is no valid width goes back to the stored setting rather
    // than the last value typed. Only the margin and gutter widths use it.
    MarginWidthUpDown = new TNumberBox(general, "MarginWidthUpDown", RightMarginMin, RightMarginMax,
                                       TNumberBox::TFixup::Setting);
    MarginColorEdit = new TColorBox(general);
    MarginColorEdit->setObjectName(QStringLiteral("MarginColorEdit"));
    VisibleGutterBox = CheckBox(general, "VisibleGutterBox", "Visible &gutter");
    VisibleFoldMarginBox = CheckBox(general, "VisibleFoldMarginBox", "Visible fol&d margin");
    GutterWidthUpDown = new TNumberBox(general, "GutterWidthUpDown", GutterWidthMin, GutterWidthMax,
                                       TNumberBox::TFixup::Setting);
    GutterColorEdit = new TColorBox(general);
    GutterColorEdit->setObjectName(QStringLiteral("GutterColorEdit"));
    LeftIndentUpDown = new TNumberBox(general, "LeftIndentUpDown", LeftIndentMin, LeftIndentMax);
    UseMonoFontBox = CheckBox(general, "UseMonoFontBox", "U&se mono-sized font");
    FontNameDropBox = new QComboBox(general);
    FontNameDropBox->setObjectName(QStringLiteral("FontNameDropBox"));
    // Editable with NoInsert lets the user type a font name that isn't listed without adding it to
    // the list. The typed name is what gets stored, because text settings read currentText.
    FontNameDropBox->setEditable(true);
    FontNameDropBox->setInsertPolicy(QComboBox::NoInsert);
    SizeEditUpDown = new TNumberBox(general, "SizeEditUpDown", FontSizeMin, FontSizeMax);

    QLabel* marginLabel = Label(general, "&Right margin:", MarginWidthUpDown);
    QLabel* marginColorLabel = Label(general, "Margin &color:", MarginColorEdit);
    QLabel* gutterLabel = Label(general, "Gutter &width:", GutterWidthUpDown);
    QLabel* gutterColorLabel = Label(general, "Gutter c&olor:", GutterColorEdit);
    // Each list holds the width box, the colour box and both their labels, so the dialog can treat
    // the four as one group.
    MarginControls = {MarginWidthUpDown, marginLabel, MarginColorEdit, marginColorLabel};
    GutterControls = {GutterWidthUpDown, gutterLabel, GutterColorEdit, gutterColorLabel};

    // Columns 0–1 hold the margin controls under their check box and columns 2–3 the gutter
    // controls. Row 3 and below mix the font and indent settings, and row 6 takes the spare
    // height.
    g->addWidget(VisibleMarginBox, 0, 0, 1, 2);
    g->addWidget(marginLabel, 1, 0);
    g->addWidget(MarginWidthUpDown, 1, 1);
    g->addWidget(marginColorLabel, 2, 0);
    g->addWidget(MarginColorEdit, 2, 1);
    g->addWidget(VisibleGutterBox, 0, 2, 1, 2);
    g->addWidget(gutterLabel, 1, 2);
    g->addWidget(GutterWidthUpDown, 1, 3);
    g->addWidget(gutterColorLabel, 2, 2);
    g->addWidget(GutterColorEdit, 2, 3);
    g->addWidget(Label(general, "&Left indent:", LeftIndentUpDown), 3, 0);
    g->addWidget(LeftIndentUpDown, 3, 1);
    g->addWidget(UseMonoFontBox, 3, 2, 1, 2);
    g->addWidget(Label(general, "Font &name:", FontNameDropBox), 4, 0);
    g->addWidget(FontNameDropBox, 4, 1);
    g->addWidget(Label(general, "Font si&ze:", SizeEditUpDown), 4, 2);
    g->addWidget(SizeEditUpDown, 4, 3);
    g->addWidget(VisibleFoldMarginBox, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    DisplayPages->addTab(general, QStringLiteral("General"));

    auto* syntax = new QWidget;
    syntax->setObjectName(QStringLiteral("SyntaxSheet"));
    auto* s = new QGridLayout(syntax);
    s->setVerticalSpacing(2);
    ColorListBox = new QListWidget(syntax);
    ColorListBox->setObjectName(QStringLiteral("ColorListBox"));
    // Row i of the list is caption i of SyntaxElementCaptions(), so the current row is the
    // element's index in that list.
    for (const char* caption : SyntaxElementCaptions())
        ColorListBox->addItem(QString::fromLatin1(caption));
    SpeedColorBox = new QComboBox(syntax);
    SpeedColorBox->setObjectName(QStringLiteral("SpeedColorBox"));
    // Entries follow the order of ColorSchemes(), so an entry's index is the index of its scheme.
    for (const TColorScheme& scheme : ColorSchemes())
        SpeedColorBox->addItem(QString::fromLatin1(scheme.Name));
    ForeColorBox = new TColorBox(syntax);
    ForeColorBox->setObjectName(QStringLiteral("ForeColorBox"));
    BackColorBox = new TColorBox(syntax);
    BackColorBox->setObjectName(QStringLiteral("BackColorBox"));
    ItalicCheckBox = CheckBox(syntax, "ItalicCheckBox", "&Italic");
    BoldCheckBox = CheckBox(syntax, "BoldCheckBox", "&Bold");
    UnderlineCheckBox = CheckBox(syntax, "UnderlineCheckBox", "&Underline");
    s->addWidget(Label(syntax, "E&lement", ColorListBox), 0, 0);
    // The element list spans rows 1–7 of column 0, next to the scheme, colour and style controls
    // in column 1.
    s->addWidget(ColorListBox, 1, 0, 7, 1);
    s->addWidget(Label(syntax, "Color &scheme:", SpeedColorBox), 0, 1);
    s->addWidget(SpeedColorBox, 1, 1);
    s->addWidget(Label(syntax, "&Foreground:", ForeColorBox), 2, 1);
    s->addWidget(ForeColorBox, 3, 1);
    s->addWidget(Label(syntax, "Back&ground:", BackColorBox), 4, 1);
    s->addWidget(BackColorBox, 5, 1);
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {ItalicCheckBox, BoldCheckBox, UnderlineCheckBox})
        styles->addWidget(box);
    s->addLayout(styles, 6, 1);
    DisplayPages->addTab(syntax, QStringLiteral("Syntax Highlighting"));

    // The sample is read-only and has the fixed height SampleBoxHeight (96 pixels), so the
    // sub-page tabs get all the height that varies.
    SampleBox = new TDCMemo(page);
    SampleBox->setObjectName(QStringLiteral("SampleBox"));
    SampleBox->SetReadOnly(true);
    SampleBox->setFixedHeight(SampleBoxHeight);
    layout->addWidget(SampleBox);
}
