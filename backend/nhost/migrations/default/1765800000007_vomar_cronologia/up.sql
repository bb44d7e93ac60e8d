-- Who changed what. Every firm table records who created and who last changed each row, and when;
-- the history keeps every change of the records a user asks about (a quote, its items and its
-- contract; sites, their work items and team; people, firms and their documents). Both are
-- written by triggers from the session the GraphQL engine sets (hasura.user), never by the
-- program.

CREATE FUNCTION public.vomar_utente_sessione() RETURNS uuid
    LANGUAGE sql STABLE AS $$
    SELECT nullif(nullif(current_setting('hasura.user', true), '')::json ->> 'x-hasura-user-id',
                  '')::uuid
$$;

-- Runs after the other BEFORE triggers (they go in name order), so it sees the row as it will be
-- written. An update that changes nothing leaves the row's author and time as they were.
CREATE FUNCTION public.vomar_ultima_modifica() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    utente uuid := public.vomar_utente_sessione();
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.creato_da := utente;
        NEW.creato_il := now();
        NEW.modificato_da := utente;
        NEW.modificato_il := now();
        RETURN NEW;
    END IF;
    NEW.creato_da := OLD.creato_da;
    NEW.creato_il := OLD.creato_il;
    IF public.vomar_dati_riga(to_jsonb(NEW)) = public.vomar_dati_riga(to_jsonb(OLD)) THEN
        NEW.modificato_da := OLD.modificato_da;
        NEW.modificato_il := OLD.modificato_il;
    ELSE
        NEW.modificato_da := utente;
        NEW.modificato_il := now();
    END IF;
    RETURN NEW;
END
$$;

DO $$
DECLARE
    tabella text;
BEGIN
    FOREACH tabella IN ARRAY public.vomar_tabelle_impresa()
    LOOP
        EXECUTE format('ALTER TABLE public.%I ADD COLUMN creato_da uuid, '
                       'ADD COLUMN creato_il timestamptz NOT NULL DEFAULT now(), '
                       'ADD COLUMN modificato_da uuid, '
                       'ADD COLUMN modificato_il timestamptz NOT NULL DEFAULT now()', tabella);
        EXECUTE format('CREATE TRIGGER vomar_ultima_modifica BEFORE INSERT OR UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION public.vomar_ultima_modifica()', tabella);
    END LOOP;
END
$$;

CREATE TABLE public.vomar_cronologia (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    tabella text NOT NULL,
    riga_id uuid NOT NULL,
    -- The record the row belongs to: the quote of an item or a contract, the site of a work
    -- item or a team row, the person or subcontractor of a document.
    padre_id uuid,
    operazione text NOT NULL CONSTRAINT "Operazione della cronologia non valida"
        CHECK (operazione IN ('inserimento', 'modifica', 'eliminazione')),
    -- A change keeps only the columns whose value changed; an insert or a delete the whole row.
    prima jsonb,
    dopo jsonb,
    utente_id uuid,
    ruolo text,
    quando timestamptz NOT NULL DEFAULT clock_timestamp()
);
-- The history of one record: its own rows and its children's.
CREATE INDEX vomar_cronologia_riga ON public.vomar_cronologia (riga_id);
CREATE INDEX vomar_cronologia_padre ON public.vomar_cronologia (padre_id);

-- The trigger's arguments name the columns that hold the record's parent, the first one set wins.
CREATE FUNCTION public.vomar_scrivi_cronologia() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    riga jsonb;
    prima jsonb;
    dopo jsonb;
    padre uuid;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        SELECT jsonb_object_agg(n.key, o.value), jsonb_object_agg(n.key, n.value)
        INTO prima, dopo
        FROM jsonb_each(public.vomar_dati_riga(to_jsonb(NEW))) AS n
        JOIN jsonb_each(to_jsonb(OLD)) AS o ON o.key = n.key
        WHERE n.value IS DISTINCT FROM o.value;
        IF prima IS NULL THEN
            RETURN NULL;
        END IF;
        riga := to_jsonb(NEW);
    ELSIF TG_OP = 'INSERT' THEN
        dopo := to_jsonb(NEW);
        riga := dopo;
    ELSE
        prima := to_jsonb(OLD);
        riga := prima;
    END IF;
    FOR i IN 0 .. TG_NARGS - 1 LOOP
        padre := coalesce(padre, (riga ->> TG_ARGV[i])::uuid);
    END LOOP;
    INSERT INTO public.vomar_cronologia (tabella, riga_id, padre_id, operazione, prima, dopo,
                                         utente_id, ruolo)
    VALUES (TG_TABLE_NAME, (riga ->> 'id')::uuid, padre,
            CASE TG_OP WHEN 'INSERT' THEN 'inserimento' WHEN 'UPDATE' THEN 'modifica'
                       ELSE 'eliminazione' END,
            prima, dopo, public.vomar_utente_sessione(), public.vomar_ruolo_sessione());
    RETURN NULL;
END
$$;

DO $$
DECLARE
    voce text[];
BEGIN
    FOREACH voce SLICE 1 IN ARRAY ARRAY[
        ['vomar_preventivi', NULL, NULL],
        ['vomar_preventivo_voci', 'preventivo_id', NULL],
        ['vomar_contratti', 'preventivo_id', NULL],
        ['vomar_cantieri', NULL, NULL],
        ['vomar_lavorazioni', 'cantiere_id', NULL],
        ['vomar_cantiere_squadra', 'cantiere_id', NULL],
        ['vomar_dipendenti', NULL, NULL],
        ['vomar_subappaltatori', NULL, NULL],
        ['vomar_clienti', NULL, NULL],
        ['vomar_documenti', 'dipendente_id', 'subappaltatore_id']]
    LOOP
        EXECUTE format('CREATE TRIGGER vomar_cronologia AFTER INSERT OR UPDATE OR DELETE '
                       'ON public.%I FOR EACH ROW EXECUTE FUNCTION '
                       'public.vomar_scrivi_cronologia(%s)', voce[1],
                       (SELECT string_agg(quote_literal(c), ', ')
                        FROM unnest(voce[2:3]) AS c WHERE c IS NOT NULL));
    END LOOP;
END
$$;
