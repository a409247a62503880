#pragma once
// C and C++ highlighting: the C-style rules with case-sensitive C and C++20
// keywords, C++ numbers (binary, hex floats, digit separators, any suffix),
// string prefixes (L, u, U, u8) and single-line raw strings.

#include "editor/DCParser.h"

class TCPPParser : public TStringsParser {
public:
    TCPPParser();
};
