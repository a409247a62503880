// Regular expressions that are exponential or quadratic for a backtracking
// engine, "(a|b)*z" and "(x+x+)+y", over one 60,000-character line and over
// a 20 MB file, as the editor's Find runs them: the time to the result (each
// finds nothing, the worst case, as the whole text is searched). Also Find
// All of a common pattern over the 20 MB file.
//
//   bench_regex [runs]

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QByteArray>

#include "BenchTiming.h"
#include "editor/TextSearch.h"

namespace {

constexpr qsizetype LongLine = 60000;
constexpr qsizetype FileBytes = 20 * 1000 * 1000;
constexpr qsizetype FileLine = 80;

// Lines of a's and x's: every start position is worth a try for both
// patterns, and none completes a match.
QByteArray MakeFile()
{
    QByteArray out;
    out.reserve(FileBytes + FileBytes / FileLine);
    for (qsizetype i = 0; out.size() < FileBytes; ++i) {
        out += QByteArray(FileLine - 1, i % 2 ? 'x' : 'a');
        out += '\n';
    }
    return out;
}

void Time(const char* what, const QByteArray& text, const char* pattern, int runs)
{
    const TSearchQuery query{QByteArray(pattern), true, false, true};
    const std::string_view view(text.constData(), size_t(text.size()));
    std::vector<double> times;
    qsizetype found = 0;
    for (int r = 0; r < runs; ++r)
        times.push_back(MillisecondsOf([&] { found = FindForward(view, 0, text.size(), query).Start; }));
    std::printf("%-28s %-10s %9.1f ms  (found at %lld)\n", what, pattern, Median(times), static_cast<long long>(found));
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QByteArray line = "begin\n" + QByteArray(LongLine / 2, 'a') + QByteArray(LongLine / 2, 'x') + "\nend.\n";
    const QByteArray file = MakeFile();
    std::printf("line: %lld characters; file: %.1f MB, %lld lines; median of %d runs\n",
                static_cast<long long>(LongLine), double(file.size()) / 1e6,
                static_cast<long long>(file.size() / FileLine), runs);
    for (const char* pattern : {"(a|b)*z", "(x+x+)+y"}) {
        Time("60,000-character line", line, pattern, runs);
        Time("20 MB file", file, pattern, runs);
    }
    const TSearchQuery common{QByteArray("a+$"), false, false, true};
    std::vector<double> times;
    qsizetype count = 0;
    for (int r = 0; r < runs; ++r)
        times.push_back(MillisecondsOf([&] {
            count = FindAll(std::string_view(file.constData(), size_t(file.size())), 0, file.size(), common).size();
        }));
    std::printf("%-28s %-10s %9.1f ms  (%lld matches)\n", "20 MB file, Find All", "a+$", Median(times),
                static_cast<long long>(count));
    return 0;
}
