/*
 * Builds and runs the modal Environment Options dialog: four tab pages whose controls a
 * TSettingControls loads from and stores into EnvironmentSettings, a sample memo that UpdateSample
 * redraws from the controls, and the code templates page. Syntax colours and font styles are
 * written straight into EnvironmentSettings as the user picks them, and the SavedColors taken at
 * initialisation are restored on Cancel. OK stores the controls, passes the toolbar and clipboard
 * settings to the host, saves the templates and reapplies the settings to every editor the host
 * lists. One dialog is made on demand through InstallEnvOpt and shown by ShowEnvironmentOptions.
 */
#include "options/EnvOpts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/DCMemo.h"
#include "editor/PascalParser.h"
#include "options/CodeTemplatesPage.h"
#include "options/ColorBox.h"
#include "editor/EditorSetup.h"
#include "options/EnvOptsLimits.h"
#include "options/SettingControls.h"
#include "platform/OnDemand.h"
#include "settings/EnvironmentSettings.h"

namespace {
TOnDemand<TEnvOpt> EnvOpt;
} // namespace

// The sample parser is owned here and lent to SampleBox. The pages must be built before
// TSettingControls is made and before ConnectHandlers and InitializeOptions run, since all of
// these use their controls.
TEnvOpt::TEnvOpt(TEnvOptHost host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), samplePascalParser_(std::make_unique<TPascalParser>())
{
    setObjectName(QStringLiteral("EnvOpt"));
    setWindowTitle(QStringLiteral("Environment Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    EnvironSheets = new QTabWidget(this);
    EnvironSheets->setObjectName(QStringLiteral("EnvironSheets"));
    EnvironSheets->setDocumentMode(true);
    layout->addWidget(EnvironSheets);
    auto page = [this](const char* name, const char* caption) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(name));
        EnvironSheets->addTab(sheet, QString::fromLatin1(caption));
        return sheet;
    };
    PreferenceTabSheet = page("PreferenceTabSheet", "Preference");
    EditorTabSheet = page("EditorTabSheet", "Editor");
    DisplayTabSheet = page("DisplayTabSheet", "Display");
    CodeTemplatesSheet = page("CodeTemplatesSheet", "Code Templates");
    BuildPreferencePage();
    BuildEditorPage();
    BuildDisplayPage();
    CodeTemplates = new TCodeTemplatesPage(CodeTemplatesSheet);
    settingControls_ = std::make_unique<TSettingControls>(*this, EnvironmentSettings);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CanselButton = new QPushButton(QStringLiteral("Cancel"), this);
    CanselButton->setObjectName(QStringLiteral("CanselButton"));
    HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    for (QPushButton* button : {OkButton, CanselButton, HelpBtn})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    SampleBox->SetSyntaxParser(samplePascalParser_.get());
    ConnectHandlers();
    InitializeOptions();
    setFixedSize(sizeHint().expandedTo(QSize(EnvOptClientWidth, EnvOptClientHeight)));
}

TEnvOpt::~TEnvOpt() = default;

// Every control that changes how the sample looks is tied to UpdateSample. The colour and style
// controls write into EnvironmentSettings for the element selected in ColorListBox and recolour
// the sample.
void TEnvOpt::ConnectHandlers()
{
    connect(OkButton, &QPushButton::clicked, this, &TEnvOpt::OkButtonClick);
    connect(CanselButton, &QPushButton::clicked, this, &TEnvOpt::CanselButtonClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TEnvOpt::HelpBtnClick);

    for (QCheckBox* box : {VisibleMarginBox, VisibleGutterBox, VisibleFoldMarginBox})
        connect(box, &QCheckBox::clicked, this, &TEnvOpt::UpdateSample);
    for (TColorBox* box : {MarginColorEdit, GutterColorEdit})
        connect(box, &TColorBox::ColorPicked, this, &TEnvOpt::UpdateSample);
    for (QSpinBox* box : {LeftIndentUpDown, GutterWidthUpDown, MarginWidthUpDown, SizeEditUpDown})
        connect(box, &QSpinBox::valueChanged, this, &TEnvOpt::UpdateSample);
    connect(ColorListBox, &QListWidget::currentRowChanged, this, &TEnvOpt::UpdateSample);
    connect(FontNameDropBox, &QComboBox::currentTextChanged, this, &TEnvOpt::UpdateSample);
    // Switching the mono filter refills the font list and selects MonoFontName, whatever was
    // chosen before.
    connect(UseMonoFontBox, &QCheckBox::clicked, this, [this] {
        FillFontList();
        FontNameDropBox->setCurrentText(QString::fromLatin1(MonoFontName));
        UpdateSample();
    });
    connect(SpeedColorBox, &QComboBox::activated, this, &TEnvOpt::SpeedColorBoxChange);
    connect(ForeColorBox, &TColorBox::ColorPicked, this, [this](quint32 color) {
        EnvironmentSettings.EditorForegroundColors.at(size_t(CurrentElement())) = color;
        ChangeSyntax(*SampleBox);
    });
    connect(BackColorBox, &TColorBox::ColorPicked, this, [this](quint32 color) {
        EnvironmentSettings.EditorBackgroundColors.at(size_t(CurrentElement())) = color;
        ChangeSyntax(*SampleBox);
    });
    connect(ItalicCheckBox, &QCheckBox::clicked, this, [this](bool on) { StyleBoxClick(fsItalic, on); });
    connect(BoldCheckBox, &QCheckBox::clicked, this, [this](bool on) { StyleBoxClick(fsBold, on); });
    connect(UnderlineCheckBox, &QCheckBox::clicked, this, [this](bool on) { StyleBoxClick(fsUnderline, on); });
    // The two line-end boxes exclude each other.
    connect(SaveAsMacBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on && SaveAsUnixBox->isChecked())
            SaveAsUnixBox->setChecked(false);
    });
    connect(SaveAsUnixBox, &QCheckBox::clicked, this, [this](bool on) {
        if (on && SaveAsMacBox->isChecked())
            SaveAsMacBox->setChecked(false);
    });
    for (QSpinBox* box : {TabStopsEdit1, TabStopsEdit2})
        connect(box, &QSpinBox::valueChanged, this, &TEnvOpt::TabStopsChange);
}

// The element row is clamped into the syntax elements, so with no current row (-1) element 0 is
// used and the settings arrays are always indexed in range.
int TEnvOpt::CurrentElement() const { return qBound(0, ColorListBox->currentRow(), SyntaxElementCount - 1); }

// Puts every control back to the settings and the sample to its start; it runs in the constructor
// and before each later showing.
void TEnvOpt::InitializeOptions()
{
    {
        // The two tab stops bound each other: both take their settings
        // unbounded, then bound each other.
        const QSignalBlocker stop1(TabStopsEdit1), stop2(TabStopsEdit2);
        // Widening the ranges first keeps a loaded stop from being clamped by bounds left from the
        // last run. With signals blocked, TabStopsChange cannot run between the two loads while
        // one stop is new and the other old.
        TabStopsEdit1->setMaximum(TabStop1Max);
        TabStopsEdit2->setMinimum(TabStop2Min);
        settingControls_->Load();
    }
    TabStopsChange();
    // The two line-end boxes exclude each other; Mac comes first.
    if (SaveAsMacBox->isChecked())
        SaveAsUnixBox->setChecked(false);
    // Without a host callback, the flat toolbar box starts checked.
    FlatToolBarBox->setChecked(host_.FlatToolBar ? host_.FlatToolBar() : true);
    // The font list follows the mono-sized font box; the font's name stays.
    FillFontList();

    // The first element, the sample and the saved colours.
    ColorListBox->setCurrentRow(0);
    QStringList sample;
    for (const char* line : SampleLines)
        sample << QString::fromLatin1(line);
    SampleBox->SetUtf8Text(sample.join(QLatin1Char('\n')).toUtf8());
    // The colours as they are now, which Cancel restores after live edits.
    SavedColors = ColorBlocksOf(EnvironmentSettings);
    SampleBox->SetCaretPos(0, 0);
    ChangeSyntax(*SampleBox);
    // The code templates from their file.
    CodeTemplates->LoadTemplates();
    UpdateSample();
}

// With fill, the controls are filled again from the settings. HelpBtn is enabled only while
// something is connected to HelpRequested.
int TEnvOpt::Execute(bool fill)
{
    // Filling twice would report a damaged templates file twice.
    if (fill)
        InitializeOptions();
    HelpBtn->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&TEnvOpt::HelpRequested)));
    return exec();
}

// Lists the installed families, only fixed-pitch ones when the mono box is checked, sorted without
// regard to case and without duplicates, then reselects the previous name. Signals are blocked so
// that clearing and refilling the list does not redraw the sample with a passing font name.
void TEnvOpt::FillFontList()
{
    const QString current = FontNameDropBox->currentText();
    QSignalBlocker blocker(FontNameDropBox);
    FontNameDropBox->clear();
    QStringList faces;
    for (const QString& family : QFontDatabase::families())
        if (!UseMonoFontBox->isChecked() || QFontDatabase::isFixedPitch(family))
            faces << family;
    faces.sort(Qt::CaseInsensitive);
    faces.removeDuplicates();
    FontNameDropBox->addItems(faces);
    FontNameDropBox->setCurrentText(current);
}

// Copies the margin, gutter, font and indent controls onto the sample memo and applies them, then
// shows the selected element's styles and colours. Only elements below FontStyleElementCount have
// font styles; for the others the three style boxes are disabled and unchecked. Margin and gutter
// controls are enabled only while their area is visible.
void TEnvOpt::UpdateSample()
{
    TDCMemo& sample = *SampleBox;
    sample.Options.setFlag(moDrawMargin, VisibleMarginBox->isChecked());
    sample.Options.setFlag(moDrawGutter, VisibleGutterBox->isChecked());
    sample.Options.setFlag(moFoldMargin, VisibleFoldMarginBox->isChecked());
    sample.UseMonoFont = UseMonoFontBox->isChecked();
    sample.MemoFont = EditorFont(FontNameDropBox->currentText(), SizeEditUpDown->value(), sample.UseMonoFont);
    sample.GutterWidth = GutterWidthUpDown->value();
    sample.MarginPos = MarginWidthUpDown->value();
    sample.MarginPen = ColorOfNumber(MarginColorEdit->ColorNumber());
    sample.GutterBrush = ColorOfNumber(GutterColorEdit->ColorNumber());
    sample.GutterLineColor = sample.GutterBrush;
    sample.LeftIndent = LeftIndentUpDown->value();
    sample.ApplySettings();

    const int element = CurrentElement();
    const bool hasStyle = element < FontStyleElementCount;
    const quint8 style = hasStyle ? EnvironmentSettings.EditorFontStyles.at(size_t(element)) : 0;
    for (auto [box, bit] : {std::pair{ItalicCheckBox, fsItalic}, std::pair{BoldCheckBox, fsBold},
                            std::pair{UnderlineCheckBox, fsUnderline}}) {
        box->setEnabled(hasStyle);
        box->setChecked(hasStyle && (style & bit));
    }
    // SetColorNumber does not emit ColorPicked, so showing the element's colours never writes them
    // back.
    ForeColorBox->SetColorNumber(EnvironmentSettings.EditorForegroundColors.at(size_t(element)));
    BackColorBox->SetColorNumber(EnvironmentSettings.EditorBackgroundColors.at(size_t(element)));

    for (QWidget* control : MarginControls)
        control->setEnabled(VisibleMarginBox->isChecked());
    for (QWidget* control : GutterControls)
        control->setEnabled(VisibleGutterBox->isChecked());
}

// ApplyColorScheme rewrites the colours in EnvironmentSettings, and UpdateSample then shows the
// selected element's new colours in the colour boxes.
void TEnvOpt::SpeedColorBoxChange(int index)
{
    ApplyColorScheme(index, EnvironmentSettings);
    UpdateSample();
    ChangeSyntax(*SampleBox);
}

// Sets or clears one style bit and leaves the others; for example, with fsBold and fsItalic set,
// unticking italic leaves only fsBold. Elements without font styles are left untouched.
void TEnvOpt::StyleBoxClick(quint8 bit, bool on)
{
    const int element = CurrentElement();
    if (element >= FontStyleElementCount)
        return;
    quint8& style = EnvironmentSettings.EditorFontStyles.at(size_t(element));
    style = on ? quint8(style | bit) : quint8(style & ~bit);
    ChangeSyntax(*SampleBox);
}

// For example, with stop 2 at 8, stop 1 may go up to 7; with stop 1 at 4, stop 2 may go down to 5.
// The Min and Max constants stop either range from turning empty when the other stop sits at its
// extreme.
void TEnvOpt::TabStopsChange()
{
    // Each stop bounds the other, so the first stays below the second.
    TabStopsEdit1->setMaximum(qMax(TabStop1Min, TabStopsEdit2->value() - 1));
    TabStopsEdit2->setMinimum(qMin(TabStop2Max, TabStopsEdit1->value() + 1));
}

void TEnvOpt::OkButtonClick()
{
    // The boxes may still hold text that was never confirmed.
    for (QSpinBox* box : findChildren<QSpinBox*>())
        box->interpretText();

    // The settings are stored before the host callbacks run and before the open editors take them.
    settingControls_->Store();
    if (host_.SetFlatToolBar)
        host_.SetFlatToolBar(FlatToolBarBox->isChecked());
    if (host_.ApplyClipboardSetting)
        host_.ApplyClipboardSetting();

    // The code templates into their file.
    CodeTemplates->SaveTemplates();
    // Every open editor window takes the settings.
    if (host_.EditorControls) {
        for (TDCMemo* editor : host_.EditorControls()) {
            ChangeSyntax(*editor);
            ApplyOptions(*editor);
        }
    }
    accept();
}

// Cancel undoes the live colour edits and reloads the templates from the file, dropping the page's
// changes. The other controls were never stored, and the next showing refills them.
void TEnvOpt::CanselButtonClick()
{
    RestoreColorBlocks(SavedColors, EnvironmentSettings);
    CodeTemplates->LoadTemplates();
    QDialog::reject();
}

// Escape and the close button reach reject, so they take the same path as Cancel.
void TEnvOpt::reject() { CanselButtonClick(); }

// The current tab's index is clamped into PageHelpTopics before its topic is emitted.
void TEnvOpt::HelpBtnClick()
{
    const int page = qBound(0, EnvironSheets->currentIndex(), int(std::size(PageHelpTopics)) - 1);
    emit HelpRequested(QString::fromLatin1(PageHelpTopics[page]));
}

// Stores the owner and a factory for the dialog. Each dialog made gets a copy of the host, and the
// host's Made callback receives every new dialog.
void InstallEnvOpt(TEnvOptHost host, QWidget* parent)
{
    EnvOpt = {parent, [host = std::move(host)](QWidget* owner) {
                  auto* dialog = new TEnvOpt(host, owner);
                  if (host.Made)
                      host.Made(dialog);
                  return dialog;
              }};
}

TEnvOpt* EnvOptForm() { return EnvOpt.Get(); }

void ShowEnvironmentOptions()
{
    // madeBefore is read before EnvOptForm can make the dialog. A new dialog has already filled
    // its controls in its constructor, so only one made earlier is filled again.
    const bool madeBefore = EnvOpt.IfMade();
    if (TEnvOpt* dialog = EnvOptForm())
        dialog->Execute(madeBefore);
}
