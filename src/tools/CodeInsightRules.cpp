/*
 * Answers the editor's code-insight questions from a file's scanned declarations and the
 * declaration index: what a name may mean, which names or members complete a prefix, which call
 * and parameter the caret is in, and that routine's headers. Lookups go in layers: locals whose
 * scope holds the caret line, the file's non-local declarations, the interface files of used units
 * gathered by UsedFiles, then anything indexed. TCompletionList keeps the first offer of each
 * spelling, so callers offer layers in priority order before sorting. Member completion resolves
 * types through TypeDeclaration, which relies on DeclarationCandidates, and walks the ancestor
 * chain.
 */
#include "tools/CodeInsightRules.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

bool IsWordByte(char c)
{
    // Only ASCII letters, digits and "_" count, so any byte of a multi-byte UTF-8 character ends a
    // word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A negative ScopeFirst marks a file-level declaration; a local's scope is the inclusive line
// range ScopeFirst..ScopeLast.
bool IsLocal(const TDeclaration& d) { return d.ScopeFirst >= 0; }
bool InScope(const TDeclaration& d, int line) { return d.ScopeFirst <= line && line <= d.ScopeLast; }
bool IsRoutine(const TDeclaration& d)
{
    using K = TDeclarationKind;
    return d.Kind == K::Procedure || d.Kind == K::Function || d.Kind == K::Constructor || d.Kind == K::Destructor
           || d.Kind == K::Operator;
}

struct TUsedFile {
    // Interface is copied from the unit family entry; the lookups read declarations only from
    // files where it is set.
    const TIndexedFile* File;
    QString Unit; // the unit it belongs to (an include file's unit)
    bool Interface;
};

// The files of the units a file uses, the System unit (always used)
// first.
QList<TUsedFile> UsedFiles(const TIndexedFile& current, const TDeclarationIndex& index)
{
    QList<TUsedFile> files;
    QSet<const TIndexedFile*> seen;
    // System and ObjPas go ahead of the uses clause, so their files come first; the seen set keeps
    // a file reached through several units once, under the first unit, and the current file is
    // left out because its declarations are scanned directly.
    QStringList units{QStringLiteral("System"), QStringLiteral("ObjPas")};
    units += current.Source.Uses;
    for (const QString& unit : units) {
        const TIndexedFile* unitFile = index.UnitFile(unit);
        for (const TFamilyFile& member : index.Family(unitFile))
            if (!seen.contains(member.File) && member.File->Path != current.Path) {
                seen.insert(member.File);
                files.append({member.File, unitFile->Source.ModuleName, member.Interface});
            }
    }
    return files;
}

QString OriginOf(const TIndexedFile& file)
{
    // A file without a module name is shown by its file name.
    return file.Source.ModuleName.isEmpty() ? QFileInfo(file.Path).fileName() : file.Source.ModuleName;
}

// Completion items as they are offered: the names that start with the
// prefix, each spelling once (the first offered wins), listed by name.
class TCompletionList {
public:
    // prefix_ is held by reference, so the prefix string must outlive the list.
    explicit TCompletionList(const QString& prefix) : prefix_(prefix) {}

    // An empty prefix accepts every name. Keys are lower-cased, so "Count" and "count" make one
    // item: the one offered first.
    void Offer(const TDeclaration& d, const QString& origin)
    {
        if (!d.Name.startsWith(prefix_, Qt::CaseInsensitive))
            return;
        const QString key = d.Name.toLower();
        if (names_.contains(key))
            return;
        names_.insert(key);
        items_.append({d.Name, DeclarationKindText(d.Kind), origin});
    }

    // Moves the items out, so it is called once, after the last Offer.
    QList<TCompletionItem> Sorted()
    {
        std::stable_sort(items_.begin(), items_.end(), [](const TCompletionItem& a, const TCompletionItem& b) {
            return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
        });
        return std::move(items_);
    }

private:
    const QString& prefix_;
    QList<TCompletionItem> items_;
    QSet<QString> names_;
};

} // namespace

std::pair<int, int> IdentifierAt(const QByteArray& line, int column)
{
    // The column is clamped, so a column past the end looks at the last word. Example: in "a :=
    // 12;", column 6 widens to [5, 7), which starts with a digit, so {6, 6} comes back; in "
    // Foo.Bar", column 5 gives [2, 5).
    column = qBound(0, column, int(line.size()));
    int start = column;
    while (start > 0 && IsWordByte(line.at(start - 1)))
        --start;
    int end = column;
    while (end < line.size() && IsWordByte(line.at(end)))
        ++end;
    if (start < end && line.at(start) >= '0' && line.at(start) <= '9')
        return {column, column}; // a number
    return {start, end};
}

QList<TFoundDeclaration> DeclarationCandidates(const QString& name, const TIndexedFile& current, int caretLine,
                                               const TDeclarationIndex& index)
{
    QList<TFoundDeclaration> locals, own, used, anywhere;
    for (const TDeclaration& d : current.Source.Declarations) {
        if (d.Name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!IsLocal(d))
            own.append({current.Path, d});
        else if (InScope(d, caretLine))
            locals.append({current.Path, d});
    }
    // Other files are searched only when the current file has no match; index hits skip the
    // current file, already scanned, and non-public or local declarations, and only interface
    // files of used units count as used.
    if (locals.isEmpty() && own.isEmpty()) {
        QSet<const TIndexedFile*> usedFiles;
        for (const TUsedFile& used : UsedFiles(current, index))
            if (used.Interface)
                usedFiles.insert(used.File);
        for (const TDeclarationRef& ref : index.Find(name)) {
            if (ref.File->Path == current.Path || !ref.Declaration->Public || IsLocal(*ref.Declaration))
                continue;
            (usedFiles.contains(ref.File) ? used : anywhere).append({ref.File->Path, *ref.Declaration});
        }
    }
    // Groups are tried in priority order; the first non-empty one is the whole answer and later
    // groups are ignored.
    for (QList<TFoundDeclaration>* group : {&locals, &own, &used, &anywhere}) {
        if (group->isEmpty())
            continue;
        std::stable_sort(group->begin(), group->end(), [](const TFoundDeclaration& a, const TFoundDeclaration& b) {
            return a.Path != b.Path ? a.Path < b.Path : a.Declaration.Line < b.Declaration.Line;
        });
        // The innermost local: the one whose scope starts last.
        if (group == &locals)
            std::stable_sort(group->begin(), group->end(), [](const TFoundDeclaration& a, const TFoundDeclaration& b) {
                return a.Declaration.ScopeFirst > b.Declaration.ScopeFirst;
            });
        // All in one file, as overloads in one unit, gives only the lowest-line one; hits spread
        // over several files return the whole sorted group.
        const bool oneFile = std::all_of(group->begin(), group->end(),
                                         [&](const TFoundDeclaration& f) { return f.Path == group->first().Path; });
        return oneFile ? QList<TFoundDeclaration>{group->first()} : *group;
    }
    return {};
}

QList<TCompletionItem> CompletionCandidates(const QString& prefix, const TIndexedFile& current, int caretLine,
                                            const TDeclarationIndex& index)
{
    TCompletionList list(prefix);
    const QString here = OriginOf(current);
    // Locals first: they hide the file's names of the same spelling.
    for (const TDeclaration& d : current.Source.Declarations)
        if (IsLocal(d) && InScope(d, caretLine))
            list.Offer(d, here);
    // Owned declarations, members of types, are left out except constants.
    for (const TDeclaration& d : current.Source.Declarations)
        if (!IsLocal(d) && (d.Owner.isEmpty() || d.Kind == TDeclarationKind::Const))
            list.Offer(d, here);
    // Only public declarations of interface files count, unit names excluded; their origin is the
    // unit the file belongs to.
    for (const TUsedFile& used : UsedFiles(current, index))
        for (const TDeclaration& d : used.File->Source.Declarations)
            if (used.Interface && d.Public && !IsLocal(d) && (d.Owner.isEmpty() || d.Kind == TDeclarationKind::Const)
                && d.Kind != TDeclarationKind::Unit)
                list.Offer(d, used.Unit);
    return list.Sorted();
}

QString ObjectBeforeDot(const QByteArray& line, int wordStart)
{
    // Example: "Shape.Mo" with wordStart 6 finds "." at 5 and "Shape" ending exactly there; "Shape
    // .Mo" or "(x).Mo" give "" because no word ends at the dot.
    if (wordStart <= 0 || wordStart > line.size() || line.at(wordStart - 1) != '.')
        return {};
    const auto [start, end] = IdentifierAt(line, wordStart - 1);
    return end == wordStart - 1 ? QString::fromUtf8(line.mid(start, end - start)) : QString();
}

namespace {

// How far an ancestor chain is followed (a loop ends earlier).
constexpr int MaxAncestors = 32;

// The declaration of a type by name as seen from the file: its own first,
// else the best one the index has; the file it is in, or nulls.
std::pair<const TIndexedFile*, const TDeclaration*> TypeDeclaration(QString name, const TIndexedFile& current,
                                                                    int caretLine, const TDeclarationIndex& index)
{
    // lastIndexOf gives -1 for an unqualified name, so mid(0) keeps it whole.
    name = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1); // "Classes.TList": TList
    auto isType = [&name](const TDeclaration& d) {
        return d.Kind == TDeclarationKind::Type && d.Name.compare(name, Qt::CaseInsensitive) == 0;
    };
    // Of several in a file the last: a class declared ahead ("TFoo =
    // class;") has its members further down.
    auto lastIn = [&](const TIndexedFile& file) -> const TDeclaration* {
        const TDeclaration* last = nullptr;
        for (const TDeclaration& d : file.Source.Declarations)
            if (isType(d) && (!IsLocal(d) || (&file == &current && InScope(d, caretLine))))
                last = &d;
        return last;
    };
    // A local type counts only in the current file and only when its scope holds the caret line.
    if (const TDeclaration* own = lastIn(current))
        return {&current, own};
    // A candidate that is not a type is skipped; a type's file is rescanned so a forward
    // declaration yields to the last, full one.
    for (const TFoundDeclaration& found : DeclarationCandidates(name, current, caretLine, index)) {
        const TIndexedFile* file = index.File(found.Path).get();
        if (!file || !isType(found.Declaration))
            continue;
        if (const TDeclaration* type = lastIn(*file))
            return {file, type};
    }
    return {nullptr, nullptr};
}

} // namespace

QList<TCompletionItem> MemberCompletionCandidates(const QString& prefix, const QString& objectName,
                                                  const TIndexedFile& current, int caretLine,
                                                  const TDeclarationIndex& index)
{
    const QList<TFoundDeclaration> found = DeclarationCandidates(objectName, current, caretLine, index);
    if (found.isEmpty())
        return {};
    const TDeclaration& object = found.first().Declaration;
    // For a type its own name is used; for a variable, field or constant, the type it is declared
    // of.
    QString typeName = object.Kind == TDeclarationKind::Type ? object.Name : object.TypeName;
    TCompletionList list(prefix);
    QSet<const TDeclaration*> types;
    // The walk stops at MaxAncestors steps, at a type met before (a cycle), at a type not found,
    // or at an empty TypeName.
    for (int depth = 0; depth < MaxAncestors && !typeName.isEmpty(); ++depth) {
        const auto [file, type] = TypeDeclaration(typeName, current, caretLine, index);
        if (!type || types.contains(type))
            break;
        types.insert(type);
        // A name met again is overridden, or implemented further down.
        for (const TDeclaration& d : file->Source.Declarations)
            if (!IsLocal(d) && d.Owner.compare(type->Name, Qt::CaseInsensitive) == 0)
                list.Offer(d, type->Name);
        typeName = type->TypeName; // the ancestor, or the type it names
    }
    return list.Sorted();
}

TCallAtCaret CallAtCaret(const QByteArray& textBefore)
{
    // Back from the caret to the "(" not closed before it, counting the
    // commas at its level; strings and comments on the way are not told
    // apart (a hint, not a parse).
    int depth = 0;
    int commas = 0;
    // At most 4095 bytes before the caret are scanned; a call opened further back gives an empty
    // name. Example: "Foo(a, Bar(b), c" skips "Bar(b)" as nested and counts two commas at its
    // level, giving Foo and parameter 2.
    for (qsizetype i = textBefore.size() - 1; i >= 0 && textBefore.size() - i < 4096; --i) {
        const char c = textBefore.at(i);
        if (c == ')' || c == ']') {
            ++depth;
        } else if (c == '[') {
            // An unclosed "[" means the caret is inside index brackets, not a call.
            if (depth == 0)
                return {};
            --depth;
        } else if (c == '(') {
            if (depth > 0) {
                --depth;
                continue;
            }
            qsizetype end = i;
            // Blanks between the name and "(" are allowed, as in "Foo (x".
            while (end > 0 && (textBefore.at(end - 1) == ' ' || textBefore.at(end - 1) == '\t'))
                --end;
            qsizetype start = end;
            while (start > 0 && IsWordByte(textBefore.at(start - 1)))
                --start;
            // A "(" with no word before it, as in "x := (", is a grouping, not a call.
            if (start == end)
                return {};
            return {QString::fromUtf8(textBefore.mid(start, end - start)), commas};
        } else if (c == ',' && depth == 0) {
            ++commas;
        } else if (c == ';' && depth == 0) {
            return {};
        }
    }
    return {};
}

QStringList RoutineSignatures(const QString& name, const TIndexedFile& current, int caretLine,
                              const TDeclarationIndex& index)
{
    QStringList signatures;
    auto add = [&](const TDeclaration& d) {
        if (IsRoutine(d) && d.Name.compare(name, Qt::CaseInsensitive) == 0 && !d.Signature.isEmpty()
            && !signatures.contains(d.Signature, Qt::CaseInsensitive))
            signatures << d.Signature;
    };
    // The file's own headers are taken first, locals only in scope; the index is consulted only
    // when the file has none, and only public declarations in interface files of used units.
    // Headers equal ignoring case are kept once.
    for (const TDeclaration& d : current.Source.Declarations)
        if (!IsLocal(d) || InScope(d, caretLine))
            add(d);
    if (signatures.isEmpty()) {
        QSet<const TIndexedFile*> usedFiles;
        for (const TUsedFile& used : UsedFiles(current, index))
            if (used.Interface)
                usedFiles.insert(used.File);
        for (const TDeclarationRef& ref : index.Find(name))
            if (usedFiles.contains(ref.File) && ref.Declaration->Public)
                add(*ref.Declaration);
    }
    return signatures;
}

std::pair<int, int> ParameterSpan(const QString& signature, int parameter)
{
    // Example: for "procedure P(const A, B: Integer; C: string)", parameter 1 falls in the first
    // group of two names, giving "const A, B: Integer"; parameter 2 gives "C: string"; parameter 3
    // reaches ")" and gives {0, 0}.
    const qsizetype open = signature.indexOf(QLatin1Char('('));
    if (open < 0 || parameter < 0)
        return {0, 0};
    int depth = 0;
    int names = 0;      // names of the groups before this one
    int groupNames = 1; // names of this group so far
    bool typePart = false;
    qsizetype groupStart = open + 1;
    for (qsizetype i = open + 1; i < signature.size(); ++i) {
        const QChar c = signature.at(i);
        // Groups end only at bracket level 0, so brackets inside a type or default value do not
        // split them.
        const bool ends = depth == 0 && (c == QLatin1Char(';') || c == QLatin1Char(')'));
        if (ends) {
            if (parameter < names + groupNames) {
                qsizetype start = groupStart;
                // Blanks after "(" or ";" are left out of the span; the span ends at the ";" or
                // ")".
                while (start < i && signature.at(start).isSpace())
                    ++start;
                return {int(start), int(i)};
            }
            names += groupNames;
            groupNames = 1;
            typePart = false;
            groupStart = i + 1;
            if (c == QLatin1Char(')'))
                break;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            --depth;
        } else if (depth == 0 && c == QLatin1Char(':')) {
            typePart = true;
        } else if (depth == 0 && c == QLatin1Char(',') && !typePart) {
            ++groupNames;
        }
    }
    return {0, 0};
}
