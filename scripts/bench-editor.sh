#!/bin/sh
# Times the editor beside its yardsticks, each pair in turn inside one
# benchmark program so that a machine busy with other work slows both
# alike, and prints the median of the per-pair ratios:
#   - the Pascal highlighter against a memchr scan of the same 20 MB
#     (bench_highlighter, processor time of the thread);
#   - colouring the whole 20 MB file in the control against the bare
#     highlighter on the same text (bench_load, processor time);
#   - the first and later Replace All of 100,000 hits in 20 MB against sed,
#     and its undo against the Replace All (bench_search);
#   - a 20 MB file of one line, of code and of one comment: opening it and a
#     typed key (bench_longline, wall time offscreen).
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
"$BUILD/bench/bench_load" 3 | grep -E "whole|bare"
"$BUILD/bench/bench_search" "$RUNS" | grep -E "sed|Replace|undo"
"$BUILD/bench/bench_longline" 20 20c

# Start-up memory with no file, under the X display in DISPLAY (none: not
# measured): the median peak resident size of RUNS starts that close as
# soon as they are up (the installed-program test hook), each in a private
# home, beside the 42.1 MB of the smallest peer we compare with.
if [ -n "${DISPLAY:-}" ]; then
    cmake --build "$BUILD" --parallel 2 --target orxide >/dev/null
    home=$(mktemp -d)
    i=0
    : >"$home/peaks"
    while [ $i -lt "$RUNS" ]; do
        rm -rf "$home/h" && mkdir -p "$home/h/registry"
        HOME=$home/h ORXP_REGISTRY=$home/h/registry ORXIDE_SCRIPTED_CLOSE=1 QT_QPA_PLATFORM=xcb \
            /usr/bin/time -f %M -o "$home/peak" "$BUILD/root/BIN/orxide" --no-splash-screen >/dev/null 2>&1 || true
        cat "$home/peak" >>"$home/peaks"
        i=$((i + 1))
    done
    sort -n "$home/peaks" | awk '{ v[NR] = $1 } END { m = v[int((NR + 1) / 2)];
        printf "start-up, no file: peak %.1f MB (median of %d), %.2fx 42.1 MB\n", m * 1024 / 1e6, NR, m * 1024 / 1e6 / 42.1 }'
    rm -rf "$home"
fi
