#!/bin/sh
# Times the folder search of Find in Files (build/bench/find_in_files, the
# same core search as the dialog) beside ripgrep on the same warm tree: on
# one thread each (-j 1, rg -j1), and on every core each (the dialog's
# default, plain rg); then whole words against plain text, and the search in
# open windows (bench_findwindows).
#   scripts/bench-find.sh [RUNS]
# The tree is the Free Pascal sources (/usr/share/fpcsrc, package
# fpc-source, installed here for the benchmark only); FIND_TREE=generated
# uses a generated tree of 20,000 files and 200 MB instead. Prints the
# median wall time of each command over RUNS runs (default 7), taken in turn
# A B A B, and the median of the per-pair ratios: on a machine busy with
# other work the ratio is the figure to read.
set -eu
# The masks in the commands below are words, not file names.
set -f
cd "$(dirname "$0")/.."

RUNS=${1:-7}
BUILD=build
FIND=$BUILD/bench/find_in_files

scripts/install-deps.sh --bench
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel 2 --target find_in_files bench_findwindows >/dev/null

if [ "${FIND_TREE:-fpcsrc}" = generated ] || [ ! -d /usr/share/fpcsrc ]; then
    TREE=$BUILD/bench-tree
    RARE=Zyxwvutsrq
    FREQUENT=needle
    if [ ! -f "$TREE/done" ]; then
        # 20,000 files of 10 kB in 200 folders: Pascal-like lines, the
        # frequent word on every tenth line, the rare word in five files.
        rm -rf "$TREE"
        awk -v tree="$TREE" -v rare="$RARE" -v word="$FREQUENT" 'BEGIN {
            for (d = 0; d < 200; d++) {
                dir = tree "/d" d; system("mkdir -p " dir)
                for (f = 0; f < 100; f++) {
                    path = dir "/unit" f ".pas"; size = 0
                    for (i = 0; size < 10000; i++) {
                        if (i % 10 == 0) line = "  if " word " > Limit" i " then Exit;"
                        else line = "    Total := Total + Values[I] * Scale; { sum " i " }"
                        if (i == 50 && f == 7 && d % 40 == 0) line = "  " rare " := 1;"
                        print line > path; size += length(line) + 1
                    }
                    close(path)
                }
            }
        }'
        touch "$TREE/done"
    fi
else
    TREE=/usr/share/fpcsrc
    RARE=TFPGMap
    FREQUENT=end
fi
echo "tree: $TREE ($(find "$TREE" -type f | wc -l) files, $(du -sh "$TREE" | cut -f1))"
# Warm the page cache.
find "$TREE" -type f -exec cat {} + >/dev/null

now() { date +%s%N; }
# Wall milliseconds of one run. The rows go to a file: grep stops at the
# first match of a file when its output is /dev/null.
OUT=${TMPDIR:-/tmp}/bench-find-out
timed() {
    start=$(now)
    "$@" >"$OUT" 2>&1 || true
    echo $(( ($(now) - start) / 1000000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# pair NAME "COMMAND A" "COMMAND B": A and B in turn, RUNS times each.
pair() {
    name=$1; a=$2; b=$3
    : >/tmp/bench-find-a; : >/tmp/bench-find-b; : >/tmp/bench-find-r
    timed $a >/dev/null; timed $b >/dev/null # warm-up
    i=0
    while [ $i -lt "$RUNS" ]; do
        ta=$(timed $a); tb=$(timed $b)
        echo "$ta" >>/tmp/bench-find-a; echo "$tb" >>/tmp/bench-find-b
        awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.3f\n", (b > 0 ? a / b : 0) }' >>/tmp/bench-find-r
        i=$((i + 1))
    done
    printf '%-32s %6s ms  vs %6s ms   ratio %s\n' "$name" "$(median </tmp/bench-find-a)" \
        "$(median </tmp/bench-find-b)" "$(median </tmp/bench-find-r)"
}

# ripgrep reads the same 9,600 files here with or without its ignore rules.
RG="rg -n -F --no-ignore --hidden"
for threads in 1 all; do
    if [ $threads = 1 ]; then J="-j 1"; RJ="-j1"; else J=""; RJ=""; fi
    pair "rare word / rg $RJ" "$FIND $TREE *.* $RARE -r $J" "$RG $RJ $RARE $TREE"
    pair "rare word -i / rg -i $RJ" "$FIND $TREE *.* $RARE -r -i $J" "$RG -i $RJ $RARE $TREE"
    pair "frequent word / rg $RJ" "$FIND $TREE *.* $FREQUENT -r $J" "$RG $RJ $FREQUENT $TREE"
    pair "frequent word -i / rg -i $RJ" "$FIND $TREE *.* $FREQUENT -r -i $J" "$RG -i $RJ $FREQUENT $TREE"
done
# The rows as the dialog makes them, each a string of its own: what they
# add to the search above.
pair "frequent, dialog rows / plain" "$FIND $TREE *.* $FREQUENT -r -j 1 -q" "$FIND $TREE *.* $FREQUENT -r -j 1"
pair "whole words / plain (rare)" "$FIND $TREE *.* $RARE -r -w" "$FIND $TREE *.* $RARE -r"
pair "whole words / plain (frequent)" "$FIND $TREE *.* $FREQUENT -r -w" "$FIND $TREE *.* $FREQUENT -r"
pair "whole words -i / plain -i (freq.)" "$FIND $TREE *.* $FREQUENT -r -w -i" "$FIND $TREE *.* $FREQUENT -r -i"

QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_findwindows" "$RUNS"
