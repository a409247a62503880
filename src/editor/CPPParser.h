#pragma once
// C and C++ highlighting: the C-style rules with case-sensitive C and C++20
// keywords, C++ numbers (binary, hex floats, digit separators, any suffix),
// string prefixes (L, u, U, u8) and single-line raw strings. Braces and
// comments over several lines fold.

#include "editor/DCParser.h"

class TCPPParser : public TStringsParser {
public:
    TCPPParser();

    bool Folds() const override { return true; }
    // The braces are read by fold handlers only while folding is on.
    void SetFolding(bool on) override;
};
