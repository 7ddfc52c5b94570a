#!/usr/bin/env bash
# Installs what is missing, builds what changed and opens the game.
#   ./play.sh [--server HOST:PORT] [--channel N] [--home DIR] [--size WxH]
# Without --server it starts the local server for the game and stops it at the end. Without --channel the channel
# follows the language of the locale: Chinese 103, Vietnamese 3, any other 2 (English).
set -euo pipefail
cd "$(dirname "$0")"

if [[ ${1:-} == --help ]]; then
    sed -n '2,5s/^# \{0,1\}//p' "$0"
    exit 0
fi

scripts/setup.sh
scripts/configure.sh default
# Quiet when nothing changed: Ninja's check of the source globs and the baker's pass are no news.
cmake --build build -j "${JOBS:-$(nproc)}" |
    { grep -v -x -E '\[0/2\] Re-checking globbed directories\.\.\.|\[1/1\] Baking content' || true; }

server_given=false channel_given=false
for option in "$@"; do
    case $option in
        --server | --server=*) server_given=true ;;
        --channel | --channel=*) channel_given=true ;;
    esac
done

options=("$@")
if ! $channel_given; then
    case ${LC_ALL:-${LC_MESSAGES:-${LANG:-}}} in
        zh*) channel=103 ;;
        vi*) channel=3 ;;
        *) channel=2 ;;
    esac
    options+=(--channel "$channel")
fi

if ! $server_given; then
    data=${XDG_DATA_HOME:-$HOME/.local/share}/quorvant
    mkdir -p "$data/server"
    coproc server { exec build/bin/quorvant-server --home "$data/server" --port 0 2>>"$data/server/server.log"; }
    server_pid=$server_PID
    trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
    if ! read -r -t 60 -u "${server[0]}" line || [[ $line != "listening on "* ]]; then
        echo "play.sh: the local server did not start: $(tail -n 1 "$data/server/server.log")" >&2
        exit 1
    fi
    # The rest of its output goes to its log, so that it never waits on a full pipe.
    exec {from_server}<&"${server[0]}"
    cat <&"$from_server" >>"$data/server/server.log" &
    options+=(--server "${line#listening on }")
fi

build/bin/quorvant "${options[@]}"
