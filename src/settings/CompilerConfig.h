#pragma once
// The compiler configuration record: everything the environment passes to
// the compiler besides the per-command switch strings. One record per editor
// window and one global record; each is kept in a configuration file.

#include <array>
#include <QString>
#include <QStringList>

// A list of texts owned by a configuration record (the units to use, the
// conditional defines). It starts in insertion order, where an equal entry may
// be added twice. Once switched to sorted mode it stays sorted for good:
// entries are held in ascending order ignoring case, a new entry goes to its
// sorted place, and an entry equal (ignoring case) to one present is not
// added. Emptying the list keeps the mode.
class TConfigList {
public:
    void Add(const QString& entry);
    // True when an entry equals the text ignoring case.
    bool Contains(const QString& entry) const;
    // Removes every entry equal to the text ignoring case.
    void Remove(const QString& entry);
    void Clear() { items_.clear(); }

    // Sorts the present entries (equal ones keep their order and all stay)
    // and keeps the list sorted from now on.
    void SetSorted();
    bool IsSorted() const { return sorted_; }

    qsizetype Count() const { return items_.size(); }
    const QStringList& Items() const { return items_; }
    QStringList::const_iterator begin() const { return items_.cbegin(); }
    QStringList::const_iterator end() const { return items_.cend(); }

    bool operator==(const TConfigList&) const = default;

private:
    QStringList items_;
    bool sorted_ = false;
};

// The compiler switches in their fixed order; they index TCFGInfo::Switches.
enum TCompilerSwitch {
    swA, swB, swW, swXW, swR, swQ, swI, swT, swX, swV, swP, swCC, swAC, swOA,
    swOPTREG, swOPTFRM, swLOGO, swMMX, swAMD, swTPO, swPROCBASED,
    CompilerSwitchCount
};

// Extended warnings has no default: applying the defaults leaves it as it is.
enum class TSwitchDefault { Off, On, Kept };

struct TCompilerSwitchInfo {
    const char* Token;        // in files "A+"/"A-", on the command line " -$A+"
    TSwitchDefault Default;
    const char* CheckBoxName; // of the compiler options dialog
    const char* Caption;
};

inline constexpr std::array<TCompilerSwitchInfo, CompilerSwitchCount> CompilerSwitches = {{
    {"A", TSwitchDefault::On, "CheckBoxA", "Word alignment data"},
    {"B", TSwitchDefault::Off, "CheckBoxB", "Complete Boolean eval"},
    {"W", TSwitchDefault::On, "CheckBoxW", "Show warnings"},
    {"XW", TSwitchDefault::Kept, "CheckBoxXW", "Extended warnings"},
    {"R", TSwitchDefault::Off, "CheckBoxR", "Range checking"},
    {"Q", TSwitchDefault::Off, "CheckBoxQ", "Overflow checking"},
    {"I", TSwitchDefault::On, "CheckBoxI", "I/O checking"},
    {"T", TSwitchDefault::Off, "CheckBoxT", "Typed pointers"},
    {"X", TSwitchDefault::On, "CheckBoxX", "Extended syntax"},
    {"V", TSwitchDefault::On, "CheckBoxV", "Strict var-strings"},
    {"P", TSwitchDefault::On, "CheckBoxP", "Open string params"},
    {"CC", TSwitchDefault::On, "CheckBoxCC", "C/C++ style comments"},
    {"AC", TSwitchDefault::Off, "CheckBoxAC", "Ada-style comments"},
    {"OA", TSwitchDefault::Off, "CheckBoxOA", "Objects and structures align"},
    {"OPTREG", TSwitchDefault::On, "CheckBoxOPTREG", "Registers optimization"},
    {"OPTFRM", TSwitchDefault::On, "CheckBoxOPTFRM", "Frame optimization"},
    {"LOGO", TSwitchDefault::On, "CheckBoxLogo", "Extender logo (MS-DOS target only)"},
    {"MMX", TSwitchDefault::On, "CheckBoxMMX", "Intel MMX Assembler instructions"},
    {"AMD", TSwitchDefault::On, "CheckBox3DNOW", "AMD 3DNow! Assembler instructions"},
    {"TPO", TSwitchDefault::On, "CheckBoxTPO", "Typed Inc/Dec operations"},
    {"PROC:BASED", TSwitchDefault::Off, "CheckBoxExtProc", "Extended procedure types"},
}};

// True when the text is a name the compiler takes as a conditional define:
// a letter (A to Z, either case) or "_", then letters, digits and "_".
bool IsDefineName(const QString& name);

// The target kinds: the default stub, the caption of the build report and
// the items of the frame's target menu (radio items of one group).
enum TTargetKind {
    tkMSDOS, tkOS2PM, tkOS2Con, tkOS2FS, tkOS2DLL, tkWin32GUI, tkWin32Con, tkWin32DLL,
    TargetKindCount
};

struct TTargetKindInfo {
    const char* Caption;      // in the build report
    const char* DefaultStub;
    const char* ItemName;     // of the item in TargetPopupMenu
    const char* ItemCaption;
};

inline constexpr std::array<TTargetKindInfo, TargetKindCount> TargetKinds = {{
    {"MS DOS 32-bit protected mode", "PMWSTUB.EXE", "MSDOSItem", "MS-DOS 32-bit Protected Mode"},
    {"OS/2 Presentation Manager (PM)", "STUBOS2.EXE", "OS2PMItem", "OS/2 Presentation Manager"},
    {"OS/2 Console", "STUBOS2.EXE", "OS2ConItem", "OS/2 Console"},
    {"OS/2 Full Screen (FS)", "STUBOS2.EXE", "OS2FSItem", "OS/2 Full Screen"},
    {"OS/2 Dynamic-link Library (DLL)", "STUBOS2.EXE", "OS2DLLItem", "OS/2 Dynamic-link Library (DLL)"},
    {"Win32 GUI", "STUBW32.EXE", "Win32GUIItem", "Win32 GUI"},
    {"Win32 Console", "STUBW32.EXE", "Win32ConItem", "Win32 Console"},
    {"Win32 Dynamic-link Library (DLL)", "STUBW32.EXE", "Win32DLLItem", "Win32 Dynamic-link Library (DLL)"},
}};

// Lookups in the target kinds table; empty text for a kind outside it.
QString TargetCaption(int kind);
QString DefaultStub(int kind);

// The fixed values of a fresh configuration.
inline constexpr qint32 DefaultStackSize = 131072;   // 128 KB
inline constexpr qint32 DefaultObjMax = 8388608;     // 8 MB
inline constexpr qint32 DefaultExeMax = 4194304;     // 4 MB
inline constexpr qint32 DefaultResMax = 4194304;     // 4 MB
// Search lists keep the DOS form; the macros and "\" are resolved when the
// compiler's command line is made.
inline constexpr const char* DefaultSearchPath = "SRC:;SYS:..\\UNITS";

// Two options of the compiler options dialog are kept as unit names in Units.
inline constexpr const char* Use16UnitName = "USE16"; // 16-bit integers by default
inline constexpr const char* Use32UnitName = "USE32"; // 32-bit words by default

inline constexpr const char* ConfigFileSuffix = ".cfg";

struct TCFGInfo {
    // The record may be written to the primary file's configuration file.
    // Never stored in a file.
    bool SaveCfg = false;
    // Index into TargetKinds. Never stored in a file.
    int Target = tkMSDOS;
    qint32 Stack = DefaultStackSize;
    qint32 ObjMax = DefaultObjMax;
    qint32 ExeMax = DefaultExeMax;
    qint32 ResMax = DefaultResMax;
    QString SrcPath = QString::fromLatin1(DefaultSearchPath);
    QString ObjPath = QString::fromLatin1(DefaultSearchPath);    // unit search path
    QString ObjImpPath = QString::fromLatin1(DefaultSearchPath); // OBJ search path
    QString OutPath;  // empty: the primary file's folder
    QString Stub = QString::fromLatin1(TargetKinds[tkMSDOS].DefaultStub);
    std::array<bool, CompilerSwitchCount> Switches = DefaultSwitches();
    TConfigList Units;   // "USES" entries
    TConfigList Defines; // "DEF" entries

    bool operator==(const TCFGInfo&) const = default;

    // The switch defaults, extended warnings off as in a record that never
    // held anything else.
    static constexpr std::array<bool, CompilerSwitchCount> DefaultSwitches()
    {
        std::array<bool, CompilerSwitchCount> switches{};
        for (size_t i = 0; i < switches.size(); ++i)
            switches[i] = CompilerSwitches[i].Default == TSwitchDefault::On;
        return switches;
    }
};

// Applies the defaults: SaveCfg off, MS-DOS target with its stub, sizes,
// search paths, no output folder, the switches (extended warnings left as it
// is) and both lists emptied. The lists stay the record's own, so a sorted
// mode reached by an earlier read survives.
void SetConfigDefaults(TCFGInfo& config);

// The stub the compiler gets: the record's, or the target kind's default when
// the record names none.
QString StubOrDefault(const TCFGInfo& config);

// The configuration file of a primary file: the folder kept, the file-name
// part cut before its first "." and ".cfg" appended; empty for an empty name.
QString ConfigFileName(const QString& primaryFileName);
