#!/usr/bin/env bash
# Installs what is missing, builds a development build on the demonstration backend and starts
# ORVEK. Arguments are handed to the program (e.g. --istantanea schermata.png).
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
cd "$radice"

bash scripts/installa-dipendenze.sh

# The demonstration backend never contacts the project, but the settings check wants a
# subdomain and a region: the .env file's when it has them, otherwise placeholders.
impostazioni=()
for chiave in VITE_NHOST_SUBDOMAIN VITE_NHOST_REGION; do
    if ! grep -qE "^[[:space:]]*${chiave}[[:space:]]*=[[:space:]]*[^[:space:]]" .env 2>/dev/null; then
        case $chiave in
        VITE_NHOST_SUBDOMAIN) impostazioni+=(-DVITE_NHOST_SUBDOMAIN=dimostrazione) ;;
        VITE_NHOST_REGION) impostazioni+=(-DVITE_NHOST_REGION=eu-central-1) ;;
        esac
    fi
done

cmake --preset sviluppo "${impostazioni[@]}"
cmake --build --preset sviluppo --parallel "$(nproc)"
exec build/sviluppo/orvek "$@"
