#!/usr/bin/env bash
# The Debian package of the build tree that is already built (cpack into a temporary directory;
# scripts/pacchetto.sh makes the release one the same way from a release tree), read with
# dpkg-deb and never installed: its name, its fields, its files under /usr owned by root, and
# dependencies that name the package of every shared library the executable needs.
# Usage: pacchetto_deb.sh <build directory> <project version>
set -euo pipefail
build=$1
versione=$2
qui=$(cd "$(dirname "$0")" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
errori=0
sbaglia() {
    echo "ERRORE: $*" >&2
    errori=$((errori + 1))
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log" >&2; exit 1; }
architettura=$(dpkg --print-architecture)
deb=$tmp/orvek_${versione}_${architettura}.deb
if [ ! -f "$deb" ]; then
    echo "ERRORE: cpack non ha scritto $(basename "$deb"):" >&2
    ls "$tmp" >&2
    exit 1
fi

dpkg-deb --info "$deb" >"$tmp/info.txt"
campo() { dpkg-deb --field "$deb" "$1"; }
[ "$(campo Package)" = orvek ] || sbaglia "Package: $(campo Package)"
[ "$(campo Version)" = "$versione" ] || sbaglia "Version: $(campo Version), non $versione"
[ "$(campo Architecture)" = "$architettura" ] || sbaglia "Architecture: $(campo Architecture)"
[ "$(campo Section)" = misc ] || sbaglia "Section: $(campo Section)"
[[ "$(campo Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || sbaglia "Maintainer: $(campo Maintainer)"
# A synopsis line, then a long description in continuation lines of at most 80 columns.
[ "$(campo Description | wc -l)" -gt 2 ] || sbaglia "Description: $(campo Description)"
lunghe=$(campo Description | awk 'length > 80')
[ -z "$lunghe" ] || sbaglia "righe della descrizione oltre 80 colonne: $lunghe"

# Every shared library the executable loads comes from a package that Depends names; without
# the computed dependencies the program would not start on a machine without the build tools.
dipendenze=$(campo Depends)
echo "Depends: $dipendenze"
nomi=$(printf '%s\n' "$dipendenze" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (:].*//' | sort -u)
# No reader in a pipeline stops early: under pipefail the writer's broken pipe would end the script.
ldconfig -p >"$tmp/librerie.txt"
for libreria in $(readelf -d "$build/orvek" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    percorso=$(awk -v l="$libreria" '$1 == l { print $NF; exit }' "$tmp/librerie.txt")
    [ -n "$percorso" ] || { sbaglia "$libreria non trovata"; continue; }
    # The library's link as the package lists it, or the file it points to.
    proprietario=$({ dpkg -S "$percorso" || dpkg -S "$(readlink -f "$percorso")"; } 2>/dev/null |
        sed -n '1s/:.*//p' || true)
    [ -n "$proprietario" ] || { sbaglia "nessun pacchetto contiene $percorso"; continue; }
    grep -qx -- "$proprietario" <<<"$nomi" || sbaglia "Depends non nomina $proprietario ($libreria)"
done
grep -q '^libqt6widgets6$' <<<"$nomi" || sbaglia "Depends non nomina libqt6widgets6"

# The files: those of an installation under /usr, each owned by root.
dpkg-deb --contents "$deb" >"$tmp/contenuto.txt"
awk '$1 ~ /^-/ { print $6 }' "$tmp/contenuto.txt" | sed 's|^\./usr/||' | LC_ALL=C sort \
    >"$tmp/file.txt"
if ! diff -u "$qui/file_installati.txt" "$tmp/file.txt" >&2; then
    sbaglia "i file del pacchetto non sono quelli attesi"
fi
awk '$2 != "root/root" { print }' "$tmp/contenuto.txt" >"$tmp/proprietari.txt"
[ ! -s "$tmp/proprietari.txt" ] || sbaglia "voci non di root: $(cat "$tmp/proprietari.txt")"
grep -q '^-rwxr-xr-x .* \./usr/bin/orvek$' "$tmp/contenuto.txt" ||
    sbaglia "./usr/bin/orvek non è un eseguibile 0755"

if [ "$errori" -gt 0 ]; then
    cat "$tmp/info.txt" "$tmp/contenuto.txt" >&2
    echo "$errori controlli non riusciti" >&2
    exit 1
fi
echo "pacchetto verificato: $(basename "$deb"), $(stat -c %s "$deb") byte"
