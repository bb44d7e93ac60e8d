-- The program deletes one record at a time (by its key); a staff token that sends a delete with a
-- filter instead would empty a table in one request. A statement of a staff session that removes
-- more than one row of a firm's table is refused. The rows another delete takes along (a quote's
-- items, a site's work items) do not count: the keys' cascades run with their triggers put off to
-- the end of the statement that caused them, so they are told apart by their parent, gone by then.
-- The trigger's arguments are pairs of a column and the table it refers to with a cascade.

CREATE FUNCTION public.vomar_una_riga_alla_volta() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    proprie text := 'true';
    quante bigint;
BEGIN
    IF pg_trigger_depth() > 1
       OR coalesce(public.vomar_ruolo_sessione(), '')
              NOT IN ('titolare', 'impiegato', 'capocantiere') THEN
        RETURN NULL;
    END IF;
    FOR i IN 0 .. TG_NARGS - 1 BY 2 LOOP
        proprie := proprie || format(
            ' AND (e.%1$I IS NULL OR EXISTS (SELECT FROM public.%2$I p WHERE p.id = e.%1$I))',
            TG_ARGV[i], TG_ARGV[i + 1]);
    END LOOP;
    EXECUTE format('SELECT count(*) FROM (SELECT FROM eliminate e WHERE %s LIMIT 2) AS c', proprie)
        INTO quante;
    IF quante > 1 THEN
        PERFORM public.vomar_rifiuta('una_riga_alla_volta',
                                     'Si può eliminare una sola riga alla volta.');
    END IF;
    RETURN NULL;
END
$$;

-- Each table's cascading foreign keys, from the catalogue, as the trigger's arguments.
DO $$
DECLARE
    tabella text;
BEGIN
    FOREACH tabella IN ARRAY public.vomar_tabelle_impresa()
    LOOP
        EXECUTE format('CREATE TRIGGER vomar_una_riga_alla_volta AFTER DELETE ON public.%I '
                       'REFERENCING OLD TABLE AS eliminate FOR EACH STATEMENT '
                       'EXECUTE FUNCTION public.vomar_una_riga_alla_volta(%s)', tabella,
                       (SELECT string_agg(format('%L, %L', a.attname, r.relname), ', '
                                          ORDER BY a.attname)
                        FROM pg_constraint c
                        JOIN pg_class r ON r.oid = c.confrelid
                        JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
                        WHERE c.conrelid = format('public.%I', tabella)::regclass
                          AND c.contype = 'f' AND c.confdeltype = 'c'));
    END LOOP;
END
$$;
