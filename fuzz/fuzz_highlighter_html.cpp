// Fuzzes the HTML highlighter (see HighlighterFuzz.h).
#include "HighlighterFuzz.h"
#include "editor/HTMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return HighlighterFuzz::Run<THTMLParser>(data, size);
}
