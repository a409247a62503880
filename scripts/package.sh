#!/bin/sh
# Builds the Debian package build/packages/orx-pascal-lite_VERSION_ARCH.deb
# from the build in build/, checks what it holds (scripts/check-package.sh)
# and runs lintian on it; lintian errors fail the script.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh --package
scripts/build.sh
rm -rf build/packages
(cd build && cpack -G DEB) >build/cpack.log 2>&1 || { cat build/cpack.log; exit 1; }
deb=$(ls build/packages/*.deb)
scripts/check-package.sh "$deb"
lintian --fail-on error --info "$deb"
echo "package: $deb"
