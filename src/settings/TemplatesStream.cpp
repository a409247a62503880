/*
 * Reads and writes the code-templates file as a binary object stream: the signature, a holder
 * object with one collection property "P", and a collection of items each carrying Name,
 * Description and a list of code lines. WriteTemplatesStream builds the bytes in one pass, and
 * SaveTemplatesFile writes them at once. LoadTemplatesFile reads the file and parses it with
 * TStreamReader, which walks the bytes with one position and keeps the first error. On a failed
 * parse, the items completed before the error can be returned through intact.
 * KeepDamagedTemplatesFile copies a bad file aside under a free name.
 */
#include "settings/TemplatesStream.h"

#include <QFile>
#include <QFileInfo>

#include "platform/SourceText.h"
#include "settings/EnvironmentSettings.h"

namespace {

// Value kinds of the object stream.
enum : quint8 {
    // Each value in the stream starts with one of these kind bytes; vaList opens both an item and
    // a list of code lines, and vaNull closes them.
    vaNull = 0x00, vaList = 0x01, vaInt8 = 0x02, vaInt16 = 0x03, vaInt32 = 0x04,
    vaString = 0x06, vaLString = 0x0C, vaCollection = 0x0E, vaWString = 0x12, vaUTF8String = 0x14,
};

constexpr char Signature[] = "TPF0";
constexpr char HolderClass[] = "TPersHolder";
constexpr char CollectionProperty[] = "P";
constexpr char NameProperty[] = "Name";
constexpr char DescriptionProperty[] = "Description";
constexpr char CodeProperty[] = "Code.Strings";
// The longest text a one-byte length can give; longer Windows-1252 text is written as vaLString.
constexpr int ShortStringMax = 255;

const QString ReadErrorText = QStringLiteral("Error reading file %1. %2");
const QString InvalidStream = QStringLiteral("Invalid stream format");
const QString StreamEnds = QStringLiteral("Stream read error");
const QString InvalidValue = QStringLiteral("Invalid property value");
const QString UnknownProperty = QStringLiteral("Unknown property %1");
const QString DamagedSuffix = QStringLiteral(".damaged");
const QString KeepFailed = QStringLiteral("The damaged templates file %1 could not be kept as %2.");

// --- Writing ---

void PutLength32(QByteArray& out, quint32 length)
{
    // Four bytes, low byte first, the order Length32 reads back.
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((length >> shift) & 0xFF));
}

void PutShortString(QByteArray& out, const char* text)
{
    const QByteArray bytes(text);
    // The length is a single byte, so only the fixed names written here pass through this, the
    // empty object name included.
    out.append(char(bytes.size()));
    out.append(bytes);
}

void PutString(QByteArray& out, const QString& text)
{
    QByteArray bytes;
    // Text with no Windows-1252 form goes out as UTF-8 with a 32-bit length. Otherwise "begin"
    // becomes 0x06, 0x05 and its five bytes, and text over 255 bytes gets vaLString with a
    // four-byte length.
    if (!EncodeWindows1252(text, &bytes)) {
        bytes = text.toUtf8();
        out.append(char(vaUTF8String));
        PutLength32(out, quint32(bytes.size()));
    } else if (bytes.size() <= ShortStringMax) {
        out.append(char(vaString));
        out.append(char(bytes.size()));
    } else {
        out.append(char(vaLString));
        PutLength32(out, quint32(bytes.size()));
    }
    out.append(bytes);
}

// --- Reading ---

class TStreamReader {
public:
    explicit TStreamReader(const QByteArray& bytes) : bytes_(bytes) {}

    QString Error;

    // Only the first reason is kept, so the reported error names where parsing first broke, not a
    // later consequence of it.
    bool Fail(const QString& reason)
    {
        if (Error.isEmpty())
            Error = reason;
        return false;
    }
    bool Byte(quint8* value)
    {
        if (pos_ >= bytes_.size())
            return Fail(StreamEnds);
        *value = quint8(bytes_.at(pos_++));
        return true;
    }
    bool Peek(quint8* value)
    {
        if (pos_ >= bytes_.size())
            return Fail(StreamEnds);
        *value = quint8(bytes_.at(pos_));
        return true;
    }
    bool Bytes(qsizetype count, QByteArray* out)
    {
        // Comparing against the bytes left avoids an overflowing sum; a negative count fails too,
        // and pos_ then does not move.
        if (count < 0 || count > bytes_.size() - pos_)
            return Fail(StreamEnds);
        *out = bytes_.mid(pos_, count);
        pos_ += count;
        return true;
    }
    bool Length32(quint32* length)
    {
        QByteArray raw;
        if (!Bytes(4, &raw))
            return false;
        *length = 0;
        // Bytes 01 02 00 00 give 0x0201, that is 513.
        for (int i = 3; i >= 0; --i)
            *length = (*length << 8) | quint8(raw.at(i));
        return true;
    }
    bool ShortString(QByteArray* text)
    {
        quint8 length = 0;
        return Byte(&length) && Bytes(length, text);
    }
    bool Expect(quint8 wanted)
    {
        quint8 value = 0;
        if (!Byte(&value))
            return false;
        // A wrong byte is consumed before the failure, but after any failure the parse stops.
        return value == wanted || Fail(InvalidStream);
    }

    // A text value of any string kind.
    bool String(QString* text)
    {
        quint8 kind = 0;
        if (!Byte(&kind))
            return false;
        QByteArray raw;
        quint32 length = 0;
        switch (kind) {
        case vaString: {
            quint8 shortLength = 0;
            if (!Byte(&shortLength) || !Bytes(shortLength, &raw))
                return false;
            *text = DecodeWindows1252(raw);
            return true;
        }
        case vaLString:
            if (!Length32(&length) || !Bytes(qsizetype(length), &raw))
                return false;
            *text = DecodeWindows1252(raw);
            return true;
        case vaUTF8String:
            if (!Length32(&length) || !Bytes(qsizetype(length), &raw))
                return false;
            *text = QString::fromUtf8(raw);
            return true;
        case vaWString:
            // The length counts UTF-16 code units.
            if (!Length32(&length) || length > quint32(bytes_.size()) || !Bytes(qsizetype(length) * 2, &raw))
                return Fail(StreamEnds);
            // A lone surrogate half becomes "?" here, as it would when the
            // text is written again as UTF-8, so what is read writes back
            // the same.
            *text = QString::fromUtf8(
                QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2).toUtf8());
            return true;
        default:
            return Fail(InvalidValue);
        }
    }

    // An integer value that may stand in front of a collection item.
    bool SkipInteger(quint8 kind)
    {
        QByteArray raw;
        // A kind that is neither vaInt8 nor vaInt16 is taken as four bytes, which fits vaInt32,
        // the only other kind Collection passes.
        const qsizetype size = kind == vaInt8 ? 1 : kind == vaInt16 ? 2 : 4;
        return Bytes(size, &raw);
    }

    bool Item(TCodeTemplate* item)
    {
        for (;;) {
            QByteArray property;
            if (!ShortString(&property))
                return false;
            // An empty property name ends the item; properties never seen keep their defaults,
            // matching the writer, which leaves empty fields out.
            if (property.isEmpty())
                return true; // the item's end
            if (property == NameProperty) {
                if (!String(&item->Name))
                    return false;
            } else if (property == DescriptionProperty) {
                if (!String(&item->Description))
                    return false;
            } else if (property == CodeProperty) {
                if (!CodeLines(&item->Code))
                    return false;
            } else {
                // One unknown property stops the whole read, not just this item.
                return Fail(UnknownProperty.arg(DecodeWindows1252(property)));
            }
        }
    }

    bool CodeLines(QStringList* lines)
    {
        if (!Expect(vaList))
            return false;
        lines->clear();
        for (;;) {
            quint8 next = 0;
            if (!Peek(&next))
                return false;
            // Peek leaves a non-null byte in place so that String reads it as the line's kind.
            if (next == vaNull) {
                ++pos_;
                return true;
            }
            QString line;
            if (!String(&line))
                return false;
            lines->append(line);
        }
    }

    bool Collection(QList<TCodeTemplate>* items)
    {
        for (;;) {
            quint8 kind = 0;
            if (!Byte(&kind))
                return false;
            if (kind == vaNull)
                return true;
            // An integer in front of an item is skipped, and the byte after it must then open the
            // item.
            if (kind == vaInt8 || kind == vaInt16 || kind == vaInt32) {
                if (!SkipInteger(kind) || !Byte(&kind))
                    return false;
            }
            if (kind != vaList)
                return Fail(InvalidStream);
            TCodeTemplate item;
            if (!Item(&item))
                return false;
            // Each item is appended only once complete, so intact never holds a half-read item.
            items->append(item);
        }
    }

    bool Holder(QList<TCodeTemplate>* items)
    {
        QByteArray signature, unused, property;
        // The signature is checked before anything is consumed, so a buffer shorter than four
        // bytes fails as an invalid format, not as a read error.
        if (!bytes_.startsWith(Signature))
            return Fail(InvalidStream);
        Bytes(4, &signature);
        // The class and object names are not checked.
        if (!ShortString(&unused) || !ShortString(&unused))
            return false;
        bool sawCollection = false;
        for (;;) {
            if (!ShortString(&property))
                return false;
            if (property.isEmpty())
                break; // the end of the holder's properties
            // A property other than "P", or a second "P", fails the read.
            if (property != CollectionProperty || sawCollection)
                return Fail(UnknownProperty.arg(DecodeWindows1252(property)));
            if (!Expect(vaCollection) || !Collection(items))
                return false;
            sawCollection = true;
        }
        // The holder has no child objects.
        return Expect(vaNull) && (sawCollection || Fail(InvalidStream));
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray WriteTemplatesStream(const QList<TCodeTemplate>& templates)
{
    // Written in the order Holder reads: signature, class name, an empty object name, then the
    // single collection property.
    QByteArray out(Signature);
    PutShortString(out, HolderClass);
    PutShortString(out, "");
    PutShortString(out, CollectionProperty);
    out.append(char(vaCollection));
    for (const TCodeTemplate& item : templates) {
        out.append(char(vaList));
        // Empty fields are left out, and the reader leaves them at their defaults, so they read
        // back the same.
        if (!item.Name.isEmpty()) {
            PutShortString(out, NameProperty);
            PutString(out, item.Name);
        }
        if (!item.Description.isEmpty()) {
            PutShortString(out, DescriptionProperty);
            PutString(out, item.Description);
        }
        if (!item.Code.isEmpty()) {
            PutShortString(out, CodeProperty);
            out.append(char(vaList));
            for (const QString& line : item.Code)
                PutString(out, line);
            out.append(char(vaNull));
        }
        out.append(char(vaNull));
    }
    out.append(char(vaNull)); // the collection's end
    out.append(char(vaNull)); // the holder's properties end
    out.append(char(vaNull)); // the holder has no children
    return out;
}

bool ReadTemplatesStream(const QByteArray& bytes, QList<TCodeTemplate>* templates, QString* error,
                         QList<TCodeTemplate>* intact)
{
    TStreamReader reader(bytes);
    QList<TCodeTemplate> items;
    if (!reader.Holder(&items)) {
        if (error)
            *error = reader.Error;
        if (intact)
            *intact = std::move(items);
        return false;
    }
    *templates = std::move(items);
    return true;
}

TTemplatesLoad LoadTemplatesFile(const QString& path, QList<TCodeTemplate>* list, QString* error,
                                 QList<TCodeTemplate>* intact)
{
    if (!QFileInfo::exists(path))
        return TTemplatesLoad::Missing;
    QByteArray bytes;
    // On a read failure *error is whatever ReadWholeFile set; a file over TemplatesFileSizeLimit
    // is passed to it as the limit.
    if (!ReadWholeFile(path, &bytes, error, TemplatesFileSizeLimit))
        return TTemplatesLoad::Failed;
    QList<TCodeTemplate> items;
    QString reason;
    if (!ReadTemplatesStream(bytes, &items, &reason, intact)) {
        if (error)
            *error = ReadErrorText.arg(path, reason);
        return TTemplatesLoad::Failed;
    }
    // A valid stream with no items returns Kept and leaves *list as it was, so the caller's
    // current templates stay.
    if (items.isEmpty())
        return TTemplatesLoad::Kept;
    *list = std::move(items);
    return TTemplatesLoad::Loaded;
}

bool SaveTemplatesFile(const QString& path, const QList<TCodeTemplate>& list, QString* error)
{
    return WriteFileAtomically(path, WriteTemplatesStream(list), error);
}

QString TemplatesFilePath() { return BinFolder() + QLatin1String(TemplatesFileName); }

QString KeepDamagedTemplatesFile(const QString& path, QString* error)
{
    QString kept = path + DamagedSuffix;
    // Tries "path.damaged", then ".damaged.2", ".damaged.3" and on; the link check also treats a
    // dangling link as taken, since exists follows links.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = path + DamagedSuffix + QLatin1Char('.') + QString::number(n);
    // The damaged file is copied, not moved, so it stays at path; an empty result means the copy
    // failed.
    if (QFile::copy(path, kept))
        return kept;
    if (error)
        *error = KeepFailed.arg(path, kept);
    return QString();
}
