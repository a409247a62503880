/*
 * Maps a file name's extension to a highlighter and file kind by testing it against the settings'
 * extension lists in a fixed order; loading and saving differ only in whether the last or the
 * first matching list wins.
 */
#include "editor/HighlighterChoice.h"

#include <array>

#include "settings/EnvironmentSettings.h"
#include "platform/PathHelpers.h"

namespace {

struct TListChoice {
    const QString* List;
    THighlighterChoice Choice;
};

std::array<TListChoice, 4> ListsInOrder()
{
    const TEnvironmentSettings& s = EnvironmentSettings;
    return {{{&s.CPPSyntaxExtensions, {THighlighterKind::CPP, fkOther}},
             {&s.HTMLSyntaxExtensions, {THighlighterKind::HTML, fkHTML}},
             {&s.PascalSyntaxExtensions, {THighlighterKind::Pascal, fkPascal}},
             {&s.RCSyntaxExtensions, {THighlighterKind::RC, fkResource}}}};
}

} // namespace

THighlighterChoice ChooseHighlighterOnLoad(const QString& fileName)
{
    const QString ext = ExtensionOf(fileName);
    THighlighterChoice choice;
    // The loop never stops early, so an extension in both the HTML and Pascal lists gives Pascal
    // on loading but HTML on saving.
    for (const TListChoice& item : ListsInOrder())
        if (ExtensionInList(ext, *item.List))
            choice = item.Choice;
    return choice;
}

THighlighterChoice ChooseHighlighterOnSave(const QString& fileName)
{
    const QString ext = ExtensionOf(fileName);
    for (const TListChoice& item : ListsInOrder())
        if (ExtensionInList(ext, *item.List))
            return item.Choice;
    return {};
}

int PrimaryFileKindOfName(const QString& fileName)
{
    const QString ext = ExtensionOf(fileName);
    const TEnvironmentSettings& s = EnvironmentSettings;
    // The C/C++ list is not consulted, since its kind would be fkOther anyway.
    int kind = fkOther;
    if (ExtensionInList(ext, s.HTMLSyntaxExtensions))
        kind = fkHTML;
    if (ExtensionInList(ext, s.PascalSyntaxExtensions))
        kind = fkPascal;
    if (ExtensionInList(ext, s.RCSyntaxExtensions))
        kind = fkResource;
    return kind;
}
