#pragma once
// A hook for the tests of an installed program, which cannot reach its
// windows: when the environment variable ORXIDE_SCRIPTED_CLOSE is set, the
// program closes each modal dialog it shows as its Cancel or Close button
// would (the tip of the day at a first start), naming it on standard output
// as "dialog: CAPTION"; once start-up is over and the message loop runs, it
// prints "root: " and its installation root, "file: " and the file of each
// editor window, and closes its frame as the user would. Nothing else reads
// the variable; without it both calls do nothing.

class TFrameForm;

inline constexpr const char* ScriptedCloseVariable = "ORXIDE_SCRIPTED_CLOSE";

// Before start-up: starts closing modal dialogs.
void ArmScriptedClose();
// After start-up: arranges the report and the close.
void ScheduleScriptedClose(TFrameForm* frame);
