#!/usr/bin/env bash
# Builds and runs the benchmarks on a display of their own (Xvfb, software drawing, 1136 by 640).
#   ./bench.sh                                        all of them
#   ./bench.sh --benchmark_filter=lobbyAndBattle      those whose name matches; further options go to the benchmark
# Frames and memory of the lobby and a battle, the server with 200 players in 50 battles, the battle's volleys and
# terrain, drawing and a cold start. Run it on a machine that does nothing else: the figures are times.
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
whole_game='lobbyAndBattleFrames|memoryAfterBattlesAndWindows|launcherToLoginScene'
bench=(build/bin/quorvant-bench "$@")
run() { DISPLAY=":$display" SDL_AUDIODRIVER=dummy "${bench[@]}" --benchmark_filter="^($1)(/|\$)"; }
together=()
alone=()
for name in $("${bench[@]}" --benchmark_list_tests | sed 's|/.*||' | uniq); do
    if [[ $name =~ ^($whole_game)$ ]]; then alone+=("$name"); else together+=("$name"); fi
done
if ((${#together[@]})); then run "$(IFS='|' && echo "${together[*]}")"; fi
for name in "${alone[@]}"; do run "$name"; done
