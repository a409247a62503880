/*
 * Copies the shared environment settings into one editor control. ChangeSyntax fills each text
 * style's colours and font style from its syntax element, then sets the control's plain, selection
 * and search-match colours. ApplyOptions first keeps the settings in range, then copies the print,
 * editing, display, tab and font options, with EditorFont choosing the font. Each of the two ends
 * with ApplySettings, and ApplyOptions then loads the code templates, reporting a failure once for
 * as long as the templates file stays unchanged, across all windows.
 */
#include "editor/EditorSetup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

#include "editor/DCMemo.h"
#include "editor/KeyMappings.h"
#include "platform/MessageBoxes.h"
#include "settings/ColorSchemes.h"
#include "settings/EditorOptionRules.h"
#include "settings/EnvironmentSettings.h"
#include "settings/TemplatesStream.h"

namespace {

// Sets or clears one flag of a flag set from a bool, so each setting below maps to a single line.
template <typename Flags, typename Flag>
void SetFlag(Flags& flags, Flag flag, bool on)
{
    flags.setFlag(flag, on);
}

// The editor's templates from the templates file, when it exists. A file
// that cannot be read leaves the templates as they were and is reported once
// while it stays the same, not once for every editor window it fails on.
void LoadEditorTemplates(TDCMemo& editor)
{
    // This is static, so every editor window shares the key of the last failure reported.
    static QString reported;
    QString error;
    // Every outcome other than Failed returns here with nothing reported.
    if (LoadTemplatesFile(TemplatesFilePath(), &editor.CodeTemplates, &error) != TTemplatesLoad::Failed)
        return;
    const QFileInfo file(TemplatesFilePath());
    // The key joins the error text with the file's size and modification time. The same error on
    // the same unchanged file stays silent, while saving the file with a new time reports it
    // again.
    const QString report = error + QString::number(file.size())
                           + file.lastModified().toString(Qt::ISODateWithMs);
    if (report == reported)
        return;
    reported = report;
    MessageBoxes::ShowError(editor.window(), error);
}

} // namespace

void ChangeSyntax(TDCMemo& editor)
{
    const TEnvironmentSettings& s = EnvironmentSettings;
    for (int element = 0; element < SyntaxElementCount; ++element) {
        // Every style mapped to the element gets the element's colours; negative entries are
        // skipped.
        for (const int style : TextStylesOfElement(element)) {
            if (style < 0)
                continue;
            TTextStyle& textStyle = editor.TextStyles.at(size_t(style));
            textStyle.FontColor = s.EditorForegroundColors.at(size_t(element));
            textStyle.BackColor = s.EditorBackgroundColors.at(size_t(element));
            // Only the first FontStyleElementCount elements carry a font style. Styles of the
            // other elements keep the font style they already had.
            if (element < FontStyleElementCount)
                textStyle.FontStyle = s.EditorFontStyles.at(size_t(element));
        }
    }
    // The control's plain-text colours come from the whitespace element, and the selection and
    // search-match colours from their own elements.
    editor.FontColor = ColorOfNumber(s.EditorForegroundColors[seWhitespace]);
    editor.Color = ColorOfNumber(s.EditorBackgroundColors[seWhitespace]);
    editor.SelColor = ColorOfNumber(s.EditorForegroundColors[seSelected]);
    editor.SelBackColor = ColorOfNumber(s.EditorBackgroundColors[seSelected]);
    editor.MatchColor = ColorOfNumber(s.EditorForegroundColors[seSearchMatch]);
    editor.MatchBackColor = ColorOfNumber(s.EditorBackgroundColors[seSearchMatch]);
    // ApplySettings is called once, after every field has been set.
    editor.ApplySettings();
}

void ApplyOptions(TDCMemo& editor)
{
    TEnvironmentSettings& s = EnvironmentSettings;
    // s is a non-const reference, so the shared settings themselves are corrected before anything
    // is copied from them.
    KeepEditorSettingsInRange(s);

    SetFlag(editor.PrintOptions, poWrapLines, s.PrintWrapLines);
    SetFlag(editor.PrintOptions, poInColor, s.PrintInColor);
    SetFlag(editor.PrintOptions, poPrintHeader, s.PrintHeader);
    SetFlag(editor.PrintOptions, poPrintSel, s.PrintSelection);
    SetFlag(editor.PrintOptions, poPrintSyntax, s.PrintSyntaxHighlight);
    editor.HideScrollBars = s.HideScrollBars;
    // KeystrokeMapping is an index into the list of mapping names; value() falls back to the first
    // name when the index is outside the list.
    editor.KeyMapping = KeyMappingNames().value(s.KeystrokeMapping, KeyMappingNames().first());

    SetFlag(editor.StringsOptions, soOverwriteBlocks, s.OverwriteBlocks);
    SetFlag(editor.StringsOptions, soLimitEOL, s.LimitEOL);
    SetFlag(editor.StringsOptions, soForceCutCopy, s.ForceCutAndCopy);
    SetFlag(editor.StringsOptions, soFindTextAtCursor, s.FindAtCursor);
    SetFlag(editor.StringsOptions, soAutoIndent, s.AutoIndentMode);
    SetFlag(editor.StringsOptions, soBackUnindents, s.BackspaceUnindents);
    SetFlag(editor.StringsOptions, soSmartTab, s.SmartTabs);
    SetFlag(editor.StringsOptions, soPersistentBlocks, s.PersistentBlocks);
    SetFlag(editor.StringsOptions, soGroupUndo, s.GroupUndo);
    SetFlag(editor.StringsOptions, soBeyondFileEnd, s.CaretBeyondEF);
    editor.HighlightUrls = s.HighlightURLs;

    SetFlag(editor.Options, moDblClickLine, s.DoubleClickLine);
    SetFlag(editor.Options, moDisableDrag, s.DisableDragging);
    SetFlag(editor.Options, moColorSyntax, s.SyntaxHighlight);
    SetFlag(editor.Options, moOverwriteCaret, s.AllowOverwriteCaret);
    SetFlag(editor.Options, moSelectOnlyText, s.SelectTextOnly);
    SetFlag(editor.Options, moDrawMargin, s.ShowRightMargin);
    SetFlag(editor.Options, moDrawGutter, s.ShowGutter);
    SetFlag(editor.Options, moFoldMargin, s.ShowFoldMargin);

    editor.HorzMaxPos = s.MaxHorizontalPos;
    editor.SpacesInTab = s.SpacesInTab;
    editor.BlockIndent = s.BlockIndent;
    editor.TabStops = {s.TabStops1, s.TabStops2};
    editor.UseMonoFont = s.UseMonochromeFonts;
    editor.MarginPos = s.RightMarginPos;
    editor.GutterWidth = s.GutterWidth;
    editor.LeftIndent = s.LeftIndentSize;
    editor.MarginPen = ColorOfNumber(s.RightMarginColor);
    editor.GutterBrush = ColorOfNumber(s.GutterColor);
    // The gutter's line colour is the same as its fill colour.
    editor.GutterLineColor = editor.GutterBrush;
    editor.MemoFont = EditorFont(s.FontName, s.FontSize, s.UseMonochromeFonts);
    editor.ApplySettings();
    // Templates are loaded after ApplySettings on every call, so confirming the options reloads
    // them for each open window.
    LoadEditorTemplates(editor);
}

QFont EditorFont(const QString& name, int size, bool monoOnly)
{
    // The size is bounded to FontSizeMin..FontSizeMax, so a size above the maximum becomes
    // FontSizeMax.
    QFont font(name, qBound(FontSizeMin, size, FontSizeMax));
    // The Monospace hint steers font matching when the named face is not available.
    font.setStyleHint(QFont::Monospace);
    // QFontInfo reports the face that was actually matched. When monoOnly is set and that face is
    // proportional, the family switches to the system's fixed-pitch face and the size is kept.
    if (monoOnly && !QFontInfo(font).fixedPitch()) {
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        font.setFixedPitch(true);
    }
    return font;
}
