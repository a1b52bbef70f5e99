#!/usr/bin/env bash
# Configures and builds into build/ (or LIMBER_BUILD_DIR). The default RelWithDebInfo build is
# optimised and defines NDEBUG, so a failed check logs an error and takes its fallback;
# LIMBER_BUILD_TYPE=Debug stops at it. LIMBER_SANITIZE=ON adds AddressSanitizer and
# UndefinedBehaviorSanitizer; LIMBER_WERROR=ON makes warnings errors. LIMBER_JOBS sets how many
# compilers run at once (default: one per core). LIMBER_TARGET builds that one target (such as
# limber, the game) instead of everything.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${LIMBER_JOBS:-$(nproc 2>/dev/null || echo 2)}
dir="${LIMBER_BUILD_DIR:-build}"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="${LIMBER_BUILD_TYPE:-RelWithDebInfo}" -DLIMBER_WERROR="${LIMBER_WERROR:-OFF}" \
  -DLIMBER_SANITIZE="${LIMBER_SANITIZE:-OFF}" -DLIMBER_BUILD_BENCH="${LIMBER_BUILD_BENCH:-ON}" >/dev/null
cmake --build "$dir" -j "$jobs" ${LIMBER_TARGET:+--target "$LIMBER_TARGET"}
