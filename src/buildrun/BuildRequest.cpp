/*
 * Builds the TBuildRequest for one command. Two local tables pick the report verb and the switch
 * string by command. MakeBuildRequest fills the request from the primary file, the caller's
 * configuration and the environment settings, and derives the compiler's command line and the
 * executable's name from them. The configuration is normalised in place before it is copied, so
 * the caller and the request hold the same stub and output folder.
 */
#include "buildrun/BuildRequest.h"

#include "buildrun/BuildTexts.h"
#include "platform/PathHelpers.h"
#include "settings/EnvironmentSettings.h"

namespace {

// The primary file kind that IsPascal compares against.
constexpr int PascalKind = 0;

// Compile and Make have verbs of their own. Build, Execute and Debug all fall through to "Building
// ", so their header rows read as a build.
const char* VerbOf(TBuildCommand command)
{
    switch (command) {
    case TBuildCommand::Compile:
        return CompilingVerb;
    case TBuildCommand::Make:
        return MakingVerb;
    case TBuildCommand::Build:
    case TBuildCommand::Execute:
    case TBuildCommand::Debug:
        break;
    }
    return BuildingVerb;
}

// Debug appends the debug switches to Build's. For example, a BuildOpt of "-B" gives "-B -g -gl",
// because DebugBuildSwitches begins with a space.
QString SwitchesOf(TBuildCommand command, const TEnvironmentSettings& settings)
{
    switch (command) {
    case TBuildCommand::Compile:
        return settings.CompileOpt;
    case TBuildCommand::Make:
        return settings.MakeOpt;
    case TBuildCommand::Debug:
        return settings.BuildOpt + QLatin1String(DebugBuildSwitches);
    case TBuildCommand::Build:
    case TBuildCommand::Execute:
        break;
    }
    return settings.BuildOpt;
}

} // namespace

bool TBuildRequest::IsPascal() const { return PrimaryFileKind == PascalKind; }

bool TBuildRequest::RunsCompiler() const { return Command != TBuildCommand::Compile || IsPascal(); }

TCompilerContext TBuildRequest::Context() const { return {Folder, PrimaryFileName, IsPascal()}; }

TBuildRequest MakeBuildRequest(TBuildCommand command, const QString& primaryFileName, int primaryFileKind,
                               TCFGInfo& config, const TEnvironmentSettings& settings,
                               const QString& runParameters)
{
    // The caller's record is fixed first so that the copy taken below carries the same fix. An
    // empty output folder stays empty and gets no separator.
    config.Stub = StubOrDefault(config);
    if (!config.OutPath.isEmpty())
        config.OutPath = AddBackslash(config.OutPath);

    TBuildRequest request;
    request.Command = command;
    request.Verb = QString::fromLatin1(VerbOf(command));
    request.PrimaryFileName = primaryFileName;
    request.PrimaryFileKind = primaryFileKind;
    request.Folder = FolderPart(primaryFileName);
    request.Config = config;
    request.Switches = SwitchesOf(command, settings);
    // The root, BIN subfolder and compiler name are joined as they stand, with no separator added
    // here.
    request.CompilerCommand = CompilerCommandLine(settings.RootDir + settings.BinSubdir + settings.Compiler,
                                                  request.Switches, request.Config, primaryFileName);
    request.ExecutableName = ExecutableName(primaryFileName, request.Config);
    request.LauncherName = settings.RootDir + settings.BinSubdir + QLatin1String(LauncherName);
    request.RunParameters = runParameters;
    return request;
}
