#!/usr/bin/env bash
# Formats the C++ sources; with --check, only reports those that need it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --check ]]; then mode=(--dry-run --Werror); else mode=(-i); fi
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' |
    xargs -0 -n 40 -P "$(nproc)" clang-format "${mode[@]}"
