#pragma once
// Which highlighter and file kind a file gets from its extension and the four
// extension lists of the settings.

#include <QString>

enum class THighlighterKind { None, Pascal, RC, CPP, HTML };

// File kinds: 0 Pascal, 1 resource script, 2 HTML, 3 any other.
enum TFileKind { fkPascal = 0, fkResource = 1, fkHTML = 2, fkOther = 3 };

struct THighlighterChoice {
    THighlighterKind Highlighter = THighlighterKind::None;
    int FileKind = fkOther;
    bool operator==(const THighlighterChoice&) const = default;
};

// On loading the lists are tried as C/C++, HTML, Pascal, RC and the last
// list holding the extension wins.
THighlighterChoice ChooseHighlighterOnLoad(const QString& fileName);
// On saving the same order is tried and the first list holding it wins.
THighlighterChoice ChooseHighlighterOnSave(const QString& fileName);

// The kind of a primary file named in the compiler options rather than open
// in a window: the lists tried as HTML, Pascal, RC, the last holding the
// extension winning.
int PrimaryFileKindOfName(const QString& fileName);
