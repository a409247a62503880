/*
 * Installs the build commands into the workbench's command table and routes their clicks. Install
 * keeps the workbench pointer that Workbench, MainWindow, HasEditWindows and CommandStatesChanged
 * read; Uninstall clears it, and they then give null or false or do nothing. Execute, Compile,
 * Make, Build and Parameters take their look from BuildCommandLook through CommandLook. Each
 * target kind gets a checkable row that writes its choice into the configuration, and build clicks
 * go through RunBuildCommand.
 */
#include "buildrun/BuildModule.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "buildrun/BuildCaptions.h"
#include "buildrun/BuildCommands.h"
#include "buildrun/BuildSettingsDialogs.h"
#include "buildrun/PrimaryFile.h"
#include "editor/MDIEdit.h"
#include "platform/ImageIndex.h"
#include "settings/ConfigFile.h"
#include "workbench/CommandTable.h"
#include "workbench/Workbench.h"

namespace BuildModule {

namespace {

// Null before Install and after Uninstall; every accessor below checks it.
IWorkbench* InstalledWorkbench = nullptr;

// A row's state and look, both from one answer of the build rules.
TCommand Following(TCommand command, TBuildCommandId id)
{
    // Caption, hint, picture and enabled state come from one BuildCommandLook call, so they always
    // agree.
    command.Look = [id](const TCommandContext& context) { return CommandLook(id, context); };
    return command;
}

void PickTarget(int kind)
{
    TCFGInfo& config = CurrentConfig();
    // The stub follows the target and is written straight to the primary configuration file; the
    // refresh then updates the checked rows.
    config.Target = kind;
    config.Stub = DefaultStub(kind);
    WriteConfigFile(PrimaryConfigFileName(), config);
    CommandStatesChanged();
}

} // namespace

void Install(IWorkbench& workbench, TCommandTable& commands)
{
    InstalledWorkbench = &workbench;
    // A new main window starts with the primary file following the active
    // window, as its new dialog shows.
    PrimaryFileChoice() = {};
    QWidget* window = workbench.MainWindow();
    CreateBuildSettingsDialogs(window);

    using enum TBuildCommandId;
    // Wraps a plain command function as a handler that ignores the checked flag and goes through
    // RunBuildCommand.
    auto run = [](void (*command)()) { return [command](bool) { RunBuildCommand(command); }; };
    commands.Add({
        Following({.Id = "ExecutItem", .Caption = "&Execute", .Hint = "Execute",
                   .Shortcut = Qt::CTRL | Qt::Key_F8, .Image = imgExecute, .Run = run(&ExecutePrimary)}, Execute),
        Following({.Id = "CompileItem", .Caption = "&Compile", .Hint = "Compile",
                   .Shortcut = Qt::CTRL | Qt::Key_F9, .Image = imgCompile, .Run = run(&CompilePrimary)}, Compile),
        Following({.Id = "MakeItem", .Caption = "&Make", .Hint = "Make",
                   .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_F9, .Image = imgMake, .Run = run(&MakePrimary)}, Make),
        Following({.Id = "BuildItem", .Caption = "&Build", .Hint = "Build",
                   .Shortcut = Qt::ALT | Qt::Key_F9, .Image = imgBuild, .Run = run(&BuildPrimary)}, Build),
        Following({.Id = "ParametersItem", .Caption = "&Parameters...", .Run = [](bool) { ParametersItemClick(); }},
                  Parameters),
        {.Id = "Directories1", .Caption = "&Directories/Conditionals...", .Run = [](bool) { Directories1Click(); }},
        {.Id = "OutputDirectoryItem", .Caption = "&Output Directory",
         .Run = [](bool) { OutputDirectoryItemClick(); }},
        {.Id = "CompilerOptionsItem", .Caption = "&Compiler...", .Hint = "Compiler Options",
         .Image = imgCompilerOptions, .Run = [](bool) { CompilerOptionsItemClick(); }},
    });
    // Indices run from 0 to TargetKindCount-1; each row shows as checked when its index equals the
    // current configuration's Target.
    for (int kind = 0; kind < TargetKindCount; ++kind)
        commands.Add({.Id = TargetKinds[size_t(kind)].ItemName, .Caption = TargetKinds[size_t(kind)].ItemCaption,
                      .Checkable = true, .Run = [kind](bool) { PickTarget(kind); },
                      .IsChecked = [kind] { return CurrentConfig().Target == kind; }});
}

void Uninstall() { InstalledWorkbench = nullptr; }

TCommandLook CommandLook(TBuildCommandId id, const TCommandContext& context)
{
    // Only the window count comes from the context; the primary file's values are read as they are
    // now.
    const TBuildCommandLook look =
        BuildCommandLook(id, {context.WindowCount, PrimaryFileFixed(), PrimaryFileName(), PrimaryFileKind()});
    return TCommandLook{look.Caption, look.Hint, look.Image, look.Enabled};
}

IWorkbench* Workbench() { return InstalledWorkbench; }

QWidget* MainWindow() { return InstalledWorkbench ? InstalledWorkbench->MainWindow() : nullptr; }

bool HasEditWindows() { return InstalledWorkbench && !InstalledWorkbench->EditWindows().isEmpty(); }

void CommandStatesChanged()
{
    if (InstalledWorkbench)
        InstalledWorkbench->CommandStatesChanged();
}

void RunBuildCommand(void (*command)())
{
    // A click while the compiler runs is dropped, not queued.
    if (CompilerRunning() || !InstalledWorkbench)
        return;
    TEditForm* active = InstalledWorkbench->ActiveEditor();
    // With no active window, only a fixed primary file can be built.
    if (!active) {
        if (PrimaryFileFixed())
            command();
    } else {
        // An untitled window, or a primary file not yet on disk, is first saved under a name.
        if (!QFileInfo::exists(PrimaryFileName()) || active->IsUntitled)
            active->SaveAsItemClick();
        // Save As may have been cancelled.
        if (!active->IsUntitled)
            command();
    }
    // Runs after every path that reaches it, so no busy cursor outlives the command.
    RestoreNormalCursor();
}

} // namespace BuildModule
