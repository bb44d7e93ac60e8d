#!/usr/bin/env bash
# Builds the Debian package of a release: a production build (Release, no demonstration backend)
# configured from scratch in build/pacchetto, then cpack, which writes
# build/pacchetto/orvek_<version>_<architecture>.deb.
# The firm's project is taken, as for every build, from VITE_NHOST_SUBDOMAIN and
# VITE_NHOST_REGION on the command line (here: the environment, when set) or in .env. They may
# be left out: the package then carries no project of its own.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
cd "$radice"

bash scripts/installa-dipendenze.sh

cartella=build/pacchetto
impostazioni=(
    -DCMAKE_BUILD_TYPE=Release
    -DORVEK_SVILUPPO=OFF
    -DVITE_DEMO=0
    # cpack installs what is built: the program, its icons and manual page, not the tests.
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
)
for chiave in VITE_NHOST_SUBDOMAIN VITE_NHOST_REGION; do
    if [ -n "${!chiave+x}" ]; then
        impostazioni+=("-D$chiave=${!chiave}")
    fi
done
if command -v ccache >/dev/null; then
    impostazioni+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$radice" CCACHE_NOHASHDIR=1
fi

# From scratch: no setting of an earlier configuration survives in the cache.
rm -rf "$cartella"
cmake -S . -B "$cartella" -G Ninja "${impostazioni[@]}"
cmake --build "$cartella" --target orvek distribuzione --parallel "$(nproc)"
(cd "$cartella" && cpack -G DEB)

versione=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$cartella/CPackConfig.cmake")
deb=$cartella/orvek_${versione}_$(dpkg --print-architecture).deb
echo
echo "Pacchetto: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
