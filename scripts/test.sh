#!/usr/bin/env bash
# Installs what is missing, configures from scratch, builds and runs every test.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
cd "$radice"

bash scripts/installa-dipendenze.sh

# The GraphQL parser that checks the modules' documents; installed again only when the lock file
# is newer than the last installation.
if [ ! tools/graphql/node_modules/.package-lock.json -nt tools/graphql/package-lock.json ]; then
    npm ci --prefix tools/graphql --no-audit --no-fund
fi

build=build/test
rm -rf "$build"
# A development build on the demonstration backend, so that the suite also runs the program itself
# (its snapshot mode); the settings are fixed here, whatever .env holds.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEK_SVILUPPO=ON -DVITE_DEMO=1 \
    -DVITE_NHOST_SUBDOMAIN=dimostrazione -DVITE_NHOST_REGION=eu-central-1
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
