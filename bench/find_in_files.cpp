// The folder search of Find in Files on the command line, exactly as the
// dialog runs it:
//   find_in_files FOLDER MASK TEXT [-i] [-w] [-r] [-j THREADS] [-q]
// -i ignores letter case, -w finds whole words only, -r searches the
// subfolders too; -j reads that many files at a time (default: one for each
// core, as the dialog does); -q makes each row a string of its own first, as
// the dialog does. Every row goes to standard output, one a line; the three
// counters go to standard error at the end. Used to time the search beside
// grep (scripts/bench-find.sh).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QString>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/PathHelpers.h"
#include "tools/FindFlsSearch.h"
#include "tools/FindFlsTexts.h"

namespace {

// The row's characters as bytes into out; false when one is beyond ASCII.
bool NarrowAscii(const char16_t* chars, qsizetype size, char* out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i beyondAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; size - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, beyondAscii), zero)) != 0xFFFF)
            return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
    }
#endif
    for (; i < size; ++i) {
        if (chars[i] >= 0x80)
            return false;
        out[i] = char(chars[i]);
    }
    return true;
}

// Writes each row as bytes: the file name is narrowed once a file, the
// text of a row once.
class TPrintSink : public TFindSink {
public:
    // With dialogRows, each row is first made as the dialog's sink makes
    // it, a string of its own gathered into batches, and written from there.
    explicit TPrintSink(bool dialogRows) : dialogRows_(dialogRows) {}

    void Searching(const QString&, const QString&) override {}
    void Row(const QString& file, qint64 line, QStringView text) override
    {
        if (dialogRows_) {
            batch_.append(FindRowOf(file, line, text));
            Write(batch_.constLast());
            if (batch_.size() >= FindBatchRows)
                batch_.clear();
            return;
        }
        if (file.constData() != lastFile_.constData()) {
            lastFile_ = file;
            fileBytes_ = file.toUtf8();
        }
        char number[32];
        char* const numberEnd = number + sizeof number;
        char* first = numberEnd - 3;
        std::memcpy(first, "): ", 3);
        for (quint64 n = quint64(std::max<qint64>(line, 0));; n /= 10) {
            *--first = char('0' + n % 10);
            if (n < 10)
                break;
        }
        *--first = '(';
        fwrite_unlocked(fileBytes_.constData(), 1, size_t(fileBytes_.size()), stdout);
        fwrite_unlocked(first, 1, size_t(numberEnd - first), stdout);
        Write(text);
    }
    void Counted(const TFindCounters&) override {}

private:
    // Most rows are ASCII: their bytes go out as they are, without an
    // encoded copy.
    void Write(QStringView text)
    {
        const qsizetype size = text.size();
        line_.resize(size_t(size) + 1);
        if (NarrowAscii(text.utf16(), size, line_.data())) {
            line_[size_t(size)] = '\n';
            fwrite_unlocked(line_.data(), 1, line_.size(), stdout);
            return;
        }
        const QByteArray bytes = text.toUtf8();
        fwrite_unlocked(bytes.constData(), 1, size_t(bytes.size()), stdout);
        fputc_unlocked('\n', stdout);
    }

    const bool dialogRows_;
    QStringList batch_;
    QString lastFile_;
    QByteArray fileBytes_;
    std::string line_;
};

int Usage()
{
    std::fputs("usage: find_in_files FOLDER MASK TEXT [-i] [-w] [-r] [-j THREADS] [-q]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<QString> words;
    bool ignoreCase = false, wholeWords = false, subfolders = false, dialogRows = false;
    int threads = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-j") == 0 && i + 1 < argc)
            threads = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "-i") == 0)
            ignoreCase = true;
        else if (std::strcmp(argv[i], "-w") == 0)
            wholeWords = true;
        else if (std::strcmp(argv[i], "-r") == 0)
            subfolders = true;
        else if (std::strcmp(argv[i], "-q") == 0)
            dialogRows = true;
        else
            words.push_back(QString::fromLocal8Bit(argv[i]));
    }
    if (words.size() != 3 || words[2].isEmpty())
        return Usage();
    static char buffer[1 << 20];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    // The mask box as the folder browse button leaves it, with the mask typed after it.
    const QString maskBox = CompleteFileMask(AddBackslash(words[0]) + words[1]);
    const TFindSearchState state = FolderSearchState(words[2], maskBox, !ignoreCase, wholeWords, subfolders);
    const std::atomic<bool> running{true};
    TPrintSink sink(dialogRows);
    TFindCounters counters;
    SearchFolders(state, running, sink, counters, threads);
    std::fflush(stdout);
    std::fprintf(stderr, "Lines Found: %lld\nTotal Files: %lld\nFiles Matching: %lld\n",
                 static_cast<long long>(counters.LinesFound), static_cast<long long>(counters.TotalFiles),
                 static_cast<long long>(counters.FilesMatching));
    return 0;
}
