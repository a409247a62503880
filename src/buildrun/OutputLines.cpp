#include "buildrun/OutputLines.h"

#include "platform/SourceText.h"

namespace {

// Output that is not UTF-8 comes from a program writing in the system's
// 8-bit code page, which for text written on Windows in the West is
// Windows-1252. It agrees with Latin-1 on every printable Latin-1 character
// and gives the bytes 0x80 to 0x9F the characters Windows writes with them
// (the euro sign, quotes, dashes) where Latin-1 has invisible controls. The
// editor reads source files that are not UTF-8 the same way, so a file name
// in a message reads as it does in the editor.
QString DecodeLine(const QByteArray& bytes)
{
    return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

} // namespace

QStringList TLineSplitter::Feed(const QByteArray& piece)
{
    QStringList lines;
    for (const char c : piece) {
        const bool secondHalfOfCrLf = afterCarriageReturn_ && c == '\n';
        afterCarriageReturn_ = c == '\r';
        if (secondHalfOfCrLf)
            continue;
        if (c == '\r' || c == '\n') {
            lines << DecodeLine(pending_);
            pending_.clear();
        } else {
            pending_ += c;
        }
    }
    return lines;
}

QStringList TLineSplitter::Finish()
{
    QStringList lines;
    if (!pending_.isEmpty())
        lines << DecodeLine(pending_);
    pending_.clear();
    afterCarriageReturn_ = false;
    return lines;
}
