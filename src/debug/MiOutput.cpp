/*
 * Parses one line of GDB machine-interface output into a TMiRecord, and quotes text for GDB's
 * commands. ParseMiRecord strips the line end, recognises the bare prompt, reads an optional
 * numeric token and the one-character record kind, then hands the rest to TMiReader. Stream
 * records take exactly one C string; other records take a class name followed by comma-separated
 * name=value results. TMiReader moves one cursor along the line and returns false at the first
 * mismatch, and any false rejects the whole line. TMiValue's lookups search a parsed tuple's items
 * by name, and MiQuoted turns text back into a quoted C string.
 */
#include "debug/MiOutput.h"

namespace {

// Each read method advances pos_ only past what it accepts and returns false on a mismatch, so
// callers just chain them with && and drop the record on any false.
class TMiReader {
public:
    explicit TMiReader(QByteArrayView line) : s_(line) {}

    bool AtEnd() const { return pos_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    // Peek returns '\0' at the end, so the AtEnd test keeps Take('\0') from succeeding past the
    // line.
    bool Take(char c)
    {
        if (Peek() != c || AtEnd())
            return false;
        ++pos_;
        return true;
    }

    // A variable or class name: letters, digits, '-' and '_'.
    bool Name(QString* name)
    {
        const qsizetype start = pos_;
        while (!AtEnd()) {
            const char c = s_[pos_];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
                ++pos_;
            else
                break;
        }
        if (pos_ == start)
            return false;
        *name = QString::fromLatin1(s_.sliced(start, pos_ - start));
        return true;
    }

    // A C string as GDB writes it; its bytes are UTF-8 once unescaped.
    bool CString(QString* text)
    {
        // The closing quote must be found before the line ends; an unterminated string or a
        // trailing lone backslash returns false.
        if (!Take('"'))
            return false;
        QByteArray bytes;
        while (!AtEnd()) {
            const char c = s_[pos_++];
            if (c == '"') {
                *text = QString::fromUtf8(bytes);
                return true;
            }
            if (c != '\\') {
                bytes += c;
                continue;
            }
            if (AtEnd())
                return false;
            const char e = s_[pos_++];
            switch (e) {
            case 'n': bytes += '\n'; break;
            case 't': bytes += '\t'; break;
            case 'r': bytes += '\r'; break;
            case 'a': bytes += '\a'; break;
            case 'b': bytes += '\b'; break;
            case 'f': bytes += '\f'; break;
            case 'v': bytes += '\v'; break;
            case 'e': bytes += '\x1b'; break;
            default:
                // Up to three octal digits make one byte, and the mask keeps it in range: \101
                // gives 65, while \777 gives 511 & 0xFF = 255.
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    for (int k = 0; k < 2 && Peek() >= '0' && Peek() <= '7'; ++k)
                        value = value * 8 + (s_[pos_++] - '0');
                    bytes += char(value & 0xFF);
                } else {
                    bytes += e; // \" \\ and anything else stand for themselves
                }
            }
        }
        return false;
    }

    // depth counts nesting from the record's top-level results (depth 1), and each tuple or list
    // item adds one, so refusing above MiMaxDepth bounds the recursion through Value and Result.
    bool Value(TMiValue* value, int depth)
    {
        if (depth > MiMaxDepth)
            return false;
        if (Peek() == '"') {
            value->Kind = TMiValue::String;
            return CString(&value->Text);
        }
        if (Take('{')) {
            value->Kind = TMiValue::Tuple;
            if (Take('}'))
                return true;
            do {
                std::pair<QString, TMiValue> item;
                if (!Result(&item, depth + 1))
                    return false;
                value->Items << std::move(item);
            } while (Take(','));
            return Take('}');
        }
        if (Take('[')) {
            value->Kind = TMiValue::List;
            if (Take(']'))
                return true;
            do {
                std::pair<QString, TMiValue> item;
                // A list holds values or results, never both kinds; GDB
                // keeps to that, and nothing here relies on it.
                if (Peek() == '"' || Peek() == '{' || Peek() == '[') {
                    if (!Value(&item.second, depth + 1))
                        return false;
                } else if (!Result(&item, depth + 1)) {
                    return false;
                }
                value->Items << std::move(item);
            } while (Take(','));
            return Take(']');
        }
        return false;
    }

    // A result is name=value; the value keeps the caller's depth because Value itself counts the
    // nesting.
    bool Result(std::pair<QString, TMiValue>* item, int depth)
    {
        return Name(&item->first) && Take('=') && Value(&item->second, depth);
    }

    // Left public so ParseMiRecord can place the cursor after the token and the kind character,
    // which it scans itself.
    qsizetype pos_ = 0;

private:
    QByteArrayView s_;
};

// Maps a record's leading character to its kind; any other character means the line is not a
// record.
std::optional<TMiRecordKind> KindOf(char c)
{
    switch (c) {
    case '^': return TMiRecordKind::Result;
    case '*': return TMiRecordKind::ExecAsync;
    case '+': return TMiRecordKind::StatusAsync;
    case '=': return TMiRecordKind::NotifyAsync;
    case '~': return TMiRecordKind::Console;
    case '@': return TMiRecordKind::Target;
    case '&': return TMiRecordKind::Log;
    default: return std::nullopt;
    }
}

} // namespace

const TMiValue* TMiValue::Field(QStringView name) const
{
    for (const auto& item : Items)
        if (item.first == name)
            return &item.second;
    return nullptr;
}

QString TMiValue::TextOf(QStringView name) const
{
    const TMiValue* value = Field(name);
    return value && value->Kind == String ? value->Text : QString();
}

int TMiValue::Number(QStringView name, int fallback) const
{
    bool ok = false;
    // Base 0 accepts C-style prefixes, so "0x1f" gives 31; a missing or non-string item yields
    // empty text, which fails to convert and gives the fallback.
    const int number = TextOf(name).toInt(&ok, 0);
    return ok ? number : fallback;
}

std::optional<TMiRecord> ParseMiRecord(QByteArrayView line)
{
    // Both CR and LF are stripped, so lines ending in CR LF parse the same as lines ending in LF.
    while (line.endsWith('\r') || line.endsWith('\n'))
        line.chop(1);
    const QByteArrayView prompt("(gdb)");
    // "(gdb)" followed only by blanks is the prompt; the default TMiRecord already has the Prompt
    // kind.
    if (line.startsWith(prompt) && line.sliced(prompt.size()).trimmed().isEmpty())
        return TMiRecord{};

    TMiReader reader(line);
    TMiRecord record;
    qsizetype digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    if (digits > 0) {
        // A token too long for a number is no token of ours.
        if (digits > 18)
            return std::nullopt;
        // At most 18 digits reach here, which always fit in a qint64, so the conversion cannot
        // overflow.
        record.Token = line.first(digits).toLongLong();
        reader.pos_ = digits;
    }
    const auto kind = KindOf(reader.Peek());
    if (!kind)
        return std::nullopt;
    reader.pos_ += 1;
    record.Kind = *kind;
    switch (*kind) {
    case TMiRecordKind::Console:
    case TMiRecordKind::Target:
    case TMiRecordKind::Log:
        // Stream records never carry a token and hold exactly one C string with nothing after it.
        if (record.Token >= 0 || !reader.CString(&record.Stream) || !reader.AtEnd())
            return std::nullopt;
        return record;
    default:
        break;
    }
    if (!reader.Name(&record.Class))
        return std::nullopt;
    // Each result after the class is preceded by a comma, as in done,bkpt={...}; a comma with no
    // valid result after it rejects the line.
    while (reader.Take(',')) {
        std::pair<QString, TMiValue> item;
        if (!reader.Result(&item, 1))
            return std::nullopt;
        record.Results.Items << std::move(item);
    }
    // Any text left after the last result means the line broke the grammar, so none of it is
    // returned.
    if (!reader.AtEnd())
        return std::nullopt;
    return record;
}

QByteArray MiQuoted(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray quoted;
    quoted.reserve(utf8.size() + 2);
    quoted += '"';
    // Only quote, backslash, LF, CR and TAB are escaped; all other bytes, UTF-8 included, pass
    // through, so a"b becomes "a\"b".
    for (const char c : utf8) {
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default: quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}
