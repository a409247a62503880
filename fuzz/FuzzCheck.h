#pragma once
// The fuzz targets' invariant check: a broken invariant is a finding, so it
// names itself and aborts for the fuzzer to keep the input.

#include <cstdio>
#include <cstdlib>

inline void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
