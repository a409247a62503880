#pragma once
// What each compiler switch of the configuration becomes for Free Pascal.
// Each state of a switch either reaches fpc as arguments it obeys (none
// where fpc does so anyway), or, where fpc has no command-line form for it,
// becomes a warning that says so and what to write in the source instead.
// No switch is dropped without a word: the Compiler Options dialog shows the
// same reason as the tip of the switch's box.

#include <QString>
#include <QStringList>

#include "settings/CompilerConfig.h"

// fpc's arguments for one state of a switch; empty when fpc needs none or
// cannot be told. (The verbosity of "Show warnings" and the rewriting of
// "Extended warnings" are the driver's own and are not listed here.)
QStringList FpcSwitchArguments(TCompilerSwitch which, bool on);

// Why fpc does not do what one state of a switch asks, and what to do
// instead; empty when fpc obeys that state.
QString FpcSwitchShortfall(TCompilerSwitch which, bool on);

// The warning for a state fpc does not obey, naming the switch: "Complete
// Boolean eval is on, but ..."; empty when fpc obeys it.
QString FpcSwitchWarning(TCompilerSwitch which, bool on);

// The tip of the switch's box in the Compiler Options dialog: what fpc
// does not do for it; empty when fpc obeys both states.
QString FpcSwitchTip(TCompilerSwitch which);
