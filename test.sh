#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh              the normal build
#   ./test.sh --sanitize   under AddressSanitizer and UndefinedBehaviorSanitizer
#   ./test.sh --threads    under ThreadSanitizer
#   ./test.sh --fuzz       a short seeded run of each fuzz target (clang, ASan and UBSan); see fuzz/run.sh
# Further arguments go to ctest (for example -R Connection); JOBS sets how many run at once.
set -euo pipefail
cd "$(dirname "$0")"

preset=default
case ${1:-} in
    --sanitize) preset=sanitize; shift ;;
    --threads) preset=threads; shift ;;
    --fuzz) preset=fuzz; shift ;;
    --help) sed -n '2,7s/^# \{0,1\}//p' "$0"; exit 0 ;;
esac

scripts/setup.sh --test
scripts/configure.sh "$preset"
dir=$(scripts/configure.sh --dir "$preset")
jobs=${JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs"

# The leak checker's tracer crashes (signal 11) at exit on a dynamic TLS entry it recorded with a bogus start, after
# the test has passed; it records none when it leaves the TLS lookup alone.
export ASAN_OPTIONS=abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# The tests never need a display or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Under both sanitizers the software rasteriser draws on the calling thread: its own worker threads race inside the
# driver, which the thread sanitizer would report as the game's.
if [ "$preset" != default ]; then export LP_NUM_THREADS=0; fi
ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error "$@"
