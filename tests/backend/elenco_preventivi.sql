-- The quote list's query as the GraphQL engine gives it: one JSON array, each quote with its
-- customer, its totals and its contract joined laterally by key. Names unqualified: the schema
-- comes from search_path, so the same text reads the tables with and without the rules.
SELECT coalesce(json_agg(riga ORDER BY data_emissione DESC), '[]')
FROM (
    SELECT p.data_emissione,
           json_build_object('id', p.id, 'numero', p.numero, 'oggetto', p.oggetto,
               'stato', p.stato, 'data_emissione', p.data_emissione,
               'data_validita', p.data_validita, 'cliente', c.cliente, 'totali', t.totali,
               'contratto', k.contratto) AS riga
    FROM vomar_preventivi p
    LEFT JOIN LATERAL (
        SELECT json_build_object('id', id, 'ragione_sociale', ragione_sociale) AS cliente
        FROM vomar_clienti WHERE id = p.cliente_id LIMIT 1) c ON true
    LEFT JOIN LATERAL (
        SELECT json_build_object('imponibile', imponibile, 'totale', totale,
                                 'numero_voci', numero_voci) AS totali
        FROM vomar_preventivo_totali WHERE preventivo_id = p.id LIMIT 1) t ON true
    LEFT JOIN LATERAL (
        SELECT json_build_object('id', id, 'numero', numero) AS contratto
        FROM vomar_contratti WHERE preventivo_id = p.id LIMIT 1) k ON true
) AS righe
