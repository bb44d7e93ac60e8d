#!/usr/bin/env bash
# Installs what is missing, configures from scratch, builds and runs every test: once in the
# test build, then once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
cd "$radice"

bash scripts/installa-dipendenze.sh

# The GraphQL parser that checks the modules' documents; installed again only when the lock file
# is newer than the last installation.
if [ ! tools/graphql/node_modules/.package-lock.json -nt tools/graphql/package-lock.json ]; then
    npm ci --prefix tools/graphql --no-audit --no-fund
fi

# A compiler cache, when the machine has one, makes the second run of this script fast; the
# paths are taken relative to the checkout, so that another clone finds the same entries.
cache=()
if command -v ccache >/dev/null; then
    cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$radice" CCACHE_NOHASHDIR=1
fi

# The suite includes the backend project's database tests (backend_database), which start a
# PostgreSQL 15 of their own from the Debian package installed above; no server needs to run.

# The presets fix the settings (a development build on the demonstration backend, so that the
# suite also runs the program itself), whatever .env holds.
for preset in test sanitizer; do
    rm -rf "build/$preset"
    cmake --preset "$preset" "${cache[@]}"
    cmake --build --preset "$preset" --parallel "$(nproc)"
    ctest --preset "$preset" --parallel "$(nproc)"
done
