#!/bin/bash
# Renders every screen for a pixel comparison (tools/confronta_istantanee.py):
#     tools/istantanee_schermate.sh BUILD CARTELLA
# BUILD is a development build tree with `orvek` and the snapshot programs built
# (--target istantanee_preventivi_ricerca istantanee_cantieri_giornale istantanee_cantieri_board
# istantanee_anagrafica); CARTELLA receives one PNG per role and route, at two heights, the
# dialogs, the sign-in page and one folder per snapshot program.
set -u
B=$1
O=$2
mkdir -p "$O"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
# A loaded machine may need a second try: a snapshot waits for its reads a fixed time.
scatta() {
    local file=$1
    shift
    for _ in 1 2 3; do
        timeout 90 "$B/orvek" --istantanea "$file" "$@" >/dev/null 2>&1 && return 0
    done
    echo "non riuscita: $file"
}
percorsi="/ /preventivi /preventivi/pre-1 /preventivi/pre-2 /preventivi/pre-3 /preventivi/pre-4
/preventivi/inesistente /contratti /cantieri /cantieri/can-1 /cantieri/can-2 /cantieri/can-3
/cantieri/can-4 /cantieri/inesistente /anagrafica /sconosciuta"
for ruolo in titolare impiegato capocantiere; do
    for p in $percorsi; do
        n=$(echo "$ruolo$p" | tr '/' '_')
        scatta "$O/$n.png" --ruolo "$ruolo" --percorso "$p"
        scatta "$O/${n}_alta.png" --ruolo "$ruolo" --percorso "$p" --dimensione 1440x2100
    done
done
scatta "$O/nessuno_login.png" --ruolo nessuno
scatta "$O/nessuno_login_percorso.png" --ruolo nessuno --percorso /preventivi
for d in cantiere cantiere:can-1 collegamento impresa; do
    scatta "$O/dialogo_${d/:/_}.png" --ruolo titolare --dialogo "$d"
done
for prog in tests/modules/preventivi/ui/editor/istantanee_preventivi_ricerca \
    tests/modules/cantieri/ui/giornale/istantanee_cantieri_giornale \
    tests/modules/cantieri/ui/cantiere/istantanee_cantieri_board \
    tests/modules/anagrafica/ui/personale/istantanee_anagrafica; do
    d="$O/$(basename "$prog")"
    mkdir -p "$d"
    timeout 300 "$B/$prog" "$d" >/dev/null 2>&1 || echo "non riuscito: $prog"
done
