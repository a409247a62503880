/*
 * Registers the Environment command; running it opens the options dialog, and its bool argument is
 * ignored.
 */
#include "options/OptionsCommands.h"

#include "options/EnvOpts.h"
#include "workbench/CommandTable.h"

void DeclareOptionsCommands(TCommandTable& commands)
{
    commands.Add({.Id = "Environment1", .Caption = "&Environment...", .Run = [](bool) { ShowEnvironmentOptions(); }});
}
