#!/usr/bin/env bash
# Configures a CMake preset once; later builds let Ninja re-run CMake when a list file changes.
# With --dir, only prints the preset's build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --dir ]]; then
    case $2 in default) echo build ;; *) echo "build/$2" ;; esac
    exit 0
fi
dir=$("$0" --dir "$1")
[[ -f $dir/build.ninja ]] || cmake --preset "$1" >/dev/null
