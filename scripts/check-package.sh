#!/bin/sh
# Checks a built .deb without installing it: its control fields, and its
# files unpacked with dpkg-deb -x into a throw-away folder, where the
# program is started through usr/bin/orxide with a file and closed by its
# scripted close.
#   scripts/check-package.sh PACKAGE.deb
set -eu
DEB=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqscintilla2-qt6; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -f "$DEB" Recommends | grep -qw fpc || fail "fpc is not recommended"

dpkg-deb -x "$DEB" "$WORK/root"
for file in usr/bin/orxide usr/lib/orx-pascal-lite/BIN/orxide usr/lib/orx-pascal-lite/BIN/ORXPC.IDE \
            usr/lib/orx-pascal-lite/BIN/executer usr/lib/orx-pascal-lite/BIN/orxp.cfg \
            usr/share/applications/orxide.desktop usr/share/mime/packages/orx-pascal-lite.xml \
            usr/share/icons/hicolor/scalable/apps/orxide.svg usr/share/man/man1/orxide.1.gz \
            usr/share/doc/orx-pascal-lite/copyright usr/share/doc/orx-pascal-lite/changelog.gz; do
    [ -e "$WORK/root/$file" ] || fail "no $file"
done
ls "$WORK"/root/usr/share/metainfo/*.metainfo.xml >/dev/null || fail "no metainfo"
grep -qx 'Exec=/usr/bin/orxide %F' "$WORK/root/usr/share/applications/orxide.desktop" || fail "the menu entry does not start /usr/bin/orxide"
desktop-file-validate "$WORK/root/usr/share/applications/orxide.desktop"

printf 'program Hello;\nbegin\nend.\n' >"$WORK/hello.pas"
out=$(cd "$WORK" && env -u ORXP_REGISTRY XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=offscreen \
    ORXIDE_SCRIPTED_CLOSE=1 "$WORK/root/usr/bin/orxide" --no-splash-screen hello.pas 2>/dev/null) ||
    fail "the unpacked program did not close cleanly"
echo "$out" | grep -qx "root: $WORK/root/usr/lib/orx-pascal-lite" || fail "the unpacked program's root: $out"
echo "$out" | grep -qx "file: $WORK/hello.pas" || fail "the unpacked program did not open the file: $out"
echo "check-package: $(basename "$DEB") ok ($(dpkg-deb -c "$DEB" | wc -l) entries)"
