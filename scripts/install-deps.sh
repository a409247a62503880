#!/bin/sh
# Installs the Debian packages the IDE and its tests need, skipping those
# already present. Runs apt-get as root, through sudo otherwise.
set -eu

PACKAGES="cmake g++ make gdb pkg-config qt6-base-dev libqscintilla2-qt6-dev libre2-dev libgl-dev \
fonts-liberation2 fonts-dejavu-core xvfb xauth poppler-utils \
clang libclang-rt-14-dev lld fp-compiler fp-units-rtl fp-units-base \
xdg-utils desktop-file-utils shared-mime-info appstream man-db fp-docs-3.2.2 python3 \
fpc-source"
case "${1:-}" in
    # The comparison scripts (scripts/bench-*.sh) time the IDE beside
    # ripgrep on the Free Pascal sources (fpc-source, above: Find
    # Declaration and completion index them); bench_declarations times the
    # index beside ctags; bench-startup-memory.sh measures start-up memory
    # beside Geany under openbox. The tests need none of them.
    --bench) PACKAGES="$PACKAGES ripgrep universal-ctags geany openbox" ;;
    # scripts/package.sh builds the Debian package and checks it.
    --package) PACKAGES="$PACKAGES dpkg-dev fakeroot file lintian" ;;
    # resources/images16/make_images16.py draws the pictures and the icons.
    --icons) PACKAGES="$PACKAGES python3-pil python3-fonttools" ;;
esac

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
