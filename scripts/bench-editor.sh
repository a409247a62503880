#!/bin/sh
# Times the editor beside its yardsticks, each pair in turn inside one
# benchmark program so that a machine busy with other work slows both
# alike, and prints the median of the per-pair ratios:
#   - the Pascal highlighter against a memchr scan of the same 20 MB
#     (bench_highlighter, processor time of the thread);
#   - colouring the whole 20 MB file in the control against the bare
#     highlighter on the same text (bench_load, processor time), and the
#     first such colouring after opening, which gives every line its state
#     and fold level;
#   - the first and later Replace All of 100,000 hits in 20 MB against sed,
#     and its undo against the Replace All (bench_search);
#   - a 20 MB file of one line, of code and of one comment: opening it and a
#     typed key (bench_longline, wall time offscreen);
#   - start-up memory with no file beside Geany (bench-startup-memory.sh).
#   scripts/bench-editor.sh [RUNS]
# Every benchmark runs in a private home and settings folder.
set -eu
cd "$(dirname "$0")/.."

RUNS=${1:-7}
BUILD=build
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel 2 --target bench_highlighter bench_load bench_search bench_longline >/dev/null

export QT_QPA_PLATFORM=offscreen
"$BUILD/bench/bench_highlighter" "$RUNS" | grep -E "ratio|MB/s"
"$BUILD/bench/bench_load" 3 | grep -E "whole|bare|first"
"$BUILD/bench/bench_search" "$RUNS" | grep -E "sed|Replace|undo"
"$BUILD/bench/bench_longline" 20 20c

# Start-up memory with no file, beside Geany, under the X display in
# DISPLAY (none: not measured here; the script can start its own).
if [ -n "${DISPLAY:-}" ]; then
    scripts/bench-startup-memory.sh "$RUNS"
fi
