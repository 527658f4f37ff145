#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
# QE_SANITIZE=ON builds and runs them under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
san="${QE_SANITIZE:-OFF}"
dir=build/test
[ "$san" = ON ] && dir=build/sanitize
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQE_SANITIZE="$san" >/dev/null
cmake --build "$dir"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
