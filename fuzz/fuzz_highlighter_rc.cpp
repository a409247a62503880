// Fuzzes the resource-script highlighter (see HighlighterFuzz.h).
#include "HighlighterFuzz.h"
#include "editor/RCParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return HighlighterFuzz::Run<TRCParser>(data, size);
}
