#!/bin/sh
# Start-up memory with no file, beside Geany (scripts/install-deps.sh
# --bench): the peak resident size of the IDE and of Geany, started in turn
# so that both see the same machine, each in a private home and settings
# folder, left painted and idle for SECONDS and then ended. Prints both
# medians and the median of the per-pair ratios, and the IDE's peak when it
# closes as soon as it is up (the installed-program test hook); that figure
# is lower whenever the close comes before the first paint.
#   scripts/bench-startup-memory.sh [RUNS] [SECONDS]
# Runs on the X display in DISPLAY, or on an Xvfb of its own at 1600x1000
# with openbox (the window's size decides the size of its backing store,
# which is counted in the peak).
set -eu
cd "$(dirname "$0")/.."

RUNS=${1:-7}
SECONDS_IDLE=${2:-5}
BUILD=build
IDE="$BUILD/root/BIN/orxide"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --parallel 2 --target orxide >/dev/null

work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1600x1000x24 3>"$work/display" >/dev/null 2>&1 &
    pids="$!"
    while [ ! -s "$work/display" ]; do sleep 0.1; done
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        pids="$pids $!"
        sleep 1
    fi
fi

# Runs "$@" in a fresh private home; prints its peak resident size in KiB.
peak() {
    rm -rf "$work/h" && mkdir -p "$work/h/registry"
    env HOME="$work/h" ORXP_REGISTRY="$work/h/registry" XDG_CONFIG_HOME="$work/h/.config" \
        XDG_DATA_HOME="$work/h/.local/share" XDG_CACHE_HOME="$work/h/.cache" XDG_STATE_HOME="$work/h/.local/state" \
        QT_QPA_PLATFORM=xcb /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

have_geany=0
command -v geany >/dev/null && have_geany=1
: >"$work/ide" && : >"$work/geany" && : >"$work/ratios" && : >"$work/closed"
# A first run on a display is not measured: Geany's first start on a new X
# server takes twice the memory of its later ones.
peak timeout -s TERM "$SECONDS_IDLE" "$IDE" --no-splash-screen >/dev/null
[ $have_geany = 1 ] && peak timeout -s TERM "$SECONDS_IDLE" geany -c "$work/h/geany" >/dev/null
i=0
while [ $i -lt "$RUNS" ]; do
    ide=$(peak timeout -s TERM "$SECONDS_IDLE" "$IDE" --no-splash-screen)
    echo "$ide" >>"$work/ide"
    if [ $have_geany = 1 ]; then
        geany=$(peak timeout -s TERM "$SECONDS_IDLE" geany -c "$work/h/geany")
        echo "$geany" >>"$work/geany"
        awk -v a="$ide" -v b="$geany" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratios"
    fi
    ORXIDE_SCRIPTED_CLOSE=1 peak "$IDE" --no-splash-screen >>"$work/closed"
    i=$((i + 1))
done

# Peaks in KiB as the system counts them.
echo "start-up, no file, painted and idle ${SECONDS_IDLE} s: IDE $(median <"$work/ide") KiB (median of $RUNS)"
if [ $have_geany = 1 ]; then
    echo "  Geany $(median <"$work/geany") KiB; IDE / Geany $(median <"$work/ratios")x (median of the pairs)"
else
    echo "  Geany is not installed (scripts/install-deps.sh --bench): no comparison"
fi
echo "start-up, no file, closed once up: IDE $(median <"$work/closed") KiB (median of $RUNS; runs: $(sort -n "$work/closed" | tr '\n' ' '))"
