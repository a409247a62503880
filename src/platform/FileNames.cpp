/*
 * Maps file names between bytes and QString so that names which are not valid UTF-8 survive the
 * trip both ways. Each byte from 0x80 to 0xFF that does not start a well-formed character becomes
 * a lone low surrogate, U+DC80 plus the byte's offset from 0x80, and EncodeFileName turns such
 * surrogates back into those bytes. ShownFileName and ParseShownFileName write and read a
 * printable form with backslash escapes for these bytes and for control characters. StatFile looks
 * a name up through its encoded bytes on Unix and through QFileInfo elsewhere.
 */
#include "platform/FileNames.h"

#include <QFileInfo>
#include <QStringDecoder>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr char16_t FirstEscapedByte = 0xDC80;
constexpr char16_t LastEscapedByte = 0xDCFF;
constexpr char16_t Backslash = u'\\';

// A lone low surrogate in the byte range; the second half of a character
// beyond U+FFFF may lie in that range too and is no byte.
bool EscapedByteAt(const QString& name, qsizetype i)
{
    const char16_t u = name[i].unicode();
    return u >= FirstEscapedByte && u <= LastEscapedByte && !(i > 0 && name[i - 1].isHighSurrogate());
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// "\xE9".
QString HexEscape(int byte)
{
    return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

bool NeedsEscapes(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i)
        if (EscapedByteAt(name, i) || name[i].unicode() < 0x20 || name[i].unicode() == 0x7F)
            return true;
    return false;
}

} // namespace

QString DecodeFileName(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Stateless, so a sequence cut off at the end counts as an error rather than being held back.
    QString whole = utf8.decode(bytes);
    if (!utf8.hasError())
        return whole;
    // Decoded piece by piece: every byte that does not start a well-formed
    // character stands for itself.
    QString name;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const uchar lead = uchar(bytes[at]);
        // The sequence length comes from the lead byte. Continuation bytes and leads from 0xF8
        // give 0 and are escaped at once.
        const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length > 0 && at + length <= bytes.size()) {
            QStringDecoder one(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString character = one.decode(QByteArrayView(bytes).sliced(at, length));
            if (!one.hasError()) {
                name += character;
                at += length;
                continue;
            }
        }
        // Only the lead byte is escaped, and the scan resumes at the next byte, so "C3 41" becomes
        // U+DCC3 then "A". The lead is at least 0x80 here, because an ASCII byte always decodes.
        name += QChar(char16_t(FirstEscapedByte + (lead - 0x80)));
        ++at;
    }
    return name;
}

QByteArray EncodeFileName(const QString& name)
{
    bool escaped = false;
    for (qsizetype i = 0; i < name.size() && !escaped; ++i)
        escaped = EscapedByteAt(name, i);
    if (!escaped)
        return name.toUtf8();
    QByteArray bytes;
    qsizetype start = 0;
    // The index runs one past the end so that the text after the last escaped byte is flushed too;
    // "a", U+DCE9, "b" gives 61 E9 62.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !EscapedByteAt(name, i))
            continue;
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        if (i < name.size())
            bytes += char(0x80 + (name[i].unicode() - FirstEscapedByte));
        start = i + 1;
    }
    return bytes;
}

QStringList DecodedArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << DecodeFileName(QByteArray(argv[i]));
    return arguments;
}

QString ShownFileName(const QString& name)
{
    if (!NeedsEscapes(name))
        return name;
    // Backslashes are doubled only here, once some escape is needed; a name that needs none is
    // shown as it is.
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const char16_t u = c.unicode();
        if (u == Backslash)
            shown += QStringLiteral("\\\\");
        else if (u == u'\n')
            shown += QStringLiteral("\\n");
        else if (u == u'\r')
            shown += QStringLiteral("\\r");
        else if (u == u'\t')
            shown += QStringLiteral("\\t");
        else if (EscapedByteAt(name, i))
            shown += HexEscape(u - FirstEscapedByte + 0x80);
        else if (u < 0x20 || u == 0x7F)
            shown += HexEscape(u);
        else
            shown += c;
    }
    return shown;
}

QString ParseShownFileName(const QString& shown)
{
    if (!shown.contains(Backslash))
        return shown;
    QString name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] != Backslash || i + 1 >= shown.size()) {
            name += shown[i];
            continue;
        }
        const QChar next = shown[i + 1];
        if (next == Backslash) {
            name += Backslash;
        } else if (next == u'n') {
            name += u'\n';
        } else if (next == u'r') {
            name += u'\r';
        } else if (next == u't') {
            name += u'\t';
        } else if (next == u'x' && i + 3 < shown.size() && HexValue(shown[i + 2]) >= 0 && HexValue(shown[i + 3]) >= 0) {
            const int value = HexValue(shown[i + 2]) * 16 + HexValue(shown[i + 3]);
            name += value >= 0x80 ? QChar(char16_t(FirstEscapedByte + value - 0x80)) : QChar(char16_t(value));
            // Together with the increment below, this skips the three characters after the
            // backslash.
            i += 2;
        } else {
            // Not one of ours: the backslash belongs to the name.
            name += shown[i];
            continue;
        }
        ++i;
    }
    return name;
}

TFileStatus StatFile(const QString& path)
{
    TFileStatus status;
#ifdef Q_OS_UNIX
    struct stat info {};
    if (path.isEmpty() || ::stat(EncodeFileName(path).constData(), &info) != 0)
        return status;
    status.Exists = true;
    status.IsFolder = S_ISDIR(info.st_mode);
    status.IsRegular = S_ISREG(info.st_mode);
    status.Size = qint64(info.st_size);
    status.Links = qint64(info.st_nlink);
    // Keeps the permission bits plus setuid, setgid and sticky. On other systems Permissions keeps
    // its default and Links is 1.
    status.Permissions = uint(info.st_mode & 07777);
#else
    const QFileInfo info(path);
    status.Exists = info.exists();
    status.IsFolder = info.isDir();
    status.IsRegular = info.isFile();
    status.Size = info.size();
    status.Links = 1;
#endif
    return status;
}
