#!/usr/bin/env bash
# Installs the Debian packages that building and testing ORVEK need; does nothing when they are there.
set -euo pipefail

pacchetti=(
    g++ cmake ninja-build pkg-config tzdata
    qt6-base-dev qcoro-qt6-dev qtkeychain-qt6-dev
)

mancanti=()
for p in "${pacchetti[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installo: ${mancanti[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${mancanti[@]}"
