-- The quote list (ElencoPreventivi) on a database grown to 10 000 quotes of 20 items each and a
-- history of 100 000 changes (with the triggers and the columns recording who changed what), in
-- the shape the GraphQL engine gives it: one JSON array, each quote with its customer, its
-- totals and its contract joined laterally by key.
-- Written without the triggers, then every quote's totals computed once: the same rows as the
-- triggers would leave, in seconds rather than minutes.
-- The database settings in force (the project's, from nhost.toml).
SHOW work_mem;
\set elenco `cat "$ORVEK_ELENCO_SQL"`
SET session_replication_role = replica;
INSERT INTO public.vomar_preventivi (numero, cliente_id, stato, oggetto, data_emissione,
    data_validita, costo_orario_manodopera, ricarico_percentuale, sconto_percentuale, aliquota_iva)
SELECT 'PREV/1990/' || lpad(n::text, 5, '0'), (SELECT id FROM public.vomar_clienti ORDER BY id LIMIT 1),
       (ARRAY['bozza', 'inviato', 'approvato', 'rifiutato', 'scaduto'])[1 + n % 5],
       'Preventivo ' || n, current_date - (n % 700), current_date - (n % 700) + 30,
       30 + n % 7, 10 + n % 15, n % 4 * 2.5, 22
FROM generate_series(1, 10000 - (SELECT count(*)::integer FROM public.vomar_preventivi)) AS n;

INSERT INTO public.vomar_preventivo_voci (preventivo_id, ordine, descrizione, unita_misura,
    quantita, costo_unitario_materiale, ore_manodopera_unitarie, ricarico_percentuale)
SELECT p.id, k, 'Voce ' || k, 'mq', (k * 3.7 + 1)::numeric(10, 3), (k * 1.005)::numeric(10, 3),
       (k % 4) * 0.25, CASE WHEN k % 3 = 0 THEN 12.5 END
FROM public.vomar_preventivi p CROSS JOIN generate_series(1, 20) AS k
WHERE NOT EXISTS (SELECT FROM public.vomar_preventivo_voci v WHERE v.preventivo_id = p.id)
-- A quote's items are written together, so they sit together.
ORDER BY p.id, k;

-- A history of 100 000 changes: each quote written and changed once, eight of its items
-- written, in the shape the triggers give them.
INSERT INTO public.vomar_cronologia (tabella, riga_id, padre_id, operazione, prima, dopo, ruolo,
    quando)
SELECT 'vomar_preventivi', p.id, NULL, o.operazione,
       CASE WHEN o.operazione = 'modifica' THEN jsonb_build_object('stato', 'bozza') END,
       CASE WHEN o.operazione = 'modifica' THEN jsonb_build_object('stato', p.stato)
            ELSE public.vomar_dati_riga(to_jsonb(p)) END,
       'impiegato', p.data_emissione + o.ordine * interval '1 hour'
FROM public.vomar_preventivi p
CROSS JOIN (VALUES ('inserimento', 0), ('modifica', 1)) AS o (operazione, ordine)
UNION ALL
SELECT 'vomar_preventivo_voci', v.id, v.preventivo_id, 'inserimento', NULL, to_jsonb(v),
       'impiegato', p.data_emissione + v.ordine * interval '1 minute'
FROM public.vomar_preventivo_voci v JOIN public.vomar_preventivi p ON p.id = v.preventivo_id
WHERE v.ordine <= 8
LIMIT 100000;

RESET session_replication_role;
SELECT count(public.vomar_ricalcola_totali(id)) FROM public.vomar_preventivi;
SELECT count(*) AS cronologia FROM public.vomar_cronologia;

ANALYZE;

\o /dev/null
SET search_path = public;
PREPARE elenco AS :elenco;
RESET search_path;
-- Warm the cache once, then measure.
EXECUTE elenco;
\o
\echo '== elenco'
EXPLAIN (ANALYZE, BUFFERS, TIMING OFF) EXECUTE elenco;
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE elenco;
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE elenco;
SET jit = off;
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE elenco;
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE elenco;

-- The same rows in tables without the rules (no audit columns, no triggers, no refusals), read
-- by the same query in the same server: what is left is the machine's own speed, so the two
-- figures side by side tell a slow machine from a cost of the rules.
CREATE SCHEMA riferimento;
CREATE TABLE riferimento.vomar_clienti AS SELECT id, ragione_sociale FROM public.vomar_clienti;
CREATE TABLE riferimento.vomar_preventivi AS
    SELECT id, numero, cliente_id, cantiere_id, stato, oggetto, data_emissione, data_validita,
           costo_orario_manodopera, ricarico_percentuale, sconto_percentuale, aliquota_iva, note,
           condizioni_pagamento
    FROM public.vomar_preventivi;
CREATE TABLE riferimento.vomar_preventivo_totali AS
    SELECT preventivo_id, imponibile, totale, numero_voci FROM public.vomar_preventivo_totali;
CREATE TABLE riferimento.vomar_contratti AS SELECT id, numero, preventivo_id
    FROM public.vomar_contratti;
ALTER TABLE riferimento.vomar_clienti ADD PRIMARY KEY (id);
ALTER TABLE riferimento.vomar_preventivi ADD PRIMARY KEY (id);
ALTER TABLE riferimento.vomar_preventivo_totali ADD PRIMARY KEY (preventivo_id);
ALTER TABLE riferimento.vomar_contratti ADD PRIMARY KEY (id);
CREATE UNIQUE INDEX ON riferimento.vomar_contratti (preventivo_id);
ANALYZE riferimento.vomar_clienti, riferimento.vomar_preventivi,
    riferimento.vomar_preventivo_totali, riferimento.vomar_contratti;
SET search_path = riferimento;
\o /dev/null
PREPARE riferimento AS :elenco;
EXECUTE riferimento;
\o
-- A prepared statement is parsed again whenever search_path has changed since it was
-- last run: each turn names its own schema, or the reference would read the rules' tables.
-- Turn by turn with the list, so that a change of the machine's speed falls on both alike.
SET search_path = riferimento;
\echo '== riferimento'
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE riferimento;
SET search_path = public;
\echo '== elenco'
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE elenco;
SET search_path = riferimento;
\echo '== riferimento'
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE riferimento;
SET search_path = public;
\echo '== elenco'
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE elenco;
SET search_path = riferimento;
\echo '== riferimento'
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE riferimento;
RESET jit;
RESET search_path;

\echo '== cronologia'
-- The owner's history of one quote (CronologiaPreventivo): its own changes and its items'.
\o /dev/null
PREPARE cronologia (uuid) AS
SELECT coalesce(json_agg(riga ORDER BY quando DESC, id DESC), '[]')
FROM (
    SELECT c.quando, c.id,
           json_build_object('id', c.id, 'tabella', c.tabella, 'riga_id', c.riga_id,
               'operazione', c.operazione, 'prima', c.prima, 'dopo', c.dopo, 'ruolo', c.ruolo,
               'quando', c.quando, 'utente', u.utente) AS riga
    FROM public.vomar_cronologia c
    LEFT JOIN LATERAL (
        SELECT json_build_object('displayName', display_name) AS utente
        FROM auth.users WHERE id = c.utente_id LIMIT 1) u ON true
    WHERE c.riga_id = $1 OR c.padre_id = $1
) AS righe;
SELECT id AS preventivo FROM public.vomar_preventivi ORDER BY numero LIMIT 1 OFFSET 5000 \gset
EXECUTE cronologia (:'preventivo');
\o
EXPLAIN (ANALYZE, BUFFERS, TIMING OFF) EXECUTE cronologia (:'preventivo');
EXPLAIN (ANALYZE, TIMING OFF) EXECUTE cronologia (:'preventivo');
