// Fuzzes the Pascal highlighter (see HighlighterFuzz.h).
#include "HighlighterFuzz.h"
#include "editor/PascalParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return HighlighterFuzz::Run<TPascalParser>(data, size);
}
