#pragma once
// HTML highlighting. Text between tags keeps style 0 (it is the page's
// content, not code); "<name", "</name", ">" and "/>" are tags (10); the
// attributes inside a tag, their "=" and their values are parameters (11);
// "<!-- -->" comments are comments (2); character references such as
// "&amp;" and "&#169;", and a "<" or "&" that starts nothing, are
// delimiters (7). Script and style contents are not told apart from text.
// Elements over several lines fold from their start tag to their end tag,
// as do comments; void elements, "/>" and the elements whose end tag is
// often left out (p, li, td...) open none.

#include "editor/DCParser.h"

class THTMLParser : public TStringsParser {
public:
    // The states a line can end in.
    enum TState {
        hsText = 0,
        hsTag = 1,          // inside a tag, after its name
        hsComment = 2,      // "<!--" left open
        hsDoubleQuoted = 3, // a "..." attribute value left open
        hsSingleQuoted = 4, // a '...' attribute value left open
    };

    THTMLParser();

    bool Folds() const override { return true; }
    // The Context, with folding on: bits for a start tag that opened a fold
    // being read ("/>" closes the fold again), and for the contents of a
    // script or style element, where a "<" is no tag's.
    enum TContext { hcFoldingTag = 1, hcScript = 2 };
};
