#pragma once
// Byte scans over whole buffers, for Find in Files and the editor's search:
// line ends and the candidates of a search text. Each has a version for the processor's wider
// vector and bit-count instructions, chosen once when first used, and one
// that runs on any x86-64 (or any processor at all).

#include <QByteArray>
#include <QtGlobal>

// Which versions the scans use: the fastest this processor runs (the
// default), or those that run on any x86-64. The tests and the fuzz target
// compare the two.
enum class TScanLevel { Best, Baseline };
void SetScanLevel(TScanLevel level);

// The number of line ends (LF, CR LF, CR) in the bytes; a CR LF pair counts
// once, and the range must not split one.
qint64 CountLineEnds(const char* begin, const char* end);

// A search text as the candidate scan reads it: its bytes, each compared
// after or-ing the haystack byte with the mask byte (0x20 folds the two
// cases of an ASCII letter), and the indexes of two of its rarest bytes,
// which the scan looks for together.
struct TNeedle {
    const uchar* Bytes = nullptr;
    const uchar* Mask = nullptr;
    int Length = 0;
    int First = 0;
    int Second = 0;
};

// The first occurrence of the needle that starts at or after p and ends by
// end, or null.
const char* FindNeedle(const TNeedle& needle, const char* p, const char* end);

// A search text made ready for FindNeedle: ignoring case, ASCII letters are
// kept in lower case and each byte of the haystack is or-ed with 0x20 where
// the text has a letter, which maps exactly the two cases of that letter
// onto it. Other bytes compare as they are.
class TByteNeedle {
public:
    TByteNeedle(const QByteArray& bytes, bool ignoreCase);

    int Length() const { return length_; }
    // The first occurrence that starts at or after p and ends by end, or null.
    const char* Find(const char* p, const char* end) const;

private:
    QByteArray bytes_;
    QByteArray mask_;
    int length_ = 0;
    int first_ = 0;  // the rarest byte's index
    int second_ = 0; // the next rarest
};

// The first LF or CR at or after p, or end.
const char* FindLineEnd(const char* p, const char* end);

// Widens length bytes of ASCII into out, a control character (below the
// space, or DEL) as a blank; false, with out undefined, when a byte is
// beyond ASCII.
bool WidenAsciiRow(const char* bytes, qsizetype length, char16_t* out);
