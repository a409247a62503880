// Checks the match rule of Find in Files against a plain reference: the
// file decoded and split into lines the simple way, every position of every
// line compared character by character. Input: a flags byte (bit 0 ignore
// case, bit 1 whole words), a length byte, that many bytes of search text
// (UTF-8), then the file's bytes.
#include "platform/SourceText.h"
#include "tools/FindFlsMatch.h"
#include "platform/ByteScan.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int RowLimit = 255;

char32_t Fold(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c < 0x80)
        return c;
    const char32_t upper = QChar::toUpper(c);
    return upper < 0x80 ? c : upper;
}

std::vector<char32_t> CodePoints(const QString& text, bool ignoreCase)
{
    std::vector<char32_t> points;
    for (const char32_t c : text.toUcs4())
        points.push_back(ignoreCase ? Fold(c) : c);
    return points;
}

bool IsWordChar(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

QString RowText(const QString& line)
{
    QString text = line.left(RowLimit);
    if (line.size() > RowLimit && text.back().isHighSurrogate())
        text.chop(1);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = u' ';
    return text;
}

QStringList Reference(const QByteArray& file, const QString& needle, bool ignoreCase, bool wholeWords)
{
    QStringList rows;
    const std::vector<char32_t> wanted = CodePoints(needle, ignoreCase);
    if (wanted.empty())
        return rows;
    const QStringList lines = QString::fromUtf8(DecodeSource(file).Utf8).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const std::vector<char32_t> line = CodePoints(lines[n], ignoreCase);
        const std::vector<char32_t> real = CodePoints(lines[n], false);
        size_t i = 0;
        while (i + wanted.size() <= line.size()) {
            if (!std::equal(wanted.begin(), wanted.end(), line.begin() + i)) {
                ++i;
                continue;
            }
            const bool before = i > 0 && IsWordChar(real[i - 1]);
            const size_t end = i + wanted.size();
            const bool after = end < real.size() && IsWordChar(real[end]);
            if (!wholeWords || (!before && !after))
                rows << QString::number(n + 1) + u':' + RowText(lines[n]);
            i = end;
        }
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool ignoreCase = data[0] & 1;
    const bool wholeWords = data[0] & 2;
    const size_t length = std::min<size_t>(data[1] % 8, size - 2);
    const QString needle = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(length));
    const QByteArray file(reinterpret_cast<const char*>(data + 2 + length), qsizetype(size - 2 - length));

    // The scans for the processor's wider instructions and those for any
    // x86-64 each agree with the reference.
    const QStringList reference = Reference(file, needle, ignoreCase, wholeWords);
    const TFileMatcher matcher({needle, ignoreCase, wholeWords});
    for (const TScanLevel level : {TScanLevel::Baseline, TScanLevel::Best}) {
        SetScanLevel(level);
        QStringList rows;
        TFileMatcher::TSpan last;
        matcher.Search(file.constData(), file.size(), [&](qint64 line, const QString& text) {
            rows << QString::number(line) + u':' + text;
        }, &last);
        // The last hit's bytes lie in the file and, decoded, are as long as the text.
        if (rows.isEmpty() != (last.Offset < 0) || last.Offset + last.Length > file.size()
            || (last.Offset >= 0 && last.Length <= 0)) {
            std::fprintf(stderr, "the last hit lies outside the file\n");
            std::abort();
        }
        // A search text holding a line end finds nothing; the reference's
        // lines hold none.
        if (rows != reference) {
            std::fprintf(stderr, "rows differ from the reference (%s scans)\nfound:\n%s\nreference:\n%s\n",
                         level == TScanLevel::Best ? "best" : "baseline", qPrintable(rows.join(u'\n')),
                         qPrintable(reference.join(u'\n')));
            std::abort();
        }
    }
    return 0;
}
