/*
 * Derives what the build commands show from the primary file: its title, the captions and hints
 * that name it, and what its kind allows. BuildCommandLook joins these. It decides from a
 * TBuildState whether commands are available, picks named or plain captions to match, and gives
 * back the enabled flag, texts and picture of the requested command. Nothing is stored, so every
 * call works only from the state it is given.
 */
#include "buildrun/BuildCaptions.h"

#include "editor/HighlighterChoice.h"
#include "platform/ImageIndex.h"
#include "platform/PathHelpers.h"

QString PrimaryFileTitle(const QString& fileName)
{
    QString title = FileNamePart(fileName);
    // Both checks run in turn on the shrinking title: "a.html.pas" loses ".pas" here and then
    // ".html" below, giving "a".
    if (title.size() >= 4 && title.at(title.size() - 4) == u'.')
        title.chop(4);
    if (title.size() >= 5 && title.at(title.size() - 5) == u'.')
        title.chop(5);
    return title;
}

TBuildCaptions BuildCaptionsFor(const QString& title, int primaryFileKind)
{
    // Captions quote the title but hints do not, and only the Execute caption has an accelerator:
    // for title hello, the hint is "Execute hello" and the caption is "&Execute "hello"".
    const bool html = primaryFileKind == fkHTML;
    const QString quoted = u'"' + title + u'"';
    TBuildCaptions c;
    c.ExecuteHint = (html ? QStringLiteral("Browse ") : QStringLiteral("Execute ")) + title;
    c.ExecuteCaption = (html ? QStringLiteral("Browse ") : QStringLiteral("&Execute ")) + quoted;
    c.CompileHint = QStringLiteral("Compile ") + title;
    c.CompileCaption = QStringLiteral("Compile ") + quoted;
    c.MakeHint = QStringLiteral("Make ") + title;
    c.MakeCaption = QStringLiteral("Make ") + quoted;
    c.BuildHint = QStringLiteral("Build ") + title;
    c.BuildCaption = QStringLiteral("Build ") + quoted;
    return c;
}

TBuildCaptions PlainBuildCaptions()
{
    TBuildCaptions c;
    // Hint and caption get the same bare word, with no accelerator.
    c.ExecuteHint = c.ExecuteCaption = QStringLiteral("Execute");
    c.CompileHint = c.CompileCaption = QStringLiteral("Compile");
    c.MakeHint = c.MakeCaption = QStringLiteral("Make");
    c.BuildHint = c.BuildCaption = QStringLiteral("Build");
    return c;
}

TBuildCommandRules BuildCommandRulesFor(int primaryFileKind)
{
    // Pascal allows every command and leaves the Run button's picture (-1); HTML allows only
    // Execute, shown as Browse; any other kind allows none, yet sets the Run picture.
    switch (primaryFileKind) {
    case fkPascal: return {true, true, imgExecute, -1};
    case fkHTML: return {false, true, imgBrowse, -1};
    default: return {false, false, imgExecute, imgRun};
    }
}

TBuildCommandLook BuildCommandLook(TBuildCommandId command, const TBuildState& state)
{
    // A fixed primary file is enough even with no window open.
    const bool available = state.PrimaryFixed || state.WindowCount > 0;
    const TBuildCommandRules rules = BuildCommandRulesFor(state.PrimaryKind);
    const TBuildCaptions c = available ? BuildCaptionsFor(PrimaryFileTitle(state.PrimaryFile), state.PrimaryKind)
                                       : PlainBuildCaptions();
    // One flag serves Run, Compile, Make, Build and Parameters.
    const bool builds = available && rules.RunAndCompile;
    switch (command) {
    case TBuildCommandId::Execute: return {available && rules.Execute, c.ExecuteCaption, c.ExecuteHint, rules.ExecuteImage};
    case TBuildCommandId::Run:
        // When available, the empty hint leaves Run's own hint; when not, the plain "Run" hint is
        // set.
        return {builds, {}, available ? QString() : QString::fromLatin1(PlainRunHint), rules.RunImage};
    case TBuildCommandId::Compile: return {builds, c.CompileCaption, c.CompileHint};
    case TBuildCommandId::Make: return {builds, c.MakeCaption, c.MakeHint};
    case TBuildCommandId::Build: return {builds, c.BuildCaption, c.BuildHint};
    // Parameters only changes its enabled state: empty texts and the default -1 picture leave the
    // rest.
    case TBuildCommandId::Parameters: return {builds, {}, {}};
    }
    // Reached only by an id outside the enum; the default look is disabled.
    return {};
}
