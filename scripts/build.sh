#!/bin/sh
# Configures and builds the IDE into build/; the installation tree ends up in
# build/root/.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
