#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them.
#   scripts/fuzz.sh smoke            every target for a short while
#   scripts/fuzz.sh NAME [SECONDS]   one target, longer (default 300 s)
# Seeds come from fuzz/corpus/NAME/; what the fuzzer finds goes to
# build-fuzz/corpus/NAME/ and crashes to build-fuzz/artifacts/. Quiet on
# success; on failure the fuzzer's log is printed.
set -eu
cd "$(dirname "$0")/.."

BUILD=build-fuzz
SMOKE_SECONDS=4
DEFAULT_SECONDS=300

usage() {
    echo "usage: $0 smoke | $0 NAME [SECONDS]" >&2
    exit 2
}

build() {
    mkdir -p "$BUILD"
    log="$BUILD/build.log"
    if ! { cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DORX_GUI=OFF -DORX_TESTS=OFF -DORX_BENCH=OFF -DORX_FUZZ=ON &&
           cmake --build "$BUILD" --parallel "$(nproc)"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "fuzz: build failed" >&2
        exit 1
    fi
}

targets() {
    for source in fuzz/fuzz_*.cpp; do
        basename "$source" .cpp
    done
}

run() {
    name=$1
    seconds=$2
    binary="$BUILD/fuzz/$name"
    [ -x "$binary" ] || { echo "fuzz: no target $name" >&2; exit 2; }
    corpus="$BUILD/corpus/$name"
    log="$BUILD/$name.log"
    mkdir -p "$corpus" "$BUILD/artifacts"
    # The first directory receives new inputs, so the seeds in the source
    # tree stay as they are.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$BUILD/artifacts/$name-" \
            "$corpus" "fuzz/corpus/$name" >"$log" 2>&1; then
        cat "$log" >&2
        echo "fuzz: $name failed; the input is in $BUILD/artifacts/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $name ok (${runs:-?} runs in ${seconds} s)"
}

[ $# -ge 1 ] || usage
case "$1" in
    smoke)
        [ $# -eq 1 ] || usage
        build
        # One target per core at a time; xargs fails when any of them failed.
        targets | xargs -P "$(nproc)" -I NAME "$0" --built NAME "$SMOKE_SECONDS"
        ;;
    --built)
        # A target of a build just made (the smoke runs).
        [ $# -eq 3 ] || usage
        run "$2" "$3"
        ;;
    -*)
        usage
        ;;
    *)
        [ $# -le 2 ] || usage
        build
        run "$1" "${2:-$DEFAULT_SECONDS}"
        ;;
esac
