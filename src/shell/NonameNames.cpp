/*
 * Picks the name for a new untitled window. It tries the candidates noname00.pas up to
 * noname99.pas in order and skips any that an open caption already uses.
 */
#include "shell/NonameNames.h"

#include "platform/PathHelpers.h"

#include <algorithm>

namespace {

constexpr int NonameDigits = 2;
constexpr int DecimalBase = 10;
const QString NonamePrefix = QStringLiteral("noname");
const QString NonameExtension = QStringLiteral(".pas");

} // namespace

QString NonameCandidate(int n)
{
    // The number is zero-padded to two decimal digits: n = 7 gives "noname07.pas".
    return NonamePrefix + QStringLiteral("%1").arg(n, NonameDigits, DecimalBase, QChar(u'0')) + NonameExtension;
}

QString ChooseNonameName(const QStringList& openCaptions)
{
    for (int n = 0; n < NonameCount; ++n) {
        const QString candidate = NonameCandidate(n);
        const bool taken = std::any_of(openCaptions.begin(), openCaptions.end(),
            [&candidate](const QString& caption) { return SameFileNameIgnoringCase(caption, candidate); });
        if (!taken)
            return candidate;
    }
    // When all hundred names are in use, the last name is given again.
    return NonameCandidate(NonameCount - 1);
}
