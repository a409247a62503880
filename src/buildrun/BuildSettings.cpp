/*
 * Moves settings between a TCFGInfo (and the environment settings) and the state records the
 * dialogs edit, and checks the texts the user types. Each dialog reads its state with an ...Of
 * function when it opens and writes it back with the matching Store... function when it is
 * confirmed. Size texts go through SizeBoxValue and the SizeBoxes table both when a box is left
 * and when OK is pressed. The defines text is split into names by ParseDefines, which
 * DefinesProblem reuses.
 */
#include "buildrun/BuildSettings.h"

#include "buildrun/BuildSettingsTexts.h"
#include "settings/ConfigFile.h"
#include "settings/EnvironmentSettings.h"

namespace {

// Surrounding blanks are dropped before parsing, so " 2048 " counts as 2048.
std::optional<qint32> WholeNumber(const QString& text) { return ParseConfigNumber(QStringView(text).trimmed()); }

bool IsDefineChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Only ASCII a to z is raised. Other letters stay as they are, fail IsDefineChar and so end a
// name.
QChar UpperAscii(QChar c) { return c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c; }

// Contains is checked before adding so the unit never appears twice.
void SetUnit(TConfigList& units, const char* name, bool wanted)
{
    const QString unit = QString::fromLatin1(name);
    if (wanted && !units.Contains(unit))
        units.Add(unit);
    else if (!wanted)
        units.Remove(unit);
}

} // namespace

// --- Compiler Options ---

std::optional<qint32> SizeBoxValue(TSizeBox box, const QString& text)
{
    const std::optional<qint32> number = WholeNumber(text);
    const TSizeBoxInfo& info = SizeBoxes[size_t(box)];
    // Example: for the stack box (1024 to 1073741824), "512" parses but is refused, and "abc" does
    // not parse at all.
    if (!number || *number < info.Min || *number > info.Max)
        return std::nullopt;
    return number;
}

QString SizeBoxTextOnExit(TSizeBox box, const QString& text, qint32 current)
{
    return SizeBoxValue(box, text) ? text : QString::number(current);
}

QString SizeBoxProblem(TSizeBox box, const QString& text)
{
    if (SizeBoxValue(box, text))
        return QString();
    const TSizeBoxInfo& info = SizeBoxes[size_t(box)];
    // "Stack size:" becomes "Stack size".
    const QString label = QString::fromLatin1(info.Label).chopped(1); // without its colon
    // A limit equal to the qint32 extreme means there is no bound on that side. Every row of the
    // table has at least one real bound, so the last branch always has a maximum to show.
    const bool hasMin = info.Min != std::numeric_limits<qint32>::min();
    const bool hasMax = info.Max != std::numeric_limits<qint32>::max();
    QString range;
    if (hasMin && hasMax)
        range = QStringLiteral("a whole number from %1 to %2").arg(info.Min).arg(info.Max);
    else if (hasMin)
        range = QStringLiteral("a whole number of at least %1").arg(info.Min);
    else
        range = QStringLiteral("a whole number of at most %1").arg(info.Max);
    // Example: "Stack size: "512" is out of range. Enter a whole number from 1024 to 1073741824."
    const QString why = WholeNumber(text) ? QStringLiteral("is out of range") : QStringLiteral("is not a whole number");
    return QStringLiteral("%1: \"%2\" %3. Enter %4.").arg(label, text, why, range);
}

TCompilerOptionsState CompilerOptionsOf(const TCFGInfo& config)
{
    TCompilerOptionsState state;
    state.SaveCfg = config.SaveCfg;
    for (size_t i = 0; i < SizeBoxes.size(); ++i)
        state.Sizes[i] = QString::number(config.*SizeBoxes[i].Field);
    state.Switches = config.Switches;
    state.Use16 = config.Units.Contains(QString::fromLatin1(Use16UnitName));
    state.Use32 = config.Units.Contains(QString::fromLatin1(Use32UnitName));
    return state;
}

void StoreCompilerOptions(const TCompilerOptionsState& state, int targetWhenOpened, TCFGInfo& config)
{
    config.SaveCfg = state.SaveCfg;
    // Confirming always sets the MS-DOS target. The stub is reset only when another target was in
    // force at opening, so a stub already chosen for MS-DOS is kept.
    config.Target = tkMSDOS;
    if (targetWhenOpened != tkMSDOS)
        config.Stub = DefaultStub(tkMSDOS);
    // A text that is not acceptable leaves the stored size unchanged. OK refuses such texts only
    // for enabled boxes, so the disabled resource box can still carry one.
    for (size_t i = 0; i < SizeBoxes.size(); ++i)
        if (const std::optional<qint32> value = SizeBoxValue(TSizeBox(i), state.Sizes[i]))
            config.*SizeBoxes[i].Field = *value;
    config.Switches = state.Switches;
    SetUnit(config.Units, Use16UnitName, state.Use16);
    SetUnit(config.Units, Use32UnitName, state.Use32);
}

// --- Directories/Conditionals ---

QString JoinDefines(const TConfigList& defines) { return defines.Items().join(u';'); }

void ParseDefines(const QString& text, TConfigList& defines)
{
    defines.Clear();
    QString name;
    for (const QChar c : text) {
        const QChar upper = UpperAscii(c);
        // Example: "debug; x-1,Foo" gives DEBUG, X, 1 and FOO, because ';', ' ', '-' and ',' each
        // end a name.
        if (IsDefineChar(upper)) {
            name += upper;
            continue;
        }
        // Runs of separators add nothing, since an empty name is skipped.
        if (!name.isEmpty())
            defines.Add(name);
        name.clear();
    }
    // The last name has no separator after it to end it.
    if (!name.isEmpty())
        defines.Add(name);
}

QString DefinesProblem(const QString& text)
{
    TConfigList names;
    ParseDefines(text, names);
    // ParseDefines keeps names that begin with a digit, such as "1", so the names are checked
    // again here. Only the first refused name is reported.
    for (const QString& name : names)
        if (!IsDefineName(name))
            return QString::fromLatin1(BadDefineText).arg(name);
    return QString();
}

TDirectoriesState DirectoriesOf(const TCFGInfo& config, const TEnvironmentSettings& settings)
{
    TDirectoriesState state;
    state.RootDir = settings.RootDir;
    state.Compiler = settings.Compiler;
    // Only the MS-DOS target shows a stub of its own. Other targets show their default stub, with
    // the box disabled.
    state.StubEnabled = config.Target == tkMSDOS;
    state.Stub = state.StubEnabled ? config.Stub : DefaultStub(config.Target);
    state.SrcPath = config.SrcPath;
    state.ObjPath = config.ObjPath;
    state.ObjImpPath = config.ObjImpPath;
    state.Defines = JoinDefines(config.Defines);
    return state;
}

void StoreDirectories(const TDirectoriesState& state, TCFGInfo& config, TEnvironmentSettings& settings)
{
    // The stub is stored even when its box was disabled. For other targets it then holds the
    // default that DirectoriesOf put there.
    ParseDefines(state.Defines, config.Defines);
    config.SrcPath = state.SrcPath;
    config.ObjPath = state.ObjPath;
    config.ObjImpPath = state.ObjImpPath;
    config.Stub = state.Stub;
    settings.Compiler = state.Compiler;
    settings.RootDir = state.RootDir;
}

// --- Output Directory ---

void StoreOutPath(bool toSourceDirectory, const QString& folder, TCFGInfo& config)
{
    config.OutPath = toSourceDirectory ? QString() : folder;
}
