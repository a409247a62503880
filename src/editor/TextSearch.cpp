#include "editor/TextSearch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <re2/re2.h>

#include "platform/ByteScan.h"

namespace {

// What the engine may take for one pattern: its compiled program and the
// caches of its automata. A pattern whose program needs more is refused as
// too large; a search whose cache fills goes on more slowly, never longer
// than linear.
constexpr int64_t RegexMemoryBytes = 64 * 1024 * 1024;

std::unique_ptr<RE2> CompileRegex(const TSearchQuery& query)
{
    RE2::Options options;
    options.set_log_errors(false);
    options.set_case_sensitive(query.CaseSensitive);
    options.set_max_mem(RegexMemoryBytes);
    const re2::StringPiece pattern(query.Pattern.constData(), size_t(query.Pattern.size()));
    return std::make_unique<RE2>(pattern, options);
}

bool Cancelled(const TSearchQuery& query) { return query.Cancel && query.Cancel->load(std::memory_order_relaxed); }

void Reach(const TSearchQuery& query, qsizetype pos)
{
    if (query.Reached)
        query.Reached->store(pos, std::memory_order_relaxed);
}

bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

bool IsAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool WholeWordAt(std::string_view text, qsizetype start, qsizetype end)
{
    if (start > 0 && IsWordByte(static_cast<unsigned char>(text[size_t(start - 1)])))
        return false;
    if (end < qsizetype(text.size()) && IsWordByte(static_cast<unsigned char>(text[size_t(end)])))
        return false;
    return true;
}

// The start of the next character after pos (UTF-8 continuation bytes are
// skipped), so an empty match never splits a character.
qsizetype NextCharacter(std::string_view text, qsizetype pos)
{
    ++pos;
    while (pos < qsizetype(text.size()) && (static_cast<unsigned char>(text[size_t(pos)]) & 0xC0) == 0x80)
        ++pos;
    return pos;
}

// A compiled query: finds the first match at or after a position, below a
// limit. Plain text with case, and ASCII text without, goes through the
// vector scan over the bytes; other case-insensitive text is compared as
// folded Unicode; regular expressions run one line at a time.
class TMatcher {
public:
    explicit TMatcher(const TSearchQuery& query) : query_(query)
    {
        if (query.RegularExpression) {
            regex_ = CompileRegex(query);
            groups_ = regex_->ok() ? regex_->NumberOfCapturingGroups() + 1 : 0;
        } else if (query.CaseSensitive || IsAscii(query.Pattern)) {
            needle_.emplace(query.Pattern, !query.CaseSensitive);
        } else {
            foldedPattern_ = QString::fromUtf8(query.Pattern).toCaseFolded();
        }
    }

    // The first match starting in [from, to) and ending by to.
    TTextMatch Next(std::string_view text, qsizetype from, qsizetype to) const
    {
        while (from <= to) {
            TTextMatch m = regex_ ? NextRegex(text, from, to) : NextPlain(text, from, to);
            if (!m.Found())
                return m;
            if (!query_.WholeWordsOnly || WholeWordAt(text, m.Start, m.End))
                return m;
            from = NextCharacter(text, m.Start);
        }
        return {};
    }

private:
    TTextMatch NextPlain(std::string_view text, qsizetype from, qsizetype to) const
    {
        const qsizetype length = query_.Pattern.size();
        if (length == 0 || to - from < length)
            return {};
        const char* first = text.data() + from;
        const char* last = text.data() + to;
        if (!needle_)
            return NextFoldedUnicode(text, from, to);
        const char* hit = needle_->Find(first, last);
        if (!hit)
            return {};
        const qsizetype start = hit - text.data();
        return {start, start + length, {}};
    }

    // Case-insensitive text beyond ASCII: the range is decoded and searched
    // as folded UTF-16; offsets are mapped back to bytes by walking the text.
    TTextMatch NextFoldedUnicode(std::string_view text, qsizetype from, qsizetype to) const
    {
        const QString range = QString::fromUtf8(text.data() + from, to - from);
        const QString folded = range.toCaseFolded();
        // Folding keeps one UTF-16 unit per unit for all but a few letters;
        // when the lengths differ, fall back to comparing without folding.
        const bool sameLength = folded.size() == range.size();
        const qsizetype at = sameLength ? folded.indexOf(foldedPattern_)
                                        : range.indexOf(QString::fromUtf8(query_.Pattern), 0, Qt::CaseInsensitive);
        if (at < 0)
            return {};
        auto bytesOf = [&range](qsizetype units) { return range.left(units).toUtf8().size(); };
        const qsizetype start = from + bytesOf(at);
        const qsizetype end = from + bytesOf(at + foldedPattern_.size());
        return {start, end, {}};
    }

    // Line by line: the line is the context of the search, so "^", "$"
    // and "\b" see its ends and the characters around the searched part.
    TTextMatch NextRegex(std::string_view text, qsizetype from, qsizetype to) const
    {
        if (groups_ == 0)
            return {};
        const char* base = text.data();
        const qsizetype size = qsizetype(text.size());
        qsizetype lineStart = from;
        while (lineStart > 0 && base[lineStart - 1] != '\n')
            --lineStart;
        qsizetype pos = from;
        std::vector<re2::StringPiece> groups(static_cast<size_t>(groups_));
        while (pos <= to) {
            if (Cancelled(query_))
                return {};
            Reach(query_, pos);
            const void* nl = std::memchr(base + pos, '\n', size_t(size - pos));
            const qsizetype lineEnd = nl ? static_cast<const char*>(nl) - base : size;
            qsizetype contentEnd = lineEnd;
            if (contentEnd > lineStart && base[contentEnd - 1] == '\r')
                --contentEnd;
            const qsizetype searchEnd = std::min(contentEnd, to);
            const re2::StringPiece line(base + lineStart, size_t(contentEnd - lineStart));
            if (pos <= searchEnd
                && regex_->Match(line, size_t(pos - lineStart), size_t(searchEnd - lineStart), RE2::UNANCHORED,
                                 groups.data(), groups_)) {
                TTextMatch match;
                match.Start = groups[0].data() - base;
                match.End = match.Start + qsizetype(groups[0].size());
                for (const re2::StringPiece& g : groups)
                    match.Groups.append(g.data() ? std::pair<qsizetype, qsizetype>(g.data() - base,
                                                                                   g.data() - base + qsizetype(g.size()))
                                                 : std::pair<qsizetype, qsizetype>(-1, -1));
                return match;
            }
            if (!nl)
                break;
            lineStart = pos = lineEnd + 1;
        }
        return {};
    }

    TSearchQuery query_;
    std::unique_ptr<RE2> regex_;
    int groups_ = 0; // the whole match and the capturing groups
    // Plain text, and ASCII text ignoring case: one vector scan over the
    // bytes.
    std::optional<TByteNeedle> needle_;
    QString foldedPattern_;
};

qsizetype Clamp(std::string_view text, qsizetype pos) { return std::clamp<qsizetype>(pos, 0, qsizetype(text.size())); }

// Runs fn on every match in [from, to) until it returns false.
void ForEachMatch(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query,
                  const std::function<bool(TTextMatch&&)>& fn)
{
    if (!IsValidQuery(query))
        return;
    from = Clamp(text, from);
    to = Clamp(text, to);
    const TMatcher matcher(query);
    qsizetype pos = from;
    while (pos <= to) {
        TTextMatch m = matcher.Next(text, pos, to);
        if (!m.Found())
            return;
        pos = m.End > m.Start ? m.End : NextCharacter(text, m.End);
        if (!fn(std::move(m)))
            return;
    }
}

} // namespace

bool IsValidQuery(const TSearchQuery& query, QString* message)
{
    if (query.Pattern.isEmpty()) {
        if (message)
            *message = QStringLiteral("No text to find.");
        return false;
    }
    if (!query.RegularExpression)
        return true;
    const std::unique_ptr<RE2> regex = CompileRegex(query);
    if (regex->ok())
        return true;
    if (message) {
        const QString argument = QString::fromStdString(regex->error_arg());
        if (regex->error_code() == RE2::ErrorPatternTooLarge)
            *message = QStringLiteral("the expression is too large for the search engine; make it simpler.");
        else if (regex->error_code() == RE2::ErrorBadEscape && argument.size() == 2 && argument.at(1).isDigit())
            *message = QStringLiteral("back references such as %1 cannot be searched for.").arg(argument);
        else
            *message = QString::fromStdString(regex->error());
    }
    return false;
}

TTextMatch FindForward(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query)
{
    if (!IsValidQuery(query))
        return {};
    from = Clamp(text, from);
    to = Clamp(text, to);
    return TMatcher(query).Next(text, from, to);
}

TTextMatch FindBackward(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query)
{
    TTextMatch last;
    ForEachMatch(text, from, to, query, [&last](TTextMatch&& m) {
        last = std::move(m);
        return true;
    });
    return last;
}

QList<TTextMatch> FindAll(std::string_view text, qsizetype from, qsizetype to, const TSearchQuery& query)
{
    QList<TTextMatch> all;
    ForEachMatch(text, from, to, query, [&all](TTextMatch&& m) {
        all.append(std::move(m));
        return true;
    });
    return all;
}

QByteArray ReplacementFor(std::string_view text, const TTextMatch& match, const QByteArray& replacement,
                          const TSearchQuery& query)
{
    if (!query.RegularExpression || !replacement.contains('\\'))
        return replacement;
    QByteArray out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const char c = replacement.at(i);
        if (c != '\\' || i + 1 == replacement.size()) {
            out.append(c);
            continue;
        }
        const char next = replacement.at(++i);
        if (next >= '0' && next <= '9') {
            const qsizetype g = next - '0';
            if (g < match.Groups.size() && match.Groups.at(g).first >= 0) {
                const auto [s, e] = match.Groups.at(g);
                out.append(text.data() + s, e - s);
            }
        } else if (next == 'n') {
            out.append('\n');
        } else if (next == 't') {
            out.append('\t');
        } else {
            out.append(next);
        }
    }
    return out;
}
