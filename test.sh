#!/usr/bin/env bash
# Installs what is missing, builds the test build (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test. Code with threads is built and run once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMATCHVAULT_SANITIZE=address \
  -DMATCHVAULT_TESTS=ON -DMATCHVAULT_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs" --no-tests=error)

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMATCHVAULT_SANITIZE=thread \
  -DMATCHVAULT_TESTS=ON >/dev/null
cmake --build build/tsan -j "$jobs"
(cd build/tsan && TSAN_OPTIONS="suppressions=$PWD/../../tests/tsan.supp" \
  ctest --output-on-failure -j "$jobs" -L threads --no-tests=ignore)
