#!/bin/sh
# Installs what is missing, builds, and runs every test (GUI tests offscreen).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300 --parallel "$(nproc)"
scripts/fuzz.sh smoke
