#pragma once
// The fuzzing driver shared by the highlighter targets. The first input
// byte picks a start state among the ones the highlighter knows, the second
// a context (any value, as a corrupt one would be), and the rest is text
// split into lines at LF. Each line is coloured as the editor control does
// it, carrying the end state and context to the next line, and checked:
//   - every byte gets a style from 0 to 15,
//   - every end state is one the highlighter knows,
//   - a second highlighter with another history, given only the start
//     state and context, colours the line the same (a line can be
//     recoloured on its own),
//   - and so does the plain colouring through the handler table,
//   - with folding on, the styles and states are the same, the fold state
//     is the same through the handler table, and the line's lowest depth
//     lies between the top and the depths it starts and ends at.
// Each line is copied into a buffer of its exact size so that the address
// sanitizer sees any read past its end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "editor/DCParser.h"

namespace HighlighterFuzz {

template <typename TParser>
int Run(const uint8_t* data, size_t size)
{
    static TParser parser;
    static TParser other;
    static TParser folding;
    folding.SetFolding(true);
    if (size < 2)
        return 0;
    TFoldState fold;

    std::vector<int> known;
    for (int state = 0; state < TStringsParser::StateCount; ++state)
        if (parser.IsKnownState(state))
            known.push_back(state);
    Check(!known.empty() && known.front() == 0, "state 0 is known");

    int state = known[data[0] % known.size()];
    int context = int(int8_t(data[1]));
    for (size_t start = 2; start <= size;) {
        const void* lf = std::memchr(data + start, '\n', size - start);
        const size_t eol = lf ? size_t(static_cast<const uint8_t*>(lf) - data) : size;
        const int length = int(eol - start);
        const std::unique_ptr<char[]> line(new char[size_t(length)]);
        std::memcpy(line.get(), data + start, size_t(length));

        std::vector<quint8> styles(size_t(length), 0xFF);
        parser.SetContext(context);
        const int endState = parser.ColorLine(line.get(), length, state, styles.data());
        for (quint8 style : styles)
            Check(style < 16, "every byte gets a style from 0 to 15");
        Check(parser.IsKnownState(endState), "the end state is a known state");

        std::vector<quint8> again(size_t(length), 0xFF);
        other.SetContext(context);
        Check(other.ColorLine(line.get(), length, state, again.data()) == endState, "same end state on its own");
        Check(again == styles, "same styles on its own");
        Check(other.Context() == parser.Context(), "same context on its own");

        std::vector<quint8> byHandlers(size_t(length), 0xFF);
        other.SetContext(context);
        Check(other.ColorLineByHandlers(line.get(), length, state, byHandlers.data()) == endState,
              "same end state through the handler table");
        Check(byHandlers == styles, "same styles through the handler table");
        Check(other.Context() == parser.Context(), "same context through the handler table");

        if (folding.Folding()) {
            std::vector<quint8> folded(size_t(length), 0xFF);
            folding.SetContext(context);
            folding.StartFoldLine(fold);
            Check(folding.ColorLine(line.get(), length, state, folded.data()) == endState,
                  "same end state with folding");
            Check(folded == styles, "same styles with folding");
            const TFoldLine f = folding.EndFoldLine(line.get(), length, folded.data());
            Check(f.MinDepth >= 0 && f.MinDepth <= fold.Depth() && f.MinDepth <= f.End.Depth()
                      && f.End.Depth() <= TFoldState::MaxDepth,
                  "the lowest depth lies between the top and the line's depths");

            folding.SetContext(context);
            folding.StartFoldLine(fold);
            folding.ColorLineByHandlers(line.get(), length, state, folded.data());
            const TFoldLine byHandlers = folding.EndFoldLine(line.get(), length, folded.data());
            Check(byHandlers.End.Value == f.End.Value && byHandlers.MinDepth == f.MinDepth,
                  "same fold state through the handler table");
            fold = f.End;
        }

        state = endState;
        context = parser.Context();
        start = eol + 1;
    }
    return 0;
}

} // namespace HighlighterFuzz
