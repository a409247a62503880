/*
 * Turns a run-time error number into its message text and a fatal signal's name into the error
 * number reported for it. Both are lookups over fixed data with no state.
 */
#include "debug/RunErrors.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, const char*>, 33> RunErrors = {{
    {1, "Invalid function number"}, {2, "File not found"}, {3, "Path not found"},
    {4, "Too many open files"}, {5, "File access denied"}, {6, "Invalid file handle"},
    {12, "Invalid file access code"}, {15, "Invalid drive number"}, {16, "Cannot remove current directory"},
    {100, "Disk read error"}, {101, "Disk write error"}, {102, "File not assigned"},
    {103, "File not open"}, {104, "File not open for input"}, {105, "File not open for output"},
    {106, "Invalid numeric format"}, {200, "Division by zero"}, {201, "Range check error"},
    {202, "Stack overflow error"}, {203, "Heap overflow error"}, {204, "Invalid pointer operation"},
    {205, "Floating point overflow"}, {206, "Floating point underflow"}, {207, "Invalid floating point operation"},
    {210, "Object not initialized"}, {211, "Call to abstract method"}, {215, "Arithmetic overflow error"},
    {216, "Access violation"}, {217, "Unhandled exception occurred"}, {219, "Invalid typecast"},
    {222, "Variant dispatch error"}, {227, "Assertion failed error"}, {231, "Exception stack corrupted"},
}};

} // namespace

QString RunErrorText(int number)
{
    // A linear search of the 33 pairs; the first entry whose number matches supplies the text.
    for (const auto& [code, text] : RunErrors)
        if (code == number)
            return QString::fromLatin1(text);
    // Numbers not in the table, including 0, all get the same general text.
    return QStringLiteral("Run-time error");
}

// Matches exact names only: "SIGFPE" gives 200, while SIGSEGV, SIGBUS and SIGILL give 216; any
// other name gives 0.
int RunErrorOfSignal(const QString& signalName)
{
    if (signalName == QLatin1String("SIGFPE"))
        return 200;
    if (signalName == QLatin1String("SIGSEGV") || signalName == QLatin1String("SIGBUS")
        || signalName == QLatin1String("SIGILL"))
        return 216;
    return 0;
}
