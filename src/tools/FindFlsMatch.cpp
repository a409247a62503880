/*
 * Finds a pattern's hits in one file's bytes in one of three ways, chosen in the constructor. An
 * empty text or one holding a line end finds nothing. When case is ignored and the text goes
 * beyond ASCII, the file is decoded and case-folded before searching. Otherwise a TByteNeedle
 * searches the raw bytes, over the text's UTF-8 form and, for text beyond ASCII, over its
 * Windows-1252 form as well. Search picks the path from the buffer's UTF-8 validity; both paths
 * number lines, make rows through RowTextOf and record the byte span of the last hit.
 */
#include "tools/FindFlsMatch.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "platform/SourceText.h"
#include "platform/ByteScan.h"
#include "tools/FindFlsTexts.h"

namespace {

constexpr char Lf = '\n';
constexpr char Cr = '\r';
constexpr uchar AsciiCaseBit = 0x20;
constexpr int MaxUtf8BytesPerChar = 4;
constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

enum TEncodingGuess { egUnknown, egUtf8, egAnsi };

bool IsLineEnd(char c) { return c == Lf || c == Cr; }

bool IsValidUtf8Bytes(const char* data, qsizetype size)
{
    return IsValidUtf8(QByteArray::fromRawData(data, size));
}

QString DecodeBytes(const char* data, qsizetype size, bool utf8)
{
    if (utf8) {
        // A line may start with U+FEFF (after the file's first line): it is
        // text there, which fromUtf8 would drop as a byte-order mark.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(QByteArrayView(data, size));
    }
    return DecodeWindows1252(QByteArray::fromRawData(data, size));
}

// The row text of a line whose shown part is ASCII, straight from its
// bytes, as RowTextOf would give it; false when that part holds another
// byte.
bool AsciiRowText(const char* begin, const char* end, QString& row)
{
    const qsizetype length = std::min<qsizetype>(end - begin, FindRowTextLimit);
    row.resize(length);
    return WidenAsciiRow(begin, length, reinterpret_cast<char16_t*>(row.data()));
}

// The text with every character folded, each keeping its length.
QString FoldedText(const QString& text)
{
    QString folded = text;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded[i];
        if (c.isHighSurrogate() && i + 1 < folded.size() && folded[i + 1].isLowSurrogate()) {
            const char32_t upper = FoldForFind(QChar::surrogateToUcs4(c, folded[i + 1]));
            // Written back only when the upper form also takes two code units, so the text keeps
            // its length and its indexes stay those of the unfolded text.
            if (QChar::requiresSurrogates(upper)) {
                folded[i] = QChar::highSurrogate(upper);
                folded[i + 1] = QChar::lowSurrogate(upper);
            }
            ++i;
        } else if (!c.isSurrogate()) {
            folded[i] = QChar(char16_t(FoldForFind(c.unicode())));
        }
    }
    return folded;
}

} // namespace

// A non-ASCII character whose upper form is ASCII keeps its own code: dotless ı (U+0131), whose
// upper case is I, never matches i or I, while é (U+00E9) folds to É (U+00C9).
char32_t FoldForFind(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - AsciiCaseBit : c;
    const char32_t upper = QChar::toUpper(c);
    return upper < 0x80 ? c : upper;
}

QString RowTextOf(QStringView line)
{
    qsizetype length = std::min<qsizetype>(line.size(), FindRowTextLimit);
    // When the cut would fall inside a surrogate pair, the high half is dropped too, so such a row
    // is one code unit shorter than the limit.
    if (length < line.size() && length > 0 && line[length - 1].isHighSurrogate())
        --length;
    QString text = line.left(length).toString();
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            c = QLatin1Char(' ');
    }
    return text;
}

TFileMatcher::TFileMatcher(const TFindPattern& pattern) : pattern_(pattern)
{
    const QString& text = pattern.Text;
    // Lines are split at LF and CR, so a text holding either can never lie within one line.
    empty_ = text.isEmpty() || text.contains(QLatin1Char(Lf)) || text.contains(QLatin1Char(Cr));
    ascii_ = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (empty_)
        return;
    if (pattern.IgnoreCase && !ascii_) {
        // Folding outside ASCII needs the decoded text.
        folded_ = FoldedText(text);
        return;
    }
    // This is reached only when the text is ASCII or case counts, so the needle ignores case only
    // for ASCII text.
    utf8Scanner_ = new TByteNeedle(text.toUtf8(), pattern.IgnoreCase);
    QByteArray ansi;
    // ASCII text has the same bytes in both encodings, so both pointers share one needle, and the
    // destructor deletes it only once.
    if (ascii_)
        ansiScanner_ = utf8Scanner_;
    else if (EncodeWindows1252(text, &ansi))
        ansiScanner_ = new TByteNeedle(ansi, false);
}

TFileMatcher::~TFileMatcher()
{
    if (ansiScanner_ != utf8Scanner_)
        delete ansiScanner_;
    delete utf8Scanner_;
}

qint64 TFileMatcher::Search(const char* data, qsizetype size, const THitFn& onHit, TSpan* lastHit) const
{
    TSpan unused;
    TSpan& last = lastHit ? *lastHit : unused;
    last = TSpan();
    if (empty_ || size == 0)
        return 0;
    // A non-empty folded_ means the decoded path, ASCII text needs no encoding check, and
    // otherwise the file's UTF-8 validity picks the needle.
    if (!folded_.isEmpty())
        return SearchDecoded(data, size, IsValidUtf8Bytes(data, size), onHit, &last);
    if (ascii_)
        // ASCII bytes mean the same in both encodings: which one the file is
        // in matters only for the text of a row.
        return SearchBytes(*utf8Scanner_, data, size, egUnknown, onHit, &last);
    if (IsValidUtf8Bytes(data, size))
        return SearchBytes(*utf8Scanner_, data, size, egUtf8, onHit, &last);
    return ansiScanner_ ? SearchBytes(*ansiScanner_, data, size, egAnsi, onHit, &last) : 0;
}

qint64 TFileMatcher::SearchBytes(const TByteNeedle& scanner, const char* data, qsizetype size,
                                 int encoding, const THitFn& onHit, TSpan* lastHit) const
{
    const char* const end = data + size;
    const char* p = data;
    const char* counted = data; // the start of a line whose number is known
    qint64 lineNumber = 1;
    const char* lineEnd = nullptr;
    QString rowText;
    qint64 hits = 0;
    while (const char* hit = scanner.Find(p, end)) {
        // Searching on from after the hit keeps hits from overlapping: "aa" in "aaa" hits at 0
        // only. A hit rejected below as part of a word is still skipped past.
        p = hit + scanner.Length();
        if (pattern_.WholeWords) {
            // Line ends and bytes of characters beyond ASCII are no word
            // characters, so the bytes next to the hit are its real
            // neighbours.
            if ((hit > data && IsFindWordChar(uchar(hit[-1]))) || (p < end && IsFindWordChar(uchar(*p))))
                continue;
        }
        // Only the first hit in a line looks for the line's bounds; later hits before lineEnd
        // reuse its number and row text. Line ends are counted on from counted, the last known
        // line start, rather than from the start of the file.
        if (!lineEnd || hit >= lineEnd) {
            const char* lineStart = hit;
            while (lineStart > counted && !IsLineEnd(lineStart[-1]))
                --lineStart;
            lineNumber += CountLineEnds(counted, lineStart);
            counted = lineStart;
            lineEnd = FindLineEnd(p, end);
            // A row of ASCII reads the same in either encoding: the file's
            // is looked for only when a row needs it.
            if (!AsciiRowText(lineStart, lineEnd, rowText)) {
                if (encoding == egUnknown)
                    encoding = IsValidUtf8Bytes(data, size) ? egUtf8 : egAnsi;
                const bool utf8 = encoding == egUtf8;
                if (utf8 && lineStart == data && QByteArrayView(data, size).startsWith(Utf8Bom))
                    lineStart += Utf8Bom.size();
                // Enough bytes for the row limit's worth of characters: four per character in
                // UTF-8, one in Windows-1252.
                const qsizetype wanted = qsizetype(FindRowTextLimit) * (utf8 ? MaxUtf8BytesPerChar : 1);
                rowText = RowTextOf(DecodeBytes(lineStart, std::min<qsizetype>(lineEnd - lineStart, wanted), utf8));
            }
        }
        ++hits;
        *lastHit = {hit - data, scanner.Length()};
        onHit(lineNumber, rowText);
    }
    return hits;
}

qint64 TFileMatcher::SearchDecoded(const char* data, qsizetype size, bool utf8, const THitFn& onHit,
                                   TSpan* lastHit) const
{
    // The byte-order mark is dropped before decoding, and skipped adds its length back to the
    // reported offset.
    qsizetype skipped = 0;
    if (utf8 && QByteArrayView(data, size).startsWith(Utf8Bom)) {
        skipped = Utf8Bom.size();
        data += Utf8Bom.size();
        size -= Utf8Bom.size();
    }
    const QString text = DecodeBytes(data, size, utf8);
    // Folding keeps lengths, so an index in folded is the same index in text, which the word test
    // and the row text read.
    const QString folded = FoldedText(text);
    const qsizetype length = folded_.size();
    qint64 hits = 0;
    qint64 lineNumber = 1;
    qsizetype lineStart = 0;
    qsizetype lastAt = -1;
    // The loop runs once more for an empty last line after a final line end, or once for an empty
    // file; such lines hold no hit because folded_ is not empty.
    while (lineStart <= text.size()) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != QLatin1Char(Lf) && text[lineEnd] != QLatin1Char(Cr))
            ++lineEnd;
        const QStringView line = QStringView(folded).mid(lineStart, lineEnd - lineStart);
        QString rowText;
        for (qsizetype at = line.indexOf(folded_); at >= 0; at = line.indexOf(folded_, at + length)) {
            if (pattern_.WholeWords) {
                const qsizetype before = lineStart + at - 1;
                const qsizetype after = lineStart + at + length;
                if ((at > 0 && IsFindWordChar(text[before].unicode()))
                    || (after < lineEnd && IsFindWordChar(text[after].unicode())))
                    continue;
            }
            if (rowText.isNull())
                rowText = RowTextOf(QStringView(text).mid(lineStart, lineEnd - lineStart));
            ++hits;
            lastAt = lineStart + at;
            onHit(lineNumber, rowText);
        }
        if (lineEnd >= text.size())
            break;
        lineStart = lineEnd + 1;
        if (text[lineEnd] == QLatin1Char(Cr) && lineStart < text.size() && text[lineStart] == QLatin1Char(Lf))
            ++lineStart;
        ++lineNumber;
    }
    if (lastAt >= 0) {
        // Back from characters to the bytes they were decoded from.
        auto bytesOf = [utf8](QStringView chars) { return utf8 ? chars.toUtf8().size() : chars.size(); };
        const QStringView all(text);
        *lastHit = {skipped + bytesOf(all.left(lastAt)), bytesOf(all.mid(lastAt, length))};
    }
    return hits;
}
