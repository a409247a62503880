#pragma once
// Makes the help file of the Free Pascal reference from the HTML of the
// fp-docs package: its RTL and FCL units become topics, and every constant,
// type, class, routine and variable that a unit's index pages list gets a
// keyword "Name kind" ("WriteLn procedure"), so that topic search finds it.
// The pages stay where they are; the help file names them relative to the
// documentation's root folder.

#include <QString>

#include "platform/HelpFile.h"

inline constexpr const char* FpReferenceHelpFileName = "fpref.hlp";
inline constexpr const char* FpReferencePages = "fpref";
inline constexpr const char* FpReferenceStart = "FPREF";

// Reads the package's unit lists and index pages below `docsRoot` (the
// folder holding rtl/ and fcl/). Empty topics when nothing is there.
THelpFile MakeFpReferenceHelpFile(const QString& docsRoot);
