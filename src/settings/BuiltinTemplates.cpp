/*
 * Supplies the built-in code templates as one table, built on the first call and shared by every
 * later caller through a const reference. Each entry is a name, a description and the template's
 * lines, kept in alphabetical order of name.
 */
#include "settings/BuiltinTemplates.h"

const QList<TCodeTemplate>& BuiltinCodeTemplates()
{
    // A function-local static is initialised once, on the first call, so the returned reference
    // stays valid for the whole run. An empty string in a code list stands for a blank line of the
    // template.
    static const QList<TCodeTemplate> templates = {
        {"arrayc", "array declaration (const)", {"array[0..|] of = ();"}},
        {"arrayd", "array declaration (var)", {"array[0..|] of ;"}},
        {"casee", "case statement (with else)", {"case | of", "  : ;", "  : ;", "else ;", "end;"}},
        {"cases", "case statement", {"case | of", "  : ;", "  : ;", "end;"}},
        {"forb", "for statement", {"for | :=  to  do", "begin", "", "end;"}},
        {"fors", "for (no begin/end)", {"for | :=  to  do"}},
        {"function", "function declaration", {"function |(): ;", "begin", "", "end;"}},
        {"ifb", "if statement", {"if | then", "begin", "", "end;"}},
        {"ife", "if then (no begin/end) else (no begin/end)", {"if | then", "", "else"}},
        {"ifeb", "if then else", {"if | then", "begin", "", "end", "else", "begin", "", "end"}},
        {"ifs", "if (no begin/end)", {"if | then"}},
        {"procedure", "procedure declaration", {"procedure |();", "begin", "", "end;"}},
        {"whileb", "while statement", {"while | do", "begin", "", "end;"}},
        {"whiles", "while (no begin)", {"while | do"}},
        {"withb", "with statement", {"with | do", "begin", "", "end;"}},
        {"withs", "with (no begin)", {"with | do"}},
    };
    return templates;
}
