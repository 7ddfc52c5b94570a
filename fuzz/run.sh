#!/usr/bin/env bash
# Runs one fuzz target of the fuzz build:  fuzz/run.sh NAME [SECONDS] [BUILD]
#   NAME     Frame, HttpReply, Pack, Patch, Scml, Chat, ServerFrames or ServerHttp
#   SECONDS  how long (default 300); BUILD the fuzz build folder (default build/fuzz)
# The target writes its seeds afresh; what it finds is kept in BUILD/fuzz-corpus/NAME for the next run. FUZZ_SEED
# sets libFuzzer's seed (default 1, so a run can be repeated). A failure leaves its input in BUILD/fuzz-crashes/NAME;
# replay it with  BUILD/bin/fuzz-NAME FILE
set -euo pipefail
name=$1
seconds=${2:-300}
build=$(cd "${3:-$(dirname "$0")/../build/fuzz}" && pwd)
program=$build/bin/fuzz-$name
seeds=$build/fuzz-seeds/$name
corpus=$build/fuzz-corpus/$name
crashes=$build/fuzz-crashes/$name

rm -rf "$seeds"
mkdir -p "$corpus" "$crashes"
QUORVANT_WRITE_SEEDS=$seeds "$program"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
exec "$program" -max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -timeout=10 -rss_limit_mb=3072 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds"
