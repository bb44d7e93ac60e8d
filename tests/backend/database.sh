#!/usr/bin/env bash
# The backend project on a real PostgreSQL 15: starts a server of its own in a temporary
# directory (as an unprivileged user when run as root), lays down what the hosted service
# provides, applies every migration, reverts them all and checks that the database is back as it
# was, applies them again, loads the seed (and checks it matches the program's dataset), then
# runs the database tests. The server stops on any exit.
# Usage: database.sh <tst_backend_database> <seed_demo> <backend/nhost folder> <node> [--benchmark]
# With --benchmark, instead of the tests: the quote list's plan on 10 000 quotes of 20 items.
set -euo pipefail
test_db=$1
seed_demo=$2
progetto=$3
node=$4
qui=$(cd "$(dirname "$0")" && pwd)

bin=/usr/lib/postgresql/15/bin
if [ ! -x "$bin/initdb" ]; then
    echo "PostgreSQL 15 non trovato in $bin: installa il pacchetto postgresql" \
         "(scripts/installa-dipendenze.sh)." >&2
    exit 1
fi

cartella=$(mktemp -d)
chmod 755 "$cartella"
come=()
if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root.
    chown nobody "$cartella"
    come=(runuser -u nobody --)
fi
ferma() {
    "${come[@]}" "$bin/pg_ctl" -D "$cartella/dati" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$cartella"
}
trap ferma EXIT

"${come[@]}" "$bin/initdb" -D "$cartella/dati" -U orvek --auth=trust -E UTF8 --locale=C.UTF-8 \
    >"$cartella/initdb.log" 2>&1 || { cat "$cartella/initdb.log" >&2; exit 1; }
# No TCP port: the socket lives in the temporary directory. fsync off: nothing here must survive.
# The project's own database settings ([postgres.settings] in nhost.toml, camelCase there),
# so that tests and measurements run as the hosted database does.
impostazioni=$(awk -F' *= *' '
    /^\[/ { dentro = ($0 == "[postgres.settings]"); next }
    dentro && /^[a-zA-Z]+ *=/ {
        chiave = $1; gsub(/[A-Z]/, "_&", chiave); valore = $2; gsub(/\047/, "", valore)
        printf " -c %s=%s", tolower(chiave), valore
    }' "$progetto/nhost.toml")
"${come[@]}" "$bin/pg_ctl" -D "$cartella/dati" -w -l "$cartella/server.log" \
    -o "-c listen_addresses= -k $cartella -F -c max_connections=20$impostazioni" start >/dev/null ||
    { cat "$cartella/server.log" >&2; exit 1; }

export PGHOST=$cartella PGUSER=orvek PGDATABASE=postgres
psql_() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }

psql_ -f "$qui/fixture_nhost.sql"
# pg_dump marks each dump with a random key (\restrict): not part of the database.
fotografia() { pg_dump --no-owner "$PGDATABASE" | grep -Ev '^\\(un)?restrict '; }
prima=$(fotografia)

migrazioni=("$progetto"/migrations/default/*/)
su() { for m in "${migrazioni[@]}"; do psql_ -f "$m/up.sql"; done; }
giu() { for ((i = ${#migrazioni[@]} - 1; i >= 0; i--)); do psql_ -f "${migrazioni[i]}/down.sql"; done; }

su
giu
dopo=$(fotografia)
if [ "$prima" != "$dopo" ]; then
    echo "Le migrazioni all'indietro non riportano il database com'era:" >&2
    diff <(echo "$prima") <(echo "$dopo") >&2 || true
    exit 1
fi
su
echo "migrazioni: ${#migrazioni[@]} applicate, annullate e riapplicate"

# Undoing the buckets' step while a file is stored would take the file's record with the bucket:
# the step refuses instead.
archivi=$(ls -d "$progetto"/migrations/default/*_ruoli_e_archivi)
psql_ -c "INSERT INTO storage.files (bucket_id, name) VALUES ('documenti', 'prova.pdf')"
if psql_ -f "$archivi/down.sql" 2>"$cartella/archivi.log" ||
    ! grep -q 'contengono ancora 1 file' "$cartella/archivi.log"; then
    echo "L'annullamento degli archivi non si è fermato davanti ai file archiviati:" >&2
    cat "$cartella/archivi.log" >&2
    exit 1
fi
psql_ -c "DELETE FROM storage.files"

# The metadata describes the tables and the view as the migrations made them.
colonne_db=$(psql_ -At -c "SELECT table_name || ' ' || column_name || ' ' || data_type
    FROM information_schema.columns WHERE table_schema = 'public'" | LC_ALL=C sort)
colonne_meta=$("$node" "$qui/../../tools/graphql/metadati_backend.cjs" --colonne | LC_ALL=C sort)
# Tables the engine does not track (the kept totals behind the view) are not described there.
tracciate=$(cut -d' ' -f1 <<<"$colonne_meta" | sort -u | paste -sd'|')
colonne_db=$(grep -E "^($tracciate) " <<<"$colonne_db" || true)
if [ "$colonne_db" != "$colonne_meta" ]; then
    echo "Le colonne dei metadati non sono quelle del database:" >&2
    diff <(echo "$colonne_meta") <(echo "$colonne_db") >&2 || true
    exit 1
fi

# The seed in the project is what the generator prints from the program's dataset today.
if ! diff -u "$progetto/seeds/default/1_dati_dimostrativi.sql" <("$seed_demo") >&2; then
    echo "Il seed non corrisponde al dataset: rigeneralo con seed_demo." >&2
    exit 1
fi
psql_ -f "$progetto/seeds/default/1_dati_dimostrativi.sql"

if [ "${5:-}" = --benchmark ]; then
    ORVEK_ELENCO_SQL="$qui/elenco_preventivi.sql" psql_ -f "$qui/bench_elenco.sql" |
        tee "$cartella/piano.txt"
    # Each figure under the heading of what was measured.
    echo "Tempi di esecuzione (ms):"
    awk '/^== / { nome = $2 } /Execution Time:/ { t[nome] = t[nome] " " $3 }
         END { for (n in t) printf "  %-12s%s\n", n, t[n] }' "$cartella/piano.txt" | sort
    exit 0
fi

"$test_db"
