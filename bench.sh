#!/usr/bin/env bash
# Builds and runs the benchmarks on a display of their own (Xvfb, software drawing, 1136 by 640).
#   ./bench.sh                                        all of them
#   ./bench.sh --benchmark_filter=sceneFrames         those whose name matches; further options go to the benchmark
#   LP_NUM_THREADS=0 ./bench.sh ...                   the rasteriser's setting is taken as the caller gives it
# The real game's scenes in a window (the title, the tutorial, the lobby with and without the first-play guide, a
# battle on the player's turn at rest and with shells flying), each for a fixed wall time with its frames paced to 60
# a second as the game's own loop paces them: CPU time of the whole process (every thread, user and system) per frame
# and as a share of one core, frames presented a second, the 50th and 99th percentile gaps between presented frames,
# and resident memory whole and above an empty window. Then the memory after 20 battles and 200 lobby windows, the
# server with 200 players in 50 battles, the battle's volleys and terrain, drawing and a cold start. Run it on a
# machine that does nothing else, and more than once: the figures are times.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh --test
scripts/configure.sh default
cmake --build build -j "${JOBS:-$(nproc)}"

# A free display number: one whose lock file is not there.
display=90
while [[ -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1136x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done

# Those that start the whole game run each in a process of its own: the game keeps its state in globals, and
# resident memory is only fair against an empty window in a process that has held nothing else. The rest run together.
whole_game='sceneFrames|memoryAfterBattlesAndWindows|launcherToLoginScene'
bench=(build/bin/quorvant-bench "$@")
run() { DISPLAY=":$display" SDL_AUDIODRIVER=dummy "${bench[@]}" --benchmark_filter="^($1)(/|\$)"; }
together=()
alone=()
# Each scene of sceneFrames (sceneFrames/title, ...) is a process of its own too.
for name in $("${bench[@]}" --benchmark_list_tests); do
    base=${name%%/*}
    if [[ $base =~ ^($whole_game)$ ]]; then
        [[ $base == sceneFrames ]] || name=$base
        [[ " ${alone[*]} " == *" $name "* ]] || alone+=("$name")
    elif [[ " ${together[*]} " != *" $base "* ]]; then
        together+=("$base")
    fi
done
if ((${#together[@]})); then run "$(IFS='|' && echo "${together[*]}")"; fi
for name in "${alone[@]}"; do run "$name"; done
