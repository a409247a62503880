#include "platform/SourceText.h"
#include "platform/FileNames.h"
#include "platform/PathHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <optional>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr char Cr = '\r';
constexpr char Lf = '\n';
constexpr QByteArrayView CrLfBytes("\r\n");
constexpr QByteArrayView CrBytes("\r");
constexpr QByteArrayView LfBytes("\n");
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

const QString CannotCreateFile = QStringLiteral("Cannot create file %1");
const QString CannotOpenFile = QStringLiteral("Cannot open file %1");
const QString PermissionDenied = QStringLiteral("Permission denied");
const QString NotRegularFile = QStringLiteral("Not a regular file");
const QString TooLargeFile = QStringLiteral("The file is larger than %1 bytes, more than a file of its kind ever holds");
const QString UnknownError = QStringLiteral("Unknown error");
constexpr qint64 CopyChunk = 1 << 16;

QString FileError(const QString& what, const QString& path, const QString& reason)
{
    return what.arg(path) + QStringLiteral(". ") + reason;
}

// The reason the system gave for the last failure; Qt's own text when it has
// one, else the system's (Qt says "Unknown error" for some failed flushes,
// such as a full disk at commit time).
[[maybe_unused]] QString ReasonOf(const QFileDevice& file, int systemError)
{
    const QString qtReason = file.errorString();
    if (systemError != 0 && (qtReason.isEmpty() || qtReason == UnknownError))
        return QString::fromLocal8Bit(std::strerror(systemError));
    return qtReason;
}

// Opens the file for reading when it is a regular file. The open does not
// wait (a pipe without a writer would block it) and the type is checked on
// the open file itself, so nothing can be swapped in between.
bool OpenRegularFile(QFile& file, QString* reason)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(EncodeFileName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = S_ISDIR(status.st_mode) ? QString::fromLocal8Bit(std::strerror(EISDIR)) : NotRegularFile;
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#else
    if (QFileInfo::exists(file.fileName()) && !QFileInfo(file.fileName()).isFile()) {
        *reason = NotRegularFile;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    return true;
#endif
}

// Only the owner/group/other bits: the "user" flags describe what this
// process may do (root may write anything) and would widen the mode.
[[maybe_unused]] QFileDevice::Permissions StoredPermissions(const QFileInfo& info)
{
    constexpr QFileDevice::Permissions UserFlags = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return info.permissions() & ~UserFlags;
}

// ---- Windows-1252 ----------------------------------------------------------

constexpr uchar FirstC1Byte = 0x80;
constexpr uchar FirstLatin1Byte = 0xA0;
constexpr char32_t LastLatin1 = 0xFF;

// Bytes 0x80..0x9F. The five the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 control of the same number, so every
// byte has a character and comes back unchanged.
constexpr std::array<char16_t, FirstLatin1Byte - FirstC1Byte> Windows1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t Windows1252ToUnicode(uchar byte)
{
    return (byte >= FirstC1Byte && byte < FirstLatin1Byte) ? Windows1252C1[byte - FirstC1Byte] : char16_t(byte);
}

// The byte of a code point, or false when the code page has none.
bool UnicodeToWindows1252(char32_t cp, char* byte)
{
    if (cp < FirstC1Byte || (cp >= FirstLatin1Byte && cp <= LastLatin1)) {
        *byte = static_cast<char>(cp);
        return true;
    }
    for (size_t i = 0; i < Windows1252C1.size(); ++i) {
        if (Windows1252C1[i] == cp) {
            *byte = static_cast<char>(FirstC1Byte + i);
            return true;
        }
    }
    return false;
}

// ---- UTF-8 -----------------------------------------------------------------

constexpr uchar ContinuationMask = 0xC0;
constexpr uchar ContinuationTag = 0x80;
constexpr uchar PayloadMask = 0x3F;
constexpr int PayloadBits = 6;

constexpr int Utf8LengthOf(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of a code point; returns its length.
int PutUtf8(char32_t cp, char* out)
{
    switch (Utf8LengthOf(cp)) {
    case 1:
        out[0] = static_cast<char>(cp);
        return 1;
    case 2:
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(ContinuationTag | (cp & PayloadMask));
        return 2;
    case 3:
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(ContinuationTag | ((cp >> 6) & PayloadMask));
        out[2] = static_cast<char>(ContinuationTag | (cp & PayloadMask));
        return 3;
    default:
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(ContinuationTag | ((cp >> 12) & PayloadMask));
        out[2] = static_cast<char>(ContinuationTag | ((cp >> 6) & PayloadMask));
        out[3] = static_cast<char>(ContinuationTag | (cp & PayloadMask));
        return 4;
    }
}

// The length of the well-formed UTF-8 sequence at p (its code point in *cp),
// or 0 when it is not one: overlong forms, surrogates, code points above
// U+10FFFF, stray continuation bytes and sequences cut short are refused.
int Utf8SequenceAt(const uchar* p, const uchar* end, char32_t* cp)
{
    const uchar lead = p[0];
    if (lead < 0x80) {
        *cp = lead;
        return 1;
    }
    int length = 0;
    char32_t value = 0;
    // The allowed range of the second byte; the lead byte narrows it to keep
    // out overlong forms, surrogates and values past U+10FFFF.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (end - p < length || p[1] < low || p[1] > high)
        return 0;
    value = (value << PayloadBits) | (p[1] & PayloadMask);
    for (int i = 2; i < length; ++i) {
        if ((p[i] & ContinuationMask) != ContinuationTag)
            return 0;
        value = (value << PayloadBits) | (p[i] & PayloadMask);
    }
    *cp = value;
    return length;
}

// Skips plain ASCII eight bytes at a time; almost all source text is ASCII.
const uchar* SkipAscii(const uchar* p, const uchar* end)
{
    constexpr quint64 HighBits = 0x8080808080808080ULL;
    while (end - p >= static_cast<qptrdiff>(sizeof(quint64))) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        if (word & HighBits)
            break;
        p += sizeof word;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

const uchar* BytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uchar*>(bytes.constData());
}

// Copies the ASCII run at p to out; both move past it.
void CopyAscii(const uchar*& p, const uchar* end, char*& out)
{
    const uchar* const runEnd = SkipAscii(p, end);
    std::memcpy(out, p, static_cast<size_t>(runEnd - p));
    out += runEnd - p;
    p = runEnd;
}

QByteArray Windows1252ToUtf8(const QByteArray& bytes)
{
    static constexpr auto Utf8Lengths = [] {
        std::array<quint8, 256> lengths{};
        for (int b = 0; b < 256; ++b)
            lengths[b] = static_cast<quint8>(Utf8LengthOf(Windows1252ToUnicode(static_cast<uchar>(b))));
        return lengths;
    }();

    const uchar* const begin = BytesOf(bytes);
    const uchar* const end = begin + bytes.size();
    qsizetype size = bytes.size();
    for (const uchar* p = SkipAscii(begin, end); p < end; p = SkipAscii(p + 1, end))
        size += Utf8Lengths[*p] - 1;

    QByteArray utf8(size, Qt::Uninitialized);
    char* out = utf8.data();
    const uchar* p = begin;
    while (p < end) {
        CopyAscii(p, end, out);
        if (p < end)
            out += PutUtf8(Windows1252ToUnicode(*p++), out);
    }
    return utf8;
}

// False at the first character the code page lacks (or at broken UTF-8),
// whose byte offset goes to *failedAt when asked for.
bool Utf8ToWindows1252(const QByteArray& utf8, QByteArray* out, qsizetype* failedAt = nullptr)
{
    QByteArray bytes(utf8.size(), Qt::Uninitialized);
    char* o = bytes.data();
    const uchar* p = BytesOf(utf8);
    const uchar* const end = p + utf8.size();
    while (p < end) {
        CopyAscii(p, end, o);
        if (p == end)
            break;
        char32_t cp = 0;
        const int length = Utf8SequenceAt(p, end, &cp);
        if (length == 0 || !UnicodeToWindows1252(cp, o)) {
            if (failedAt)
                *failedAt = p - BytesOf(utf8);
            return false;
        }
        ++o;
        p += length;
    }
    bytes.truncate(o - bytes.data());
    *out = bytes;
    return true;
}

// ---- Line ends -------------------------------------------------------------

// Every LF, CR LF and lone CR of the text becomes the line end given.
QByteArray ConvertLineEnds(QByteArray text, QByteArrayView lineEnd)
{
    const bool hasCr = std::memchr(text.constData(), Cr, static_cast<size_t>(text.size())) != nullptr;
    if (!hasCr && lineEnd == LfBytes)
        return text;

    // A one-byte line end never makes the text longer, so the text is
    // rewritten in place (writing never overtakes reading); a two-byte one
    // needs a buffer with room for the growth.
    const bool inPlace = lineEnd.size() <= 1;
    QByteArray result;
    if (inPlace) {
        result = std::move(text);
    } else {
        const qsizetype lineEnds = text.count(Lf) + (hasCr ? text.count(Cr) : 0);
        result = QByteArray(text.size() + lineEnds * (lineEnd.size() - 1), Qt::Uninitialized);
    }
    char* const first = result.data();
    char* out = first;
    const char* p = inPlace ? first : text.constData();
    const char* const end = p + (inPlace ? result.size() : text.size());
    while (p < end) {
        const char* q = p;
        while (q < end && *q != Lf && *q != Cr)
            ++q;
        std::memmove(out, p, static_cast<size_t>(q - p));
        out += q - p;
        if (q == end)
            break;
        // Measured before writing: in place, the line end may land on q.
        const qsizetype endLength = (*q == Cr && q + 1 < end && q[1] == Lf) ? 2 : 1;
        std::memcpy(out, lineEnd.data(), static_cast<size_t>(lineEnd.size()));
        out += lineEnd.size();
        p = q + endLength;
    }
    result.truncate(out - first);
    return result;
}

} // namespace

QByteArray LineEndOf(TOutFormat format)
{
    switch (format) {
    case TOutFormat::ofWindows:
        return CrLfBytes.toByteArray();
    case TOutFormat::ofMac:
        return CrBytes.toByteArray();
    case TOutFormat::ofUnix:
        break;
    }
    return LfBytes.toByteArray();
}

qsizetype Utf8CharacterCount(const char* bytes, qsizetype size)
{
    // The caret's column is counted from its line's start on every caret
    // move: on a line of megabytes, sixteen bytes at a time.
    qsizetype count = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // A byte starts a character unless it is 0x80..0xBF: as a signed byte,
    // unless it is below -64.
    const __m128i lowestContinuation = _mm_set1_epi8(char(0xBF));
    const __m128i zero = _mm_setzero_si128();
    while (size - i >= 16) {
        // Up to 255 blocks add into each byte before it is summed.
        __m128i starts = zero;
        for (int block = 0; block < 255 && size - i >= 16; ++block, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            starts = _mm_sub_epi8(starts, _mm_cmpgt_epi8(v, lowestContinuation));
        }
        const __m128i sums = _mm_sad_epu8(starts, zero);
        count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; i < size; ++i)
        count += (quint8(bytes[i]) & 0xC0) != 0x80;
    return count;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    const uchar* p = BytesOf(bytes);
    const uchar* const end = p + bytes.size();
    while (p < end) {
        p = SkipAscii(p, end);
        if (p == end)
            break;
        char32_t cp = 0;
        const int length = Utf8SequenceAt(p, end, &cp);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

TDecodedSource DecodeSource(QByteArray fileBytes)
{
    TDecodedSource decoded;
    if (!IsValidUtf8(fileBytes)) {
        decoded.Encoding = TTextEncoding::Windows1252;
        decoded.Utf8 = ConvertLineEnds(Windows1252ToUtf8(fileBytes), LfBytes);
        return decoded;
    }
    decoded.Encoding = TTextEncoding::Utf8;
    if (fileBytes.startsWith(Utf8Bom)) {
        decoded.Encoding = TTextEncoding::Utf8Bom;
        fileBytes.remove(0, Utf8Bom.size());
    }
    decoded.Utf8 = ConvertLineEnds(std::move(fileBytes), LfBytes);
    return decoded;
}

TEncodedSource EncodeSource(const QByteArray& utf8Text, TTextEncoding encoding, TOutFormat format)
{
    const QByteArray lineEnd = LineEndOf(format);
    QByteArray text = ConvertLineEnds(utf8Text, lineEnd);
    // Every line is followed by its line end, the last one too.
    if (!text.isEmpty() && !text.endsWith(lineEnd))
        text += lineEnd;
    switch (encoding) {
    case TTextEncoding::Utf8Bom:
        return {Utf8Bom.toByteArray() + text, TTextEncoding::Utf8Bom};
    case TTextEncoding::Windows1252: {
        TEncodedSource encoded{QByteArray(), TTextEncoding::Windows1252};
        if (Utf8ToWindows1252(text, &encoded.Bytes))
            return encoded;
        // Characters the code page lacks would be lost; UTF-8 keeps them.
        return {text, TTextEncoding::Utf8};
    }
    case TTextEncoding::Utf8:
        break;
    }
    return {text, TTextEncoding::Utf8};
}

qsizetype FirstUnencodable(const QByteArray& utf8Text, TTextEncoding encoding)
{
    if (encoding != TTextEncoding::Windows1252)
        return -1;
    QByteArray unused;
    qsizetype failedAt = -1;
    Utf8ToWindows1252(utf8Text, &unused, &failedAt);
    return failedAt;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(Windows1252ToUnicode(static_cast<uchar>(byte)));
    return text;
}

bool EncodeWindows1252(const QString& text, QByteArray* out)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* o = bytes.data();
    for (const QChar c : text) {
        // A surrogate half is part of a character beyond the code page.
        if (c.isSurrogate() || !UnicodeToWindows1252(c.unicode(), o))
            return false;
        ++o;
    }
    *out = bytes;
    return true;
}

#ifdef Q_OS_UNIX
namespace {

// The system's text for an error number.
QString SystemReason(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

// Writes all the bytes; the error number of the failure, or 0.
int WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= n;
    }
    return 0;
}

// Writes a new file beside the target and renames it over the target once
// it is complete and on disk, so the target is either the old file or the
// new one, never a mix. The bytes come from fill, which returns the error
// number of a failed write (0 on success) and may report a reason of its
// own in *readFailure. The new file gets the given permission bits, or the
// usual ones of a new file when there is no old one. An empty *reason is a
// success.
bool ReplaceFile(const QByteArray& target, std::optional<uint> permissions,
                 const std::function<int(int fd, QString* readFailure)>& fill, QString* reason)
{
    static std::atomic_uint counter{0};
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + ".orx-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(counter++);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            *reason = SystemReason(errno);
            return false;
        }
    }
    if (fd < 0) {
        *reason = SystemReason(EEXIST);
        return false;
    }
    QString readFailure;
    int failure = fill(fd, &readFailure);
    if (failure == 0 && readFailure.isEmpty() && permissions && ::fchmod(fd, mode_t(*permissions)) != 0)
        failure = errno;
    if (failure == 0 && readFailure.isEmpty() && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && readFailure.isEmpty() && ::rename(temporary.constData(), target.constData()) != 0)
        failure = errno;
    if (failure != 0 || !readFailure.isEmpty()) {
        ::unlink(temporary.constData());
        *reason = readFailure.isEmpty() ? SystemReason(failure) : readFailure;
        return false;
    }
    return true;
}

// Writes the bytes into the file itself, so that every name of a file with
// several names sees them. A copy of the old file is made beside it first
// and removed once the new bytes are on disk; should the write fail half
// way (a full disk), the old bytes are put back from that copy, or, when
// even that fails, the copy stays and the message names it.
bool WriteInPlace(const QString& path, const QByteArray& target, const QByteArray& bytes, QString* reason)
{
    const QString keep = DecodeFileName(target + ".orx-old");
    if (!MakeBackupCopy(path, keep, reason))
        return false;
    const QByteArray keepName = EncodeFileName(keep);
    auto writeInto = [&target](const char* data, qint64 size) {
        const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return errno;
        int failure = WriteAll(fd, data, size);
        if (failure == 0 && ::ftruncate(fd, off_t(size)) != 0)
            failure = errno;
        if (failure == 0 && ::fsync(fd) != 0)
            failure = errno;
        if (::close(fd) != 0 && failure == 0)
            failure = errno;
        return failure;
    };
    const int failure = writeInto(bytes.constData(), bytes.size());
    if (failure == 0) {
        ::unlink(keepName.constData());
        return true;
    }
    *reason = SystemReason(failure);
    QByteArray old;
    if (ReadWholeFile(keep, &old, nullptr) && writeInto(old.constData(), old.size()) == 0)
        ::unlink(keepName.constData());
    else
        *reason += QStringLiteral("; the old text is kept in ") + keep;
    return false;
}

// The file a name stands for: through a symbolic link the file it points
// to is written, so the link stays a link.
QByteArray WriteTarget(const QString& path)
{
    const QByteArray name = EncodeFileName(path);
    struct stat link {};
    if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* real = ::realpath(name.constData(), nullptr)) {
            QByteArray resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return name;
}

} // namespace

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray target = WriteTarget(path);
    const QString targetName = DecodeFileName(target);
    if (!MayWriteFile(targetName, error))
        return false;
    const TFileStatus existing = StatFile(targetName);
    QString reason;
    const bool written =
        existing.IsRegular && existing.Links > 1
            ? WriteInPlace(targetName, target, bytes, &reason)
            : ReplaceFile(target, existing.Exists ? std::optional<uint>(existing.Permissions) : std::nullopt,
                          [&bytes](int fd, QString*) { return WriteAll(fd, bytes.constData(), bytes.size()); },
                          &reason);
    if (!written && error)
        *error = FileError(CannotCreateFile, path, reason);
    return written;
}
#else
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = FileError(CannotCreateFile, path, reason);
        return false;
    };

    // Through a symbolic link the file it points to is replaced, so the link
    // stays a link.
    const QFileInfo given(path);
    const QString target = given.isSymLink() && given.exists() ? given.canonicalFilePath() : path;
    const QFileInfo existing(target);
    if (!MayWriteFile(target, error))
        return false;

    QSaveFile file(target);
    // Writing in place would leave a half-written file after a failure.
    file.setDirectWriteFallback(false);
    // Unbuffered: a buffered write fails only when the buffer is flushed at
    // commit time, and the save file does not see that failure, so a full
    // disk would replace the file with its first part and report success.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(ReasonOf(file, errno));
    if (existing.exists())
        file.setPermissions(StoredPermissions(existing));
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = ReasonOf(file, errno);
        file.cancelWriting();
        return fail(reason);
    }
    errno = 0;
    if (!file.commit())
        return fail(ReasonOf(file, errno));
    return true;
}

#endif

QString WriteFailureReason(const QString& path, qint64 size)
{
#ifdef Q_OS_UNIX
    constexpr qint64 MinimumTrial = 4096;
    const QFileInfo info(path);
    const QByteArray trial = EncodeFileName(info.absolutePath() + QStringLiteral("/.write-trial-")
                                               + QString::number(QCoreApplication::applicationPid()));
    const int fd = ::open(trial.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const QByteArray block(qMax(qMax(MinimumTrial, info.size()), size), '\0');
    int failure = 0;
    for (qsizetype done = 0; done < block.size() && failure == 0;) {
        const ssize_t n = ::write(fd, block.constData() + done, size_t(block.size() - done));
        if (n < 0)
            failure = errno;
        else
            done += n;
    }
    if (failure == 0 && ::fsync(fd) != 0)
        failure = errno;
    ::close(fd);
    ::unlink(trial.constData());
    return failure == 0 ? QString() : QString::fromLocal8Bit(std::strerror(failure));
#else
    Q_UNUSED(path);
    Q_UNUSED(size);
    return QString();
#endif
}

bool MayWriteFile(const QString& path, QString* error)
{
    if (!IsReadOnlyFile(path))
        return true;
    if (error) {
        // The system's reason where it has one: a read-only mount is not a
        // question of permissions.
        QString reason = PermissionDenied;
#ifdef Q_OS_UNIX
        if (::access(EncodeFileName(path).constData(), W_OK) != 0 && errno != EACCES)
            reason = QString::fromLocal8Bit(std::strerror(errno));
#endif
        *error = FileError(CannotCreateFile, path, reason);
    }
    return false;
}

#ifdef Q_OS_UNIX
bool MakeBackupCopy(const QString& path, const QString& backupPath, QString* error)
{
    QFile source(path);
    QString reason;
    if (!OpenRegularFile(source, &reason)) {
        if (error)
            *error = FileError(CannotOpenFile, path, reason);
        return false;
    }
    const TFileStatus status = StatFile(path);
    QString failure;
    const bool copied = ReplaceFile(
        EncodeFileName(backupPath), status.Permissions,
        [&source, &path](int fd, QString* readFailure) {
            while (!source.atEnd()) {
                const QByteArray chunk = source.read(CopyChunk);
                if (source.error() != QFileDevice::NoError) {
                    *readFailure = FileError(CannotOpenFile, path, source.errorString());
                    return 0;
                }
                if (const int failed = WriteAll(fd, chunk.constData(), chunk.size()))
                    return failed;
            }
            return 0;
        },
        &failure);
    if (!copied && error)
        *error = failure.startsWith(CannotOpenFile.arg(path)) ? failure : FileError(CannotCreateFile, backupPath, failure);
    return copied;
}
#else
bool MakeBackupCopy(const QString& path, const QString& backupPath, QString* error)
{
    auto fail = [&](const QString& what, const QString& name, const QString& reason) {
        if (error)
            *error = FileError(what, name, reason);
        return false;
    };
    QFile source(path);
    QString reason;
    if (!OpenRegularFile(source, &reason))
        return fail(CannotOpenFile, path, reason);
    QSaveFile backup(backupPath);
    backup.setDirectWriteFallback(false);
    // Unbuffered, so that a failed write is seen (see WriteFileAtomically).
    if (!backup.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(CannotCreateFile, backupPath, ReasonOf(backup, errno));
    backup.setPermissions(StoredPermissions(QFileInfo(path)));
    QByteArray chunk;
    while (!source.atEnd()) {
        chunk = source.read(CopyChunk);
        if (source.error() != QFileDevice::NoError) {
            backup.cancelWriting();
            return fail(CannotOpenFile, path, source.errorString());
        }
        errno = 0;
        if (backup.write(chunk) != chunk.size()) {
            const QString writeReason = ReasonOf(backup, errno);
            backup.cancelWriting();
            return fail(CannotCreateFile, backupPath, writeReason);
        }
    }
    errno = 0;
    if (!backup.commit())
        return fail(CannotCreateFile, backupPath, ReasonOf(backup, errno));
    return true;
}

#endif

bool ReadWholeFile(const QString& path, QByteArray* bytes, QString* error, qint64 maxBytes)
{
    QFile file(path);
    QString reason;
    if (OpenRegularFile(file, &reason)) {
        if (maxBytes >= 0 && file.size() > maxBytes) {
            reason = TooLargeFile.arg(maxBytes);
        } else {
            // Reading one byte past the cap tells a file that grew meanwhile.
            // The size is read first, so the buffer is the file's size, not
            // the cap's; a file that grew is read on up to the cap.
            QByteArray content;
            if (maxBytes >= 0) {
                const qint64 size = file.size();
                content = file.read(std::min(size, maxBytes) + 1);
                if (content.size() > size && content.size() <= maxBytes)
                    content += file.read(maxBytes + 1 - content.size());
            } else {
                content = file.readAll();
            }
            if (file.error() == QFileDevice::NoError && (maxBytes < 0 || content.size() <= maxBytes)) {
                *bytes = std::move(content);
                return true;
            }
            reason = file.error() == QFileDevice::NoError ? TooLargeFile.arg(maxBytes) : file.errorString();
        }
    }
    if (error)
        *error = FileError(CannotOpenFile, path, reason);
    return false;
}

bool OpenForReading(QFile& file, QString* error)
{
    QString reason;
    if (OpenRegularFile(file, &reason))
        return true;
    if (error)
        *error = FileError(CannotOpenFile, file.fileName(), reason);
    return false;
}

bool ProbeReadableFile(const QString& path, QString* error)
{
    QFile file(path);
    return OpenForReading(file, error);
}
