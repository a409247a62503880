#pragma once
// The Environment Options dialog: the per-user settings on the pages
// "Preference", "Editor", "Display" and "Code Templates", a sample editor
// that previews colours and display options, OK that writes the settings and
// applies them to every open editor window, Cancel that undoes the colour
// edits. One instance, made when first needed, lives until exit.

#include <functional>
#include <memory>
#include <QDialog>
#include <QList>

#include "settings/ColorSchemes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TCodeTemplatesPage;
class TColorBox;
class TDCMemo;
class TEnvOpt;
class TPascalParser;
class TSettingControls;

// What the dialog needs of the program around it.
struct TEnvOptHost {
    // The editor controls of the open editor windows, in the frame's order.
    std::function<QList<TDCMemo*>()> EditorControls;
    std::function<bool()> FlatToolBar;
    std::function<void(bool)> SetFlatToolBar;
    // The clipboard history follows Use System Clipboard.
    std::function<void()> ApplyClipboardSetting;
    // Runs once the dialog is made (help connects its Help button).
    std::function<void(TEnvOpt*)> Made;
};

class TEnvOpt : public QDialog {
    Q_OBJECT
public:
    explicit TEnvOpt(TEnvOptHost host, QWidget* parent = nullptr);
    ~TEnvOpt() override;

    // Fills every control from the settings and takes the saved copy of the
    // colour blocks; runs on creation and on every showing.
    void InitializeOptions();
    // InitializeOptions (unless the dialog was filled a moment ago, when it
    // was made for this showing), then the dialog, modal.
    int Execute(bool fill = true);
    void UpdateSample();
    void FillFontList();
    void OkButtonClick();
    void CanselButtonClick();

    // Pages.
    QTabWidget* EnvironSheets = nullptr;
    QWidget *PreferenceTabSheet, *EditorTabSheet, *DisplayTabSheet, *CodeTemplatesSheet;
    QPushButton *OkButton, *CanselButton, *HelpBtn;

    // Page "Preference".
    QCheckBox *PrnWrapLinesBox, *PrnUseColorBox, *PrnPrintHdrBox, *PrnPrintSelBox,
        *PrnAllowSyntaxBox;
    QCheckBox *SaveAsMacBox, *SaveAsUnixBox, *AutoSaveBox, *BackupBox;
    QLineEdit *PascalSyntaxExtEdit, *RcSyntaxExtEdit, *CPPSyntaxExtEdit, *HTMLSyntaxExtEdit;
    QCheckBox *FlatToolBarBox, *HideSBarsBox, *ClearBuildReportBox;

    // Page "Editor".
    QListWidget* KeyMappingListBox = nullptr;
    QCheckBox *OverwriteBlocksBox, *LimitEOLBox, *ForceCutCopyBox, *UndoAfterSaveBox,
        *FindAtCurBox, *HighlightURLsBox, *DblClickLineBox, *AutoIndentBox, *BackUnindentsBox,
        *SmartTabsBox, *DisableDragBox, *PersistentBlocksBox, *UseSyntaxBox, *AllowOverwriteBox,
        *GroupUndoBox, *SelectTextOnlyBox, *BeyondFileEndBox, *SystemClipBoardBox;
    // Each numeric box is an edit with its up-down in one control.
    QSpinBox *HorizontalPosUpDown, *SpacesInTabsUpDown, *BlockIndentUpDown, *TabStopsEdit1,
        *TabStopsEdit2;

    // Page "Display", sub-page "General".
    QTabWidget* DisplayPages = nullptr;
    QCheckBox *VisibleMarginBox, *VisibleGutterBox, *VisibleFoldMarginBox, *UseMonoFontBox;
    QSpinBox *MarginWidthUpDown, *GutterWidthUpDown, *LeftIndentUpDown, *SizeEditUpDown;
    TColorBox *MarginColorEdit, *GutterColorEdit;
    QComboBox* FontNameDropBox = nullptr;
    QList<QWidget*> MarginControls, GutterControls;
    // Sub-page "Syntax Highlighting".
    QListWidget* ColorListBox = nullptr;
    QComboBox* SpeedColorBox = nullptr;
    TColorBox *ForeColorBox, *BackColorBox;
    QCheckBox *ItalicCheckBox, *BoldCheckBox, *UnderlineCheckBox;
    TDCMemo* SampleBox = nullptr;
    // Page "Code Templates".
    TCodeTemplatesPage* CodeTemplates = nullptr;

    // The colour blocks as they were when the controls were filled.
    TColorBlocks SavedColors;

signals:
    // The help topic of the page shown ("VELMOR", ...), for the help viewer.
    void HelpRequested(const QString& topic);

protected:
    // The title bar's close button and Escape act as Cancel.
    void reject() override;

private:
    void BuildPreferencePage();
    void BuildEditorPage();
    void BuildDisplayPage();
    void ConnectHandlers();
    int CurrentElement() const;
    void SpeedColorBoxChange(int index);
    void StyleBoxClick(quint8 bit, bool on);
    void TabStopsChange();
    void HelpBtnClick();

    TEnvOptHost host_;
    std::unique_ptr<TPascalParser> samplePascalParser_;
    // The controls of the ordinary settings, bound to their rows.
    std::unique_ptr<TSettingControls> settingControls_;
};

// Readies the one dialog of the process, owned by `parent`. The settings it
// edits live in the settings objects, so nothing needs the dialog before the
// user opens it.
void InstallEnvOpt(TEnvOptHost host, QWidget* parent);
// The dialog, made now if it was not yet (null before InstallEnvOpt and once
// the parent is gone).
TEnvOpt* EnvOptForm();
// The Options menu's Environment command and the editor's Properties.
void ShowEnvironmentOptions();
