#include "buildrun/driver/FpcSwitches.h"

#include <array>

#include "buildrun/driver/DriverTexts.h"

namespace {

// One state of a switch: the arguments that ask fpc for it (blank-separated,
// nullptr for none), or the reason fpc cannot be asked.
struct TFpcSwitchState {
    const char* Arguments;
    const char* Shortfall;
};

struct TFpcSwitchRow {
    TCompilerSwitch Switch;
    TFpcSwitchState WhenOn;
    TFpcSwitchState WhenOff;
    // A note for the box where neither state needs fpc to do anything.
    const char* Note;
};

constexpr TFpcSwitchState Obeyed{nullptr, nullptr};

constexpr TFpcSwitchState Pass(const char* arguments) { return {arguments, nullptr}; }

constexpr TFpcSwitchState Shortfall(const char* reason) { return {nullptr, reason}; }

// Free Pascal 3.2's command line against each switch. States marked
// Obeyed are what fpc does without being asked: $B-, $X+, $V-, $P-, //
// comments, no Ada comments, MMX and 3DNow! in assembler blocks, typed
// pointer steps.
constexpr std::array<TFpcSwitchRow, CompilerSwitchCount> FpcSwitchRows = {{
    {swA, Obeyed, Pass("-CPPACKRECORD=1"), nullptr},
    {swB, Shortfall(BooleanEvalShortfall), Obeyed, nullptr},
    {swW, Obeyed, Obeyed, nullptr},
    {swXW, Obeyed, Obeyed, nullptr},
    {swR, Pass("-Cr"), Pass("-Cr-"), nullptr},
    {swQ, Pass("-Co"), Pass("-Co-"), nullptr},
    {swI, Pass("-Ci"), Pass("-Ci-"), nullptr},
    {swT, Pass("-Sy"), Pass("-Sy-"), nullptr},
    {swX, Obeyed, Shortfall(ExtendedSyntaxShortfall), nullptr},
    {swV, Shortfall(StrictVarStringsShortfall), Obeyed, nullptr},
    {swP, Shortfall(OpenStringsShortfall), Obeyed, nullptr},
    {swCC, Obeyed, Shortfall(CppCommentsShortfall), nullptr},
    {swAC, Shortfall(AdaCommentsShortfall), Obeyed, nullptr},
    {swOA, Shortfall(RecordAlignShortfall), Obeyed, nullptr},
    {swOPTREG, Pass("-OoREGVAR"), Pass("-OoNOREGVAR"), nullptr},
    {swOPTFRM, Pass("-OoSTACKFRAME"), Pass("-OoNOSTACKFRAME"), nullptr},
    {swLOGO, Obeyed, Obeyed, ExtenderLogoNote},
    {swMMX, Obeyed, Shortfall(MmxShortfall), nullptr},
    {swAMD, Obeyed, Shortfall(ThreeDNowShortfall), nullptr},
    {swTPO, Obeyed, Shortfall(TypedIncDecShortfall), nullptr},
    {swPROCBASED, Shortfall(ProcBasedShortfall), Obeyed, nullptr},
}};

constexpr bool RowsInSwitchOrder()
{
    for (size_t i = 0; i < FpcSwitchRows.size(); ++i)
        if (FpcSwitchRows[i].Switch != TCompilerSwitch(i))
            return false;
    return true;
}
static_assert(RowsInSwitchOrder(), "one row per switch, in the switches' order");

const TFpcSwitchState& StateOf(TCompilerSwitch which, bool on)
{
    const TFpcSwitchRow& row = FpcSwitchRows[size_t(which)];
    return on ? row.WhenOn : row.WhenOff;
}

} // namespace

QStringList FpcSwitchArguments(TCompilerSwitch which, bool on)
{
    const char* arguments = StateOf(which, on).Arguments;
    return arguments ? QString::fromLatin1(arguments).split(u' ', Qt::SkipEmptyParts) : QStringList();
}

QString FpcSwitchShortfall(TCompilerSwitch which, bool on)
{
    const char* reason = StateOf(which, on).Shortfall;
    return reason ? QString::fromLatin1(reason) : QString();
}

QString FpcSwitchWarning(TCompilerSwitch which, bool on)
{
    const QString reason = FpcSwitchShortfall(which, on);
    if (reason.isEmpty())
        return QString();
    return QString::fromLatin1(SwitchShortfallWarning)
        .arg(QString::fromLatin1(CompilerSwitches[size_t(which)].Caption),
             QString::fromLatin1(on ? SwitchOnWord : SwitchOffWord), reason);
}

QString FpcSwitchTip(TCompilerSwitch which)
{
    const TFpcSwitchRow& row = FpcSwitchRows[size_t(which)];
    if (row.Note)
        return QString::fromLatin1(row.Note);
    for (const bool on : {true, false})
        if (const QString reason = FpcSwitchShortfall(which, on); !reason.isEmpty())
            return QString::fromLatin1(SwitchShortfallTip).arg(QString::fromLatin1(on ? TickedWord : UntickedWord), reason);
    return QString();
}
