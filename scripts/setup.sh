#!/usr/bin/env bash
# Installs the Debian packages of packages.txt that are missing. With --test, also those below [test].
# Sourced by play.sh and test.sh; prints one line per step and fails with a clear message.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

wanted() {
    local section=main
    while read -r line; do
        line=${line%%#*}
        line=${line//[[:space:]]/}
        [[ -z $line ]] && continue
        if [[ $line == "[test]" ]]; then section=test; continue; fi
        if [[ $section == main || ${1:-} == --test ]]; then echo "$line"; fi
    done <"$root/packages.txt"
}

missing=()
for package in $(wanted "${1:-}"); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if ! command -v apt-get >/dev/null; then
    echo "quorvant: this system has no apt-get; install these yourself: ${missing[*]}" >&2
    exit 1
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "quorvant: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
echo "quorvant: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
