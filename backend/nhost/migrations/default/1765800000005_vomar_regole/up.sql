-- The firm's rules on quotes and contracts, held by the database: the GraphQL endpoint is public
-- and a staff token can send any operation, not only the ones the program's screens send.
--
-- A refusal raised here is a check violation whose text is "orvek:<code>: <sentence>": the
-- GraphQL engine passes class-23 errors through with the database's text, and the program shows
-- the sentence. A change that comes from another table's delete (a site deleted sets its quotes'
-- site to null) runs one trigger level down and is let through.

-- The firm's tables (all but the kept totals and the history), for the steps that give each of
-- them the same trigger or columns.
CREATE FUNCTION public.vomar_tabelle_impresa() RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT ARRAY['vomar_clienti', 'vomar_dipendenti', 'vomar_subappaltatori', 'vomar_documenti',
                 'vomar_cantieri', 'vomar_cantiere_squadra', 'vomar_lavorazioni',
                 'vomar_giornale_lavori', 'vomar_giornale_allegati', 'vomar_listino_voci',
                 'vomar_preventivi', 'vomar_preventivo_voci', 'vomar_contratti', 'vomar_impresa']
$$;

CREATE FUNCTION public.vomar_rifiuta(codice text, frase text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = 'orvek:' || codice || ': ' || frase;
END
$$;

-- A row as JSON without the columns that record who changed it and when: what "the row changed"
-- means for the rules and for the history.
CREATE FUNCTION public.vomar_dati_riga(riga jsonb) RETURNS jsonb
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT riga - ARRAY['creato_da', 'creato_il', 'modificato_da', 'modificato_il']
$$;

CREATE FUNCTION public.vomar_etichetta_stato(stato text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE stato WHEN 'bozza' THEN 'Bozza' WHEN 'inviato' THEN 'Inviato'
                      WHEN 'approvato' THEN 'Approvato' WHEN 'rifiutato' THEN 'Rifiutato'
                      WHEN 'scaduto' THEN 'Scaduto' ELSE stato END
$$;

-- A quote's lifecycle: bozza → inviato; inviato → approvato, rifiutato, scaduto or back to bozza;
-- rifiutato and scaduto back to bozza; approvato is final. An approved quote does not change and
-- only a draft is deleted.
CREATE FUNCTION public.vomar_regole_preventivo() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.stato <> 'bozza' THEN
            PERFORM public.vomar_rifiuta('eliminazione_solo_bozza',
                                         'Si può eliminare solo un preventivo in bozza.');
        END IF;
        RETURN OLD;
    END IF;
    IF NEW.stato IS DISTINCT FROM OLD.stato
       -- An unknown state is left to the constraint on the column.
       AND NEW.stato IN ('bozza', 'inviato', 'approvato', 'rifiutato', 'scaduto')
       AND NOT (OLD.stato, NEW.stato) IN (
           ('bozza', 'inviato'), ('inviato', 'approvato'), ('inviato', 'rifiutato'),
           ('inviato', 'scaduto'), ('inviato', 'bozza'), ('rifiutato', 'bozza'),
           ('scaduto', 'bozza')) THEN
        PERFORM public.vomar_rifiuta('transizione_non_ammessa', format(
            'Un preventivo «%s» non può passare a «%s».',
            public.vomar_etichetta_stato(OLD.stato), public.vomar_etichetta_stato(NEW.stato)));
    END IF;
    IF OLD.stato = 'approvato'
       AND public.vomar_dati_riga(to_jsonb(NEW)) <> public.vomar_dati_riga(to_jsonb(OLD)) THEN
        PERFORM public.vomar_rifiuta('preventivo_approvato',
                                     'Un preventivo approvato non si può modificare.');
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER vomar_regole_preventivo BEFORE UPDATE OR DELETE ON public.vomar_preventivi
    FOR EACH ROW EXECUTE FUNCTION public.vomar_regole_preventivo();

-- The items of an approved quote are neither added, changed nor removed (the quote's own delete
-- takes its items along one level down, and only a draft is deleted).
CREATE FUNCTION public.vomar_regole_voce() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP = 'UPDATE'
       AND public.vomar_dati_riga(to_jsonb(NEW)) = public.vomar_dati_riga(to_jsonb(OLD)) THEN
        RETURN NEW;
    END IF;
    IF EXISTS (SELECT FROM public.vomar_preventivi p
               WHERE p.stato = 'approvato'
                 AND p.id IN (CASE WHEN TG_OP <> 'DELETE' THEN NEW.preventivo_id END,
                              CASE WHEN TG_OP <> 'INSERT' THEN OLD.preventivo_id END)) THEN
        PERFORM public.vomar_rifiuta('voci_preventivo_approvato',
                                     'Le voci di un preventivo approvato non si possono modificare.');
    END IF;
    RETURN coalesce(NEW, OLD);
END
$$;
CREATE TRIGGER vomar_regole_voce BEFORE INSERT OR UPDATE OR DELETE
    ON public.vomar_preventivo_voci
    FOR EACH ROW EXECUTE FUNCTION public.vomar_regole_voce();

-- The quote's taxable amount when the contract was signed; the agreed lump sum (importo) may
-- differ, as the contract dialog allows renegotiating it.
ALTER TABLE public.vomar_contratti ADD COLUMN imponibile_preventivo numeric;

-- A contract comes only from an approved quote with items and a taxable amount above zero, for
-- the quote's customer and site; once written, what it binds never changes.
CREATE FUNCTION public.vomar_regole_contratto() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    preventivo public.vomar_preventivi;
    totali public.vomar_totali_calcolati;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        IF pg_trigger_depth() = 1 AND (
               NEW.numero IS DISTINCT FROM OLD.numero
               OR NEW.preventivo_id IS DISTINCT FROM OLD.preventivo_id
               OR NEW.cliente_id IS DISTINCT FROM OLD.cliente_id
               OR NEW.importo IS DISTINCT FROM OLD.importo
               OR NEW.imponibile_preventivo IS DISTINCT FROM OLD.imponibile_preventivo) THEN
            PERFORM public.vomar_rifiuta('contratto_immutabile',
                                         'Un contratto non si può modificare.');
        END IF;
        RETURN NEW;
    END IF;
    -- The quote stays as read here until this transaction ends.
    SELECT * INTO preventivo FROM public.vomar_preventivi WHERE id = NEW.preventivo_id FOR SHARE;
    IF NOT FOUND THEN
        -- The foreign key refuses it.
        RETURN NEW;
    END IF;
    IF preventivo.stato <> 'approvato' THEN
        PERFORM public.vomar_rifiuta('contratto_non_approvato',
                                     'Il contratto si può creare solo da un preventivo approvato.');
    END IF;
    SELECT * INTO totali FROM public.vomar_totali_calcolati WHERE preventivo_id = preventivo.id;
    IF coalesce(totali.numero_voci, 0) < 1 THEN
        PERFORM public.vomar_rifiuta('contratto_senza_voci',
                                     'Il preventivo non contiene voci di capitolato.');
    END IF;
    IF NOT totali.imponibile > 0 THEN
        PERFORM public.vomar_rifiuta('contratto_imponibile',
                                     'L''imponibile deve essere maggiore di zero.');
    END IF;
    IF NEW.cliente_id IS DISTINCT FROM preventivo.cliente_id THEN
        PERFORM public.vomar_rifiuta('contratto_committente',
                                     'Il committente del contratto deve essere quello del preventivo.');
    END IF;
    IF NEW.cantiere_id IS DISTINCT FROM preventivo.cantiere_id THEN
        PERFORM public.vomar_rifiuta('contratto_cantiere',
                                     'Il cantiere del contratto deve essere quello del preventivo.');
    END IF;
    IF NOT NEW.importo > 0 THEN
        PERFORM public.vomar_rifiuta('contratto_importo',
                                     'L''importo deve essere maggiore di zero.');
    END IF;
    NEW.imponibile_preventivo := totali.imponibile;
    RETURN NEW;
END
$$;
CREATE TRIGGER vomar_regole_contratto BEFORE INSERT OR UPDATE ON public.vomar_contratti
    FOR EACH ROW EXECUTE FUNCTION public.vomar_regole_contratto();

-- Numbers: a fixed form, and unique by year and numeric value, so that PREV/2026/950 cannot sit
-- beside PREV/2026/0950 (the form refuses the first; the index refuses PREV/2026/00950 beside
-- PREV/2026/0950). The indexes keep the names of the unique constraints they replace.
ALTER TABLE public.vomar_preventivi
    ADD CONSTRAINT "Il numero del preventivo va scritto PREV/aaaa/nnnn"
        CHECK (numero ~ '^PREV/[0-9]{4}/[0-9]{4,}$'),
    DROP CONSTRAINT "Numero di preventivo già usato";
CREATE UNIQUE INDEX "Numero di preventivo già usato" ON public.vomar_preventivi
    (split_part(numero, '/', 2), ltrim(split_part(numero, '/', 3), '0'));

ALTER TABLE public.vomar_contratti
    ADD CONSTRAINT "Il numero del contratto va scritto CONTR/aaaa/nnnn"
        CHECK (numero ~ '^CONTR/[0-9]{4}/[0-9]{4,}$'),
    DROP CONSTRAINT "Numero di contratto già usato";
CREATE UNIQUE INDEX "Numero di contratto già usato" ON public.vomar_contratti
    (split_part(numero, '/', 2), ltrim(split_part(numero, '/', 3), '0'));

ALTER TABLE public.vomar_cantieri
    ADD CONSTRAINT "Il codice del cantiere va scritto C-aaaa-nn"
        CHECK (codice ~ '^C-[0-9]{4}-[0-9]{2,}$'),
    DROP CONSTRAINT "Codice di cantiere già usato";
CREATE UNIQUE INDEX "Codice di cantiere già usato" ON public.vomar_cantieri
    (split_part(codice, '-', 2), ltrim(split_part(codice, '-', 3), '0'));
