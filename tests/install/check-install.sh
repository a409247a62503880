#!/bin/sh
# Installs the built tree to a throw-away prefix and checks it as the desktop
# and a user would see it: the layout, the link, the menu entry, metainfo, MIME
# package, icons and manual page, then the installed program started through
# bin/orxide with a file name, read-only, closed by its scripted close.
#   check-install.sh BUILD_DIR WORK_DIR
set -eu
BUILD=$1
WORK=$2
PREFIX=$WORK/prefix
ROOT=$PREFIX/lib/orx-pascal-lite

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -d "$WORK" ]; then chmod -R u+w "$WORK"; fi
[ -d "$BUILD/packaging" ] && chmod u+w "$BUILD/packaging"
rm -rf "$WORK"
mkdir -p "$WORK"
# The installing user need not own the build folder: the files made at
# install time go to a temporary folder of the user's, and none stays.
mkdir -p "$WORK/tmp"
chmod a-w "$BUILD/packaging"
status=0
TMPDIR="$WORK/tmp" cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 || status=$?
chmod u+w "$BUILD/packaging"
[ "$status" = 0 ] || { cat "$WORK/install.log"; fail "cmake --install"; }
[ -z "$(ls -A "$WORK/tmp")" ] || fail "the install left files in its temporary folder"

# The tree, as the build made it, and the programs executable.
for program in orxide ORXPC.IDE executer; do
    [ -x "$ROOT/BIN/$program" ] || fail "BIN/$program is not an installed program"
done
for folder in HELP SAMPLES UNITS; do
    [ -d "$ROOT/$folder" ] || fail "no $folder/"
done
(cd "$BUILD/root" && find . -type f | sort) >"$WORK/built.txt"
(cd "$ROOT" && find . -type f | sort) >"$WORK/installed.txt"
cmp -s "$WORK/built.txt" "$WORK/installed.txt" || { diff "$WORK/built.txt" "$WORK/installed.txt"; fail "the installed tree differs from the built one"; }
[ -L "$PREFIX/bin/orxide" ] || fail "bin/orxide is not a link"
[ "$(readlink "$PREFIX/bin/orxide")" = ../lib/orx-pascal-lite/BIN/orxide ] || fail "bin/orxide points elsewhere"

# What the desktop reads.
ENTRY=$PREFIX/share/applications/orxide.desktop
desktop-file-validate "$ENTRY" || fail "desktop-file-validate"
grep -qx "Exec=$PREFIX/bin/orxide %F" "$ENTRY" || fail "the menu entry does not start the installed program"
grep -qx 'Icon=orxide' "$ENTRY" || fail "the menu entry has no icon"
appstreamcli validate --no-net "$PREFIX"/share/metainfo/*.metainfo.xml >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log"; fail "appstreamcli validate"; }
# The MIME package was taken by update-mime-database: our globs are known.
if command -v update-mime-database >/dev/null; then
    for glob in '*.inc:text/x-orxpascal-include' '*.int:text/x-orxpascal-interface' \
                '*.rc:text/x-orxpascal-resource' '*.asm:text/x-orxpascal-asm' \
                '*.bak:application/x-orxpascal-backup'; do
        grep -qxF "${glob#*:}:${glob%%:*}" "$PREFIX/share/mime/globs" || fail "no glob ${glob%%:*} in the MIME database"
    done
fi
# PNG sizes from the IHDR chunk: width and height as 32-bit big-endian numbers.
for size in 16 32 48 128; do
    png=$PREFIX/share/icons/hicolor/${size}x$size/apps/orxide.png
    [ -f "$png" ] || fail "no $size-pixel icon"
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x$size" ] || fail "the $size-pixel icon is $dims"
done
grep -q '<svg' "$PREFIX/share/icons/hicolor/scalable/apps/orxide.svg" || fail "no scalable icon"
MAN=$PREFIX/share/man/man1/orxide.1.gz
gzip -t "$MAN" || fail "the manual page is not gzipped"
# roff writes "-" as "\-".
gzip -dc "$MAN" | grep -qxF ".I $(printf '%s' "$ROOT" | sed 's/-/\\-/g')/" || fail "the manual page does not name the installation"
if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$MAN" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man: $warnings"
fi

# The installed program, through the link, from another folder, with a
# file name that has a blank, on a tree nobody may write to: it finds its
# root, opens the file, takes its settings from the user's config folder
# and closes without writing into the tree.
mkdir -p "$WORK/work"
printf 'program Hello;\nbegin\nend.\n' >"$WORK/work/my hello.pas"
(cd "$ROOT" && find . -type f -exec cksum {} + | sort) >"$WORK/before.txt"
chmod -R a-w "$ROOT"
out=$(cd "$WORK/work" && env -u ORXP_REGISTRY XDG_CONFIG_HOME="$WORK/config" QT_QPA_PLATFORM=offscreen \
    ORXIDE_SCRIPTED_CLOSE=1 "$PREFIX/bin/orxide" --no-splash-screen "my hello.pas" 2>"$WORK/stderr.txt") ||
    { cat "$WORK/stderr.txt"; fail "the installed program did not close cleanly"; }
chmod -R u+w "$ROOT"
expected="dialog: Tip of the Day
root: $ROOT
file: $WORK/work/my hello.pas"
[ "$out" = "$expected" ] || { printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$out"; fail "the installed program's report"; }
[ -f "$WORK/config/ORX Development/HKEY_CURRENT_USER.ini" ] || fail "no settings in the user's config folder"
(cd "$ROOT" && find . -type f -exec cksum {} + | sort) >"$WORK/after.txt"
cmp -s "$WORK/before.txt" "$WORK/after.txt" || { diff "$WORK/before.txt" "$WORK/after.txt"; fail "the program changed its installation"; }
echo "install ok"
