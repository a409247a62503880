#pragma once
// Resource-script highlighting: the C-style rules with the six reserved
// words of resource scripts.

#include "editor/DCParser.h"

class TRCParser : public TStringsParser {
public:
    TRCParser();
};
