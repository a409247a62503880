// Colours a generated 20 MB Pascal source line by line, carrying the state
// and context from line to line as the editor control does, and compares
// the time with merely finding the line ends with memchr: the two run in
// turns and the ratio is reported pair by pair. A third pass colours with
// folding on, following the blocks for the fold levels as the control does
// with its fold margin shown; its cost is reported against colouring alone.
//
//   bench_highlighter [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchTiming.h"

#include "editor/PascalParser.h"

namespace {

constexpr size_t TargetBytes = 20 * 1000 * 1000;

// One routine with every kind of token: all three comment kinds (two of
// them over several lines), strings with doubled quotes and character
// codes, integers, floats, hex and an assembler block.
const char* const Routine =
    "procedure Step%(var State: TState; const Input: string);\n"
    "{ Step%: advances the state machine by one input\n"
    "  and records the transition in the log. }\n"
    "var\n"
    "  I, Count: Integer;\n"
    "  Ratio: Double;\n"
    "begin\n"
    "  Count := 0; // running count of quotes\n"
    "  Ratio := 1.0;\n"
    "  for I := 1 to Length(Input) do\n"
    "  begin\n"
    "    if Input[I] = '''' then Inc(Count) else Ratio := Ratio * 1.5e-3 + $FF;\n"
    "    WriteLn('Line ', I, ' isn''t done'#13#10, Ratio:8:2, #$1B'[0m');\n"
    "  end;\n"
    "  (* The old version halved the count here:\n"
    "     Count := Count div 2; *)\n"
    "  /* kept for the record */ State.Value := State.Value + Count mod 10;\n"
    "  asm\n"
    "    mov eax, [State]   // load the state\n"
    "    add eax, 1 { bump it }\n"
    "    mov [State], eax\n"
    "  end;\n"
    "  -- a note in the other comment style\n"
    "end;\n"
    "\n";

std::string MakeSource()
{
    std::string source;
    source.reserve(TargetBytes + 1024);
    const std::string routine = Routine;
    for (int n = 0; source.size() < TargetBytes; ++n) {
        const std::string number = std::to_string(n);
        for (char c : routine) {
            if (c == '%')
                source += number;
            else
                source += c;
        }
    }
    return source;
}

// Calls f(line, length) for every line of the text, without its line end.
template <typename F>
void ForEachLine(const std::string& text, F&& f)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        f(p, int(eol - p));
        p = eol + 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string source = MakeSource();
    const double megabytes = double(source.size()) / 1e6;

    TPascalParser pascal, foldingPascal;
    foldingPascal.SetFolding(true);
    TCustomDCParser& parser = pascal; // called as the control calls it
    TCustomDCParser& folding = foldingPascal;
    std::vector<quint8> styles(64 * 1024);
    unsigned long long checksum = 0;
    size_t lines = 0;
    auto scan = [&] {
        size_t count = 0;
        ForEachLine(source, [&](const char*, int) { ++count; });
        lines = count;
    };
    auto colour = [&] {
        int state = 0;
        int context = 0;
        ForEachLine(source, [&](const char* line, int length) {
            if (size_t(length) > styles.size())
                styles.resize(size_t(length));
            parser.SetContext(context);
            state = parser.ColorLine(line, length, state, styles.data());
            context = parser.Context();
            checksum += unsigned(state) + (length ? styles[size_t(length) - 1] : 0u);
        });
    };

    auto colourAndFold = [&] {
        int state = 0;
        int context = 0;
        TFoldState fold;
        ForEachLine(source, [&](const char* line, int length) {
            if (size_t(length) > styles.size())
                styles.resize(size_t(length));
            folding.SetContext(context);
            folding.StartFoldLine(fold);
            state = folding.ColorLine(line, length, state, styles.data());
            const TFoldLine f = folding.EndFoldLine(line, length, styles.data());
            fold = f.End;
            context = folding.Context();
            checksum += unsigned(state) + unsigned(f.MinDepth) + (length ? styles[size_t(length) - 1] : 0u);
        });
    };

    // The scan and the colouring run in turns and are compared pair by
    // pair, so a machine busy with other work slows both alike; the times
    // are the thread's processor time, without the waits for a core.
    std::vector<double> scanTimes, colourTimes, ratios, foldRatios;
    for (int run = 0; run < runs; ++run) {
        scanTimes.push_back(ThreadCpuMillisecondsOf(scan));
        colourTimes.push_back(ThreadCpuMillisecondsOf(colour));
        ratios.push_back(colourTimes.back() / scanTimes.back());
        foldRatios.push_back(ThreadCpuMillisecondsOf(colourAndFold) / colourTimes.back());
    }

    std::printf("source: %.1f MB, %zu lines (checksum %llu)\n", megabytes, lines, checksum);
    std::printf("memchr line scan:      %8.0f MB/s  (median of %d, %.2f ms)\n", megabytes / (Median(scanTimes) / 1000),
                runs, Median(scanTimes));
    std::printf("Pascal highlighter:    %8.0f MB/s  (median of %d, %.2f ms)\n",
                megabytes / (Median(colourTimes) / 1000), runs, Median(colourTimes));
    std::printf("ratio colour / scan, pair by pair:");
    for (double ratio : ratios)
        std::printf(" %.1f", ratio);
    std::printf("\nratio colour / scan, median of pairs: %.2f (best %.2f)\n", Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()));
    std::printf("ratio colour and fold / colour, median of pairs: %.3f (best %.3f)\n", Median(foldRatios),
                *std::min_element(foldRatios.begin(), foldRatios.end()));
    return 0;
}
