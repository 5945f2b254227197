#!/usr/bin/env bash
# Installs what is missing, then builds each configuration once and runs its tests in parallel:
#   build/test     GCC Debug, AddressSanitizer + UndefinedBehaviorSanitizer: every test
#   build/tsan     GCC Debug, ThreadSanitizer: the test programs labelled "threads"
#                  (both with shared libraries: linked statically, each of the test programs
#                  would carry its own instrumented copy of the layers, 13 GB of disk in all)
#   build/release  GCC Release with the tests (the build ./play.sh runs): every test
#   build/clang    clang, the fuzz build (every library instrumented, ASan+UBSan): every file
#                  compiles; the committed fuzz corpora replay through the fuzzers
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
# configure <build dir> <cmake options...>
configure() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}
# check <build dir> <ctest options...>
check() {
  local dir="$1"
  shift
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@")
}

configure build/test -DCMAKE_BUILD_TYPE=Debug -DMATCHVAULT_SANITIZE=address -DBUILD_SHARED_LIBS=ON \
  -DMATCHVAULT_TESTS=ON -DMATCHVAULT_BENCH=ON
check build/test --no-tests=error

configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DMATCHVAULT_SANITIZE=thread -DBUILD_SHARED_LIBS=ON \
  -DMATCHVAULT_TESTS=ON
TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp" check build/tsan -L threads --no-tests=ignore

configure build/release -DCMAKE_BUILD_TYPE=Release -DMATCHVAULT_TESTS=ON
check build/release --no-tests=error

# Under clang every file is compiled, but of the programs only the fuzz programs are linked: the
# test programs, linked, would take gigabytes of disk and check nothing more. Line tables are
# all the sanitizers' reports need.
configure build/clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DMATCHVAULT_FUZZ=ON -DMATCHVAULT_TESTS=ON \
  -DMATCHVAULT_BENCH=ON
mapfile -t objects < <(ninja -C build/clang -t targets all | sed -n 's/^\([^:]*\.o\): .*/\1/p')
ninja -C build/clang -j "$jobs" "${objects[@]}" fuzz_programs
(cd build/clang && ctest --output-on-failure -j "$jobs" -L fuzz --no-tests=error)
