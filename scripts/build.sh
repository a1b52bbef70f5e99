#!/usr/bin/env bash
# Configures and builds into build/ (Release with assertions kept, warnings as errors when LIMBER_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE="${LIMBER_BUILD_TYPE:-RelWithDebInfo}" -DLIMBER_WERROR="${LIMBER_WERROR:-OFF}" >/dev/null
cmake --build build -j "$jobs"
