/*
 * Sets the six resource-script keywords, then installs the shared C-style highlighting rules.
 */
#include "editor/RCParser.h"

TRCParser::TRCParser()
{
    SetKeywords({"begin", "end", "discardable", "value", "block", "language"});
    InstallCStyleRules();
}
