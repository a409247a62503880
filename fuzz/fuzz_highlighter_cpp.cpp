// Fuzzes the C/C++ highlighter (see HighlighterFuzz.h).
#include "HighlighterFuzz.h"
#include "editor/CPPParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return HighlighterFuzz::Run<TCPPParser>(data, size);
}
