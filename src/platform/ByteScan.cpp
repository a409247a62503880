/*
 * Scans byte ranges for line ends and for a short byte pattern, and picks an AVX2, SSE2 or
 * plain-loop version at run time. TByteNeedle prepares the pattern. When case is ignored, ASCII
 * letters are stored lower-cased with AsciiCaseBit as their mask. The two rarest bytes, by a fixed
 * ranking, become the positions that vector kernels test 16 or 32 starts at a time; the whole
 * pattern is compared only at candidates. Kernels() picks the kernels on first use and
 * SetScanLevel can replace them. FindLineEnd and WidenAsciiRow use SSE2 directly when built with
 * it.
 */
#include "platform/ByteScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORX_FIND_AVX2 1
#endif

namespace {

constexpr uchar Lf = '\n';
constexpr uchar Cr = '\r';
constexpr uchar AsciiCaseBit = 0x20;

bool IsAsciiLetter(uchar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// How common a byte is in source text: the earlier in this list, the more
// common. Bytes not listed (capitals late in the alphabet, most punctuation,
// everything above ASCII) are the rare ones a scan looks for first.
constexpr std::string_view CommonBytes =
    " etaoinsrlcdhupmfgybw.,;:()=_'\"\n\r\t0123456789ETAOINSRLCDHUPMFGBYWkvx{}[]-+*/<>";

// The byte at index i of a list of N bytes gets rank N-i, so the first listed byte ranks highest,
// and any unlisted byte keeps 0, the rarest rank.
constexpr std::array<int, 256> MakeByteRanks()
{
    std::array<int, 256> ranks{};
    for (size_t i = 0; i < CommonBytes.size(); ++i)
        ranks[static_cast<uchar>(CommonBytes[i])] = static_cast<int>(CommonBytes.size() - i);
    return ranks;
}
constexpr std::array<int, 256> ByteRanks = MakeByteRanks();

// Each text byte is or-ed with its mask before it is compared. A mask of 0x20 makes 'A' and 'a'
// both equal the lower-cased pattern byte, and a zero mask compares exactly. The caller must keep
// q+Length within the range.
bool MatchesAt(const TNeedle& n, const uchar* q)
{
    for (int i = 0; i < n.Length; ++i)
        if (uchar(q[i] | n.Mask[i]) != n.Bytes[i])
            return false;
    return true;
}

// The bytes a vector loop left, one by one.
qint64 CountLineEndsTail(const uchar* s, const uchar* e, bool lastWasCr)
{
    // A CR always counts, and an LF counts only if the byte before it was not a CR, so CRLF is one
    // line end. For example, "a\r\nb\n" gives 2. lastWasCr carries that state in from a vector
    // loop.
    qint64 count = 0;
    for (; s < e; ++s) {
        if (*s == Lf) {
            if (!lastWasCr)
                ++count;
            lastWasCr = false;
        } else if (*s == Cr) {
            ++count;
            lastWasCr = true;
        } else {
            lastWasCr = false;
        }
    }
    return count;
}

const char* FindNeedleTail(const TNeedle& n, const uchar* s, const uchar* last)
{
    // last is e minus Length, so s+Length stays within the range. The cheap test on the rarest
    // byte comes before the full comparison.
    for (; s <= last; ++s)
        if (uchar(s[n.First] | n.Mask[n.First]) == n.Bytes[n.First] && MatchesAt(n, s))
            return reinterpret_cast<const char*>(s);
    return nullptr;
}

// Line ends in a block whose LF and CR bits are given: every CR, and every
// LF that does not follow a CR (the block's first LF may follow the
// previous block's last byte).
template <typename Bits>
inline Bits UnpairedLfs(Bits lfs, Bits crs, bool lastWasCr)
{
    // Shifting the CR bits left by one moves each onto the byte after its CR. Bit 0 takes the
    // previous block's last byte. For example, a CR at bit 3 and an LF at bit 4 leave the LF
    // uncounted.
    return lfs & ~Bits((crs << 1) | Bits(lastWasCr));
}

#if defined(__SSE2__)

qint64 CountLineEndsSse2(const uchar* s, const uchar* e)
{
    qint64 count = 0;
    bool lastWasCr = false;
    const __m128i lf = _mm_set1_epi8(char(Lf));
    const __m128i cr = _mm_set1_epi8(char(Cr));
    for (; e - s >= 16; s += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const unsigned lfs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lf)));
        const unsigned crs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        // A block with no CR or LF ends in neither, so the carried CR state is reset.
        if ((lfs | crs) == 0) {
            lastWasCr = false;
            continue;
        }
        count += std::popcount(crs) + std::popcount(UnpairedLfs(lfs, crs, lastWasCr));
        // Bit 15 is the block's last byte; a CR there pairs with an LF at the start of the next
        // block.
        lastWasCr = (crs & 0x8000u) != 0;
    }
    return count + CountLineEndsTail(s, e, lastWasCr);
}

const char* FindNeedleSse2(const TNeedle& n, const uchar* s, const uchar* e)
{
    // last is the final start a whole pattern fits at. The loads read 16 bytes from s+First and
    // s+Second, so the loop needs max(First, Second)+16 bytes left to stay inside the range.
    const uchar* const last = e - n.Length;
    const int reach = std::max(n.First, n.Second) + 16;
    const __m128i firstValue = _mm_set1_epi8(char(n.Bytes[n.First]));
    const __m128i firstMask = _mm_set1_epi8(char(n.Mask[n.First]));
    const __m128i secondValue = _mm_set1_epi8(char(n.Bytes[n.Second]));
    const __m128i secondMask = _mm_set1_epi8(char(n.Mask[n.Second]));
    for (; e - s >= reach; s += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n.First));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n.Second));
        unsigned hits = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, firstMask), firstValue),
                                                                 _mm_cmpeq_epi8(_mm_or_si128(b, secondMask), secondValue))));
        for (; hits; hits &= hits - 1) {
            const uchar* q = s + std::countr_zero(hits);
            // A candidate near the end can have both tested bytes in range while the whole pattern
            // runs past e, hence the check against last.
            if (q <= last && MatchesAt(n, q))
                return reinterpret_cast<const char*>(q);
        }
    }
    // The starts the vector loop could not reach are tried one by one.
    return FindNeedleTail(n, s, last);
}

#endif

#if defined(ORX_FIND_AVX2)

// The 32-byte form of the SSE2 count: it tracks CR/LF pairs and is used when a range holds a CR.
__attribute__((target("avx2,popcnt,bmi"))) qint64 CountLineEndsExactAvx2(const uchar* s, const uchar* e)
{
    qint64 count = 0;
    bool lastWasCr = false;
    const __m256i lf = _mm256_set1_epi8(char(Lf));
    const __m256i cr = _mm256_set1_epi8(char(Cr));
    for (; e - s >= 32; s += 32) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        const quint32 lfs = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, lf)));
        const quint32 crs = quint32(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, cr)));
        count += _mm_popcnt_u32(crs) + _mm_popcnt_u32(UnpairedLfs(lfs, crs, lastWasCr));
        // Bit 31 is the block's last byte.
        lastWasCr = (crs >> 31) != 0;
    }
    return count + CountLineEndsTail(s, e, lastWasCr);
}

// Most text has no CR: its LFs are added up in bytes, one compare and one
// subtraction a block, and the CRs only looked for. A range that holds a CR
// is counted again the exact way.
__attribute__((target("avx2,popcnt,bmi"))) qint64 CountLineEndsAvx2(const uchar* s, const uchar* e)
{
    constexpr qint64 BlocksPerSum = 255; // a byte counts up to 255
    const uchar* const start = s;
    const __m256i lf = _mm256_set1_epi8(char(Lf));
    const __m256i cr = _mm256_set1_epi8(char(Cr));
    const __m256i zero = _mm256_setzero_si256();
    __m256i crs = zero;
    qint64 count = 0;
    while (e - s >= 32) {
        // Each chunk is at most 255 blocks and its sums start from zero. For example, 10000 bytes
        // make 312 blocks: a chunk of 255, one of 57, and 16 bytes left for the tail.
        const uchar* const stop = s + 32 * std::min<qint64>((e - s) / 32, BlocksPerSum);
        __m256i sums = zero;
        for (; s < stop; s += 32) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
            // cmpeq gives -1 in each lane that holds an LF, so subtracting it adds 1 to that
            // lane's count.
            sums = _mm256_sub_epi8(sums, _mm256_cmpeq_epi8(block, lf));
            crs = _mm256_or_si256(crs, _mm256_cmpeq_epi8(block, cr));
        }
        // sad_epu8 against zero adds each group of 8 byte lanes into one 64-bit lane, and the four
        // lanes are then added together.
        const __m256i wide = _mm256_sad_epu8(sums, zero);
        count += _mm256_extract_epi64(wide, 0) + _mm256_extract_epi64(wide, 1) + _mm256_extract_epi64(wide, 2)
                 + _mm256_extract_epi64(wide, 3);
    }
    // Any CR anywhere means the LF sum alone is wrong, because it counts CRLF as one LF and misses
    // lone CRs. The whole range is then counted again from start.
    if (!_mm256_testz_si256(crs, crs))
        return CountLineEndsExactAvx2(start, e);
    // The vector part held no CR, so the tail starts with no carried CR.
    return count + CountLineEndsTail(s, e, false);
}

// The candidates of the 32 positions from at: where both bytes looked for
// are in place.
template <bool Folded>
__attribute__((target("avx2,popcnt,bmi"), always_inline)) inline __m256i
CandidatesAvx2(const TNeedle& n, const uchar* at, __m256i firstValue, __m256i firstMask, __m256i secondValue,
               __m256i secondMask)
{
    __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + n.First));
    __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + n.Second));
    // Only the folded variant applies the masks; the other compares the loaded bytes as they are.
    if constexpr (Folded) {
        a = _mm256_or_si256(a, firstMask);
        b = _mm256_or_si256(b, secondMask);
    }
    return _mm256_and_si256(_mm256_cmpeq_epi8(a, firstValue), _mm256_cmpeq_epi8(b, secondValue));
}

// The first candidate of a block's bits that is a match, or null.
__attribute__((target("avx2,popcnt,bmi"), always_inline)) inline const char*
FirstMatchAvx2(const TNeedle& n, const uchar* at, const uchar* last, quint32 hits)
{
    // tzcnt gives the lowest candidate's byte offset and blsr clears that bit, so candidates are
    // tried in text order.
    for (; hits; hits = _blsr_u32(hits)) {
        const uchar* q = at + _tzcnt_u32(hits);
        if (q <= last && MatchesAt(n, q))
            return reinterpret_cast<const char*>(q);
    }
    return nullptr;
}

// Folded compares each byte after or-ing it with the mask; a text that
// needs no folding at the two bytes looked for skips that.
template <bool Folded>
__attribute__((target("avx2,popcnt,bmi"))) const char* FindNeedleAvx2Of(const TNeedle& n, const uchar* s,
                                                                        const uchar* e)
{
    const uchar* const last = e - n.Length;
    const int reach = std::max(n.First, n.Second) + 32;
    const __m256i firstValue = _mm256_set1_epi8(char(n.Bytes[n.First]));
    const __m256i firstMask = _mm256_set1_epi8(char(n.Mask[n.First]));
    const __m256i secondValue = _mm256_set1_epi8(char(n.Bytes[n.Second]));
    const __m256i secondMask = _mm256_set1_epi8(char(n.Mask[n.Second]));
    // Two blocks a turn, tested together: a rare text has no candidate in
    // most of them.
    for (; e - s >= reach + 32; s += 64) {
        const __m256i low = CandidatesAvx2<Folded>(n, s, firstValue, firstMask, secondValue, secondMask);
        const __m256i high = CandidatesAvx2<Folded>(n, s + 32, firstValue, firstMask, secondValue, secondMask);
        const __m256i either = _mm256_or_si256(low, high);
        if (_mm256_testz_si256(either, either))
            continue;
        // The low block is checked first, so the earliest match is the one returned.
        if (const char* q = FirstMatchAvx2(n, s, last, quint32(_mm256_movemask_epi8(low))))
            return q;
        if (const char* q = FirstMatchAvx2(n, s + 32, last, quint32(_mm256_movemask_epi8(high))))
            return q;
    }
    // A single block is taken when fewer than two fit.
    for (; e - s >= reach; s += 32) {
        const __m256i block = CandidatesAvx2<Folded>(n, s, firstValue, firstMask, secondValue, secondMask);
        if (const char* q = FirstMatchAvx2(n, s, last, quint32(_mm256_movemask_epi8(block))))
            return q;
    }
    return FindNeedleTail(n, s, last);
}

__attribute__((target("avx2,popcnt,bmi"))) const char* FindNeedleAvx2(const TNeedle& n, const uchar* s,
                                                                       const uchar* e)
{
    // If neither tested byte has a mask, the ors are skipped. MatchesAt still applies the masks of
    // the other bytes.
    return n.Mask[n.First] == 0 && n.Mask[n.Second] == 0 ? FindNeedleAvx2Of<false>(n, s, e)
                                                         : FindNeedleAvx2Of<true>(n, s, e);
}

#endif

using TCountFn = qint64 (*)(const uchar*, const uchar*);
using TFindFn = const char* (*)(const TNeedle&, const uchar*, const uchar*);

struct TKernels {
    TCountFn Count;
    TFindFn Find;
};

// Uses SSE2 kernels when built with SSE2, else plain loops; the plain find gets e - Length as its
// last start.
TKernels BaselineKernels()
{
#if defined(__SSE2__)
    return {CountLineEndsSse2, FindNeedleSse2};
#else
    return {[](const uchar* s, const uchar* e) { return CountLineEndsTail(s, e, false); },
            [](const TNeedle& n, const uchar* s, const uchar* e) { return FindNeedleTail(n, s, e - n.Length); }};
#endif
}

TKernels BestKernels()
{
#if defined(ORX_FIND_AVX2)
    // Readies the CPU feature data that the __builtin_cpu_supports checks read.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi"))
        return {CountLineEndsAvx2, FindNeedleAvx2};
#endif
    return BaselineKernels();
}

TKernels& Kernels()
{
    // A function-local static is set once, on the first call, so the first scan chooses the
    // kernels.
    static TKernels kernels = BestKernels();
    return kernels;
}

} // namespace

void SetScanLevel(TScanLevel level)
{
    // Best runs the CPU detection again; any other level takes the baseline kernels.
    Kernels() = level == TScanLevel::Best ? BestKernels() : BaselineKernels();
}

qint64 CountLineEnds(const char* begin, const char* end)
{
    return Kernels().Count(reinterpret_cast<const uchar*>(begin), reinterpret_cast<const uchar*>(end));
}

const char* FindNeedle(const TNeedle& needle, const char* p, const char* end)
{
    // A range shorter than the pattern can't match. This also keeps last at or after s in every
    // kernel.
    if (end - p < needle.Length)
        return nullptr;
    return Kernels().Find(needle, reinterpret_cast<const uchar*>(p), reinterpret_cast<const uchar*>(end));
}

// The mask starts all zero, so bytes compare exactly unless they are ASCII letters with case
// ignored.
TByteNeedle::TByteNeedle(const QByteArray& bytes, bool ignoreCase)
    : bytes_(bytes), mask_(bytes.size(), '\0'), length_(int(bytes.size()))
{
    for (int i = 0; i < length_; ++i) {
        const uchar c = uchar(bytes_[i]);
        if (ignoreCase && IsAsciiLetter(c)) {
            bytes_[i] = char(c | AsciiCaseBit);
            mask_[i] = char(AsciiCaseBit);
        }
    }
    auto rank = [&](int i) {
        const uchar c = uchar(bytes_[i]);
        // A folded letter matches both cases in the text, so its rank is the sum of both case
        // ranks. A letter whose two cases are both unlisted ranks 0.
        return mask_[i] ? ByteRanks[c] + ByteRanks[c & ~AsciiCaseBit] : ByteRanks[c];
    };
    // The comparison is strict, so among equal ranks the earlier position stays.
    for (int i = 1; i < length_; ++i)
        if (rank(i) < rank(first_))
            first_ = i;
    // second_ starts equal to first_ so that the first other index is always taken. A one-byte
    // pattern keeps both positions the same, and both compares then test that byte.
    second_ = first_;
    for (int i = 0; i < length_; ++i)
        if (i != first_ && (second_ == first_ || rank(i) < rank(second_)))
            second_ = i;
}

const char* TByteNeedle::Find(const char* p, const char* end) const
{
    // An empty pattern finds nothing instead of matching at p.
    if (length_ == 0)
        return nullptr;
    const TNeedle needle{reinterpret_cast<const uchar*>(bytes_.constData()),
                         reinterpret_cast<const uchar*>(mask_.constData()), length_, first_, second_};
    return FindNeedle(needle, p, end);
}

// Returns the first CR or LF in the range, or end if it has none.
const char* FindLineEnd(const char* p, const char* end)
{
    const auto* s = reinterpret_cast<const uchar*>(p);
    const auto* const e = reinterpret_cast<const uchar*>(end);
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8(char(Lf));
    const __m128i cr = _mm_set1_epi8(char(Cr));
    for (; e - s >= 16; s += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr))));
        if (ends)
            return reinterpret_cast<const char*>(s + std::countr_zero(ends));
    }
#endif
    while (s < e && *s != Lf && *s != Cr)
        ++s;
    return reinterpret_cast<const char*>(s);
}

// Writes each ASCII byte as one UTF-16 unit, with control bytes and DEL turned into spaces. It
// returns false at the first byte of 0x80 or above, after earlier units may already have been
// written. out must hold length units.
bool WidenAsciiRow(const char* bytes, qsizetype length, char16_t* out)
{
    const auto* s = reinterpret_cast<const uchar*>(bytes);
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; length - i >= 16; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // movemask collects each byte's high bit, so a nonzero result means a byte of 0x80 or
        // above.
        if (_mm_movemask_epi8(v))
            return false;
        // Signed compares: every byte here is below 0x80.
        const __m128i control = _mm_or_si128(_mm_cmplt_epi8(v, blank), _mm_cmpeq_epi8(v, del));
        // Lanes flagged as control take a space and the other lanes keep their byte.
        v = _mm_or_si128(_mm_andnot_si128(control, v), _mm_and_si128(control, blank));
        // Interleaving with zero widens the bytes to 16-bit units: the low 8 go to out[i..i+7],
        // the high 8 to out[i+8..i+15].
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < length; ++i) {
        const uchar c = s[i];
        if (c >= 0x80)
            return false;
        out[i] = c < 0x20 || c == 0x7F ? u' ' : char16_t(c);
    }
    return true;
}
