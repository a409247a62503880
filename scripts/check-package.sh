#!/bin/sh
# Checks a built .deb without touching the system: its control fields; then
# dpkg installs it into a throw-away root (dependencies are those of the
# system itself, so they are not checked there), the program is started
# through usr/bin/orxide with a file and closed by its scripted close, and
# dpkg removes it again, leaving nothing behind.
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

mkdir -p "$WORK/root/var/lib/dpkg/info" "$WORK/root/var/lib/dpkg/updates"
touch "$WORK/root/var/lib/dpkg/status"
dpkg --root="$WORK/root" --force-depends --force-script-chrootless --force-not-root -i "$DEB" >"$WORK/dpkg.log" 2>&1 ||
    { cat "$WORK/dpkg.log"; fail "dpkg -i"; }
for file in usr/bin/orxide usr/lib/orx-pascal-lite/BIN/orxide usr/lib/orx-pascal-lite/BIN/ORXPC.IDE \
            usr/lib/orx-pascal-lite/BIN/executer usr/lib/orx-pascal-lite/BIN/orxp.cfg \
            usr/share/applications/orxide.desktop usr/share/mime/packages/orxide.xml \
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
    fail "the installed program did not close cleanly"
echo "$out" | grep -qx "root: $WORK/root/usr/lib/orx-pascal-lite" || fail "the installed program's root: $out"
echo "$out" | grep -qx "file: $WORK/hello.pas" || fail "the installed program did not open the file: $out"
dpkg --root="$WORK/root" --force-script-chrootless --force-not-root -r orx-pascal-lite >"$WORK/dpkg.log" 2>&1 ||
    { cat "$WORK/dpkg.log"; fail "dpkg -r"; }
[ ! -e "$WORK/root/usr" ] || fail "dpkg -r left $(find "$WORK/root/usr" | head -3)"
echo "check-package: $(basename "$DEB") ok ($(dpkg-deb -c "$DEB" | wc -l) entries)"
