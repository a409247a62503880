#pragma once
// What the editor's code insight finds, without windows: the name at the
// caret, the declarations it may mean (Find Declaration), the names
// visible at the caret (completion) and the routine call the caret is in
// (parameter hints). The file being edited is scanned from its text; the
// other files come from the declaration index.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "tools/DeclarationIndex.h"

// The identifier around a byte column of a line (touching it from either
// side): [start, end), or start == end when there is none.
std::pair<int, int> IdentifierAt(const QByteArray& line, int column);

struct TFoundDeclaration {
    QString Path;
    TDeclaration Declaration;
};

// The declarations a name at the caret's line of the current file may
// mean, best first: the routine's locals in scope, then the file's own
// declarations, then those of the units it uses (the System unit is always
// used), then any in the index. Only the best group is given; when all of
// it is in one file (overloads) only its first.
QList<TFoundDeclaration> DeclarationCandidates(const QString& name, const TIndexedFile& current, int caretLine,
                                               const TDeclarationIndex& index);

struct TCompletionItem {
    QString Name;   // as declared
    QString Kind;   // "function", "var", ...
    QString Origin; // the unit or file it comes from
};

// The names starting with prefix (any case) visible at the caret line: the
// file's own and its routine's locals, then those of its used units; each
// name once, sorted ignoring case.
QList<TCompletionItem> CompletionCandidates(const QString& prefix, const TIndexedFile& current, int caretLine,
                                            const TDeclarationIndex& index);

// The name before a "." that ends just before a word starting at
// wordStart of a line ("Shape" in "Shape.Mo"); "" when there is none.
QString ObjectBeforeDot(const QByteArray& line, int wordStart);

// The members starting with prefix (any case) of what objectName stands
// for at the caret line: of a type (TShape.), or of the type a variable,
// field or constant is declared of (Shape.), with those of its ancestors
// found in the file or the index; each name once, sorted ignoring case,
// the type that declares it as its origin.
QList<TCompletionItem> MemberCompletionCandidates(const QString& prefix, const QString& objectName,
                                                  const TIndexedFile& current, int caretLine,
                                                  const TDeclarationIndex& index);

// The call the caret is in, from the text before the caret: the routine's
// name and which parameter (from 0) the caret is at; an empty name when
// the caret is not inside a call's brackets.
struct TCallAtCaret {
    QString Name;
    int Parameter = 0;
};
TCallAtCaret CallAtCaret(const QByteArray& textBefore);

// Where the parameter of a call (from 0) stands in a routine's header:
// the declaration of its group ("const A, B: Integer"), as [start, end) in
// the header; start == end when the header has no such parameter.
std::pair<int, int> ParameterSpan(const QString& signature, int parameter);

// The routines' headers of a name visible at the caret (overloads all).
QStringList RoutineSignatures(const QString& name, const TIndexedFile& current, int caretLine,
                              const TDeclarationIndex& index);
