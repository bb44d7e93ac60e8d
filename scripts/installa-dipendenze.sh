#!/usr/bin/env bash
# Installs the Debian packages that building and testing ORVEK need; does nothing when they are there.
set -euo pipefail

pacchetti=(
    g++ cmake ninja-build pkg-config tzdata clang-format ccache
    qt6-base-dev qt6-svg-dev qt6-pdf-dev qcoro-qt6-dev qtkeychain-qt6-dev libhpdf-dev poppler-utils
    nodejs npm
    openssl
    postgresql
    # The installed program: its icons drawn from the SVG logo, the validators of its desktop
    # entry, metadata and manual page, and the Debian package's computed dependencies.
    librsvg2-bin desktop-file-utils appstream man-db dpkg-dev
)

# A package counts as there when it is installed or when an installed package provides it (the
# nodejs of NodeSource carries npm and conflicts with Debian's npm).
installato() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' && return 0
    local forniti
    forniti=$(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
        sed -n 's/^install ok installed|//p' | tr ',' '\n' | sed 's/^ *//; s/ .*//')
    grep -qx -- "$1" <<<"$forniti"
}

mancanti=()
for p in "${pacchetti[@]}"; do
    installato "$p" || mancanti+=("$p")
done
[ ${#mancanti[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
echo "Installo: ${mancanti[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${mancanti[@]}"
