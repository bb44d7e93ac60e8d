#!/usr/bin/env bash
# What `cmake --install` puts on a machine, installed into a temporary prefix: exactly the files
# of file_installati.txt, accepted by Debian's validators (desktop-file-validate, appstreamcli,
# man), the icons at their sizes, entries that point at each other, and the program answering
# --version and --help in Italian without a display.
# Usage: installazione.sh <build directory> <project version>
set -euo pipefail
build=$1
versione=$2
qui=$(cd "$(dirname "$0")" && pwd)
id=it.orvek.desktop

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
radice=$tmp/radice
prefisso=$radice/usr
errori=0
sbaglia() {
    echo "ERRORE: $*" >&2
    errori=$((errori + 1))
}

cmake --install "$build" --prefix "$prefisso" >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; exit 1; }

# Exactly the expected files: nothing missing, nothing of the build (libraries, tests) on top.
(cd "$prefisso" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$tmp/installati.txt"
if ! diff -u "$qui/file_installati.txt" "$tmp/installati.txt" >&2; then
    sbaglia "i file installati non sono quelli attesi"
fi
[ -x "$prefisso/bin/orvek" ] || sbaglia "bin/orvek non è eseguibile"

# Each icon is a PNG of its theme size: width and height are the header's bytes 16 to 23.
for lato in 16 22 24 32 48 64 128 256 512; do
    png=$prefisso/share/icons/hicolor/${lato}x${lato}/apps/$id.png
    [ -f "$png" ] || continue
    intestazione=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    dimensioni=$(od -An -tu1 -j16 -N8 "$png" |
        awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
    [ "$intestazione" = 89504e470d0a1a0a ] || sbaglia "$png non è un PNG"
    [ "$dimensioni" = "${lato}x${lato}" ] || sbaglia "$png è $dimensioni, non ${lato}x${lato}"
done

# The validators say nothing but success.
voce=$prefisso/share/applications/$id.desktop
metainfo=$prefisso/share/metainfo/$id.metainfo.xml
if ! uscita=$(desktop-file-validate "$voce" 2>&1) || [ -n "$uscita" ]; then
    sbaglia "desktop-file-validate: $uscita"
fi
pulito() { [ "$(printf '%s\n' "$1" | grep -v '^✔ Validation was successful\.$')" = "" ]; }
if ! uscita=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || ! pulito "$uscita"; then
    sbaglia "appstreamcli validate: $uscita"
fi
# The installed tree as a whole: the metadata finds its desktop entry and its icon.
if ! uscita=$(appstreamcli validate-tree --no-net --pedantic "$radice" 2>&1) || ! pulito "$uscita"; then
    sbaglia "appstreamcli validate-tree: $uscita"
fi

# The entries point at each other: the launcher's icon and program, the window class Qt gives
# X11 windows (the application name, it.orvek.desktop), the metadata's desktop entry.
campo() { sed -n "s/^$1=//p" "$voce"; }
[ "$(campo Icon)" = "$id" ] || sbaglia "Icon=$(campo Icon), non $id"
[ "$(campo Exec | cut -d' ' -f1)" = orvek ] || sbaglia "Exec=$(campo Exec) non avvia orvek"
[ "$(campo StartupWMClass)" = "$id" ] || sbaglia "StartupWMClass=$(campo StartupWMClass), non $id"
grep -q "<id>$id</id>" "$metainfo" || sbaglia "la metainfo non ha l'id $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    sbaglia "la metainfo non nomina la voce $id.desktop"
ultima=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | sed -n 1p)
[ "$ultima" = "$versione" ] || sbaglia "l'ultima versione nella metainfo è $ultima, non $versione"

# The manual page renders without a single warning and carries the version.
if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=all -l "$prefisso/share/man/man1/orvek.1.gz" \
    >"$tmp/manuale.txt" 2>"$tmp/manuale.err" || [ -s "$tmp/manuale.err" ]; then
    sbaglia "man: $(cat "$tmp/manuale.err")"
fi
for atteso in "orvek - gestionale per imprese edili" "-h, --help" "-v, --version" "ORVEK $versione"; do
    grep -qF -- "$atteso" "$tmp/manuale.txt" || sbaglia "la pagina di manuale non contiene «$atteso»"
done

# Version and help need no display: they answer before the toolkit starts.
esegui() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefisso/bin/orvek" "$@" \
        >"$tmp/uscita.txt" 2>"$tmp/errori.txt" || sbaglia "orvek $* esce con errore"
    [ ! -s "$tmp/errori.txt" ] || sbaglia "orvek $* scrive sullo standard error: $(cat "$tmp/errori.txt")"
}
esegui --version
[ "$(head -n 2 "$tmp/uscita.txt")" = "ORVEK $versione
Gestionale desktop per imprese edili" ] || sbaglia "orvek --version: $(cat "$tmp/uscita.txt")"
esegui --help
for atteso in "Uso: orvek [opzioni]" "  -h, --help" "Mostra le opzioni ed esce." "  -v, --version" \
    "Mostra la versione ed esce."; do
    grep -qF -- "$atteso" "$tmp/uscita.txt" || sbaglia "orvek --help non contiene «$atteso»"
done

if [ "$errori" -gt 0 ]; then
    echo "$errori controlli non riusciti" >&2
    exit 1
fi
echo "installazione verificata in $prefisso"
