-- The firm's records. Every refusal that a user can meet is a constraint whose name is the
-- Italian sentence to show: the GraphQL engine passes constraint violations through with the
-- database's text (which quotes the name), while it hides the text of raised exceptions.

CREATE TABLE public.vomar_clienti (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    ragione_sociale text NOT NULL,
    partita_iva text,
    indirizzo text,
    citta text,
    provincia text,
    email text,
    telefono text,
    referente text,
    attivo boolean NOT NULL DEFAULT true,
    -- NULLs are distinct: any number of customers may have no VAT number.
    CONSTRAINT "Esiste già un committente con questa partita IVA" UNIQUE (partita_iva)
);

CREATE TABLE public.vomar_dipendenti (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    nome text NOT NULL,
    cognome text NOT NULL,
    codice_fiscale text,
    mansione text,
    data_assunzione date,
    costo_orario numeric,
    telefono text,
    email text,
    attivo boolean NOT NULL DEFAULT true
);

CREATE TABLE public.vomar_subappaltatori (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    ragione_sociale text NOT NULL,
    partita_iva text,
    specializzazione text,
    referente text,
    telefono text,
    attivo boolean NOT NULL DEFAULT true,
    pec text
);

CREATE TABLE public.vomar_documenti (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    tipo text NOT NULL CONSTRAINT "Tipo di documento non valido" CHECK (tipo IN (
        'durc', 'inail', 'visura_camerale', 'attestato_sicurezza', 'visita_medica',
        'assicurazione', 'pos', 'idoneita_tecnica', 'tesserino', 'formazione_base', 'altro')),
    dipendente_id uuid REFERENCES public.vomar_dipendenti (id) ON DELETE CASCADE,
    subappaltatore_id uuid REFERENCES public.vomar_subappaltatori (id) ON DELETE CASCADE,
    numero text,
    ente_rilascio text,
    data_emissione date,
    data_scadenza date NOT NULL,
    file_id text,
    note text,
    CONSTRAINT "Il documento va intestato a un dipendente o a un subappaltatore"
        CHECK ((dipendente_id IS NULL) <> (subappaltatore_id IS NULL))
);
CREATE INDEX vomar_documenti_dipendente ON public.vomar_documenti (dipendente_id);
CREATE INDEX vomar_documenti_subappaltatore ON public.vomar_documenti (subappaltatore_id);
CREATE INDEX vomar_documenti_scadenza ON public.vomar_documenti (data_scadenza);

CREATE TABLE public.vomar_cantieri (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    codice text NOT NULL CONSTRAINT "Codice di cantiere già usato" UNIQUE,
    denominazione text NOT NULL,
    cliente_id uuid REFERENCES public.vomar_clienti (id),
    stato text NOT NULL DEFAULT 'pianificato' CONSTRAINT "Stato del cantiere non valido"
        CHECK (stato IN ('pianificato', 'in_corso', 'sospeso', 'completato')),
    indirizzo text,
    comune text,
    provincia text,
    data_inizio date,
    data_fine_prevista date,
    data_fine_effettiva date,
    importo_contrattuale numeric,
    responsabile_id uuid REFERENCES public.vomar_dipendenti (id) ON DELETE SET NULL,
    direttore_lavori text,
    note text,
    notifica_preliminare date,
    pos_scadenza date,
    psc_presente boolean NOT NULL DEFAULT false
);

CREATE TABLE public.vomar_cantiere_squadra (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    cantiere_id uuid NOT NULL REFERENCES public.vomar_cantieri (id) ON DELETE CASCADE,
    dipendente_id uuid NOT NULL REFERENCES public.vomar_dipendenti (id) ON DELETE CASCADE,
    ruolo text NOT NULL DEFAULT 'Operaio',
    data_ingresso date,
    note text,
    CONSTRAINT "Il dipendente è già in squadra su questo cantiere"
        UNIQUE (cantiere_id, dipendente_id)
);

CREATE TABLE public.vomar_lavorazioni (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    cantiere_id uuid NOT NULL REFERENCES public.vomar_cantieri (id) ON DELETE CASCADE,
    fase text NOT NULL CONSTRAINT "Fase della lavorazione non valida" CHECK (fase IN (
        'scavi', 'fondamenta', 'struttura', 'rustico', 'impiantistica', 'finiture', 'esterni',
        'consegna')),
    stato text NOT NULL DEFAULT 'da_fare' CONSTRAINT "Stato della lavorazione non valido"
        CHECK (stato IN ('da_fare', 'in_corso', 'verifica_dl', 'approvato')),
    titolo text NOT NULL,
    descrizione text,
    ordine numeric NOT NULL DEFAULT 0,
    data_inizio_prevista date,
    data_fine_prevista date,
    data_fine_effettiva date,
    ore_stimate numeric,
    ore_effettive numeric,
    responsabile_id uuid REFERENCES public.vomar_dipendenti (id) ON DELETE SET NULL,
    subappaltatore_id uuid REFERENCES public.vomar_subappaltatori (id) ON DELETE SET NULL,
    note_verifica text
);
CREATE INDEX vomar_lavorazioni_cantiere ON public.vomar_lavorazioni (cantiere_id, fase, ordine);

CREATE TABLE public.vomar_giornale_lavori (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    cantiere_id uuid NOT NULL REFERENCES public.vomar_cantieri (id) ON DELETE CASCADE,
    data date NOT NULL,
    meteo text,
    ore_lavorate numeric,
    personale_presente integer,
    descrizione text NOT NULL,
    ritardi text,
    imprevisti text,
    CONSTRAINT "Esiste già una registrazione del giornale per questa data"
        UNIQUE (cantiere_id, data)
);

CREATE TABLE public.vomar_giornale_allegati (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    giornale_id uuid NOT NULL REFERENCES public.vomar_giornale_lavori (id) ON DELETE CASCADE,
    file_id text NOT NULL,
    didascalia text
);
CREATE INDEX vomar_giornale_allegati_giornale ON public.vomar_giornale_allegati (giornale_id);

CREATE TABLE public.vomar_listino_voci (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    codice text NOT NULL,
    categoria text,
    descrizione text NOT NULL,
    unita_misura text NOT NULL CONSTRAINT "Unità di misura non valida"
        CHECK (unita_misura IN ('mq', 'ml', 'mc', 'kg', 'cad', 'ora', 'corpo')),
    costo_unitario_materiale numeric NOT NULL DEFAULT 0,
    ore_manodopera_unitarie numeric NOT NULL DEFAULT 0,
    attivo boolean NOT NULL DEFAULT true
);

CREATE TABLE public.vomar_preventivi (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    numero text NOT NULL CONSTRAINT "Numero di preventivo già usato" UNIQUE,
    cliente_id uuid NOT NULL REFERENCES public.vomar_clienti (id),
    cantiere_id uuid REFERENCES public.vomar_cantieri (id) ON DELETE SET NULL,
    stato text NOT NULL DEFAULT 'bozza' CONSTRAINT "Stato del preventivo non valido"
        CHECK (stato IN ('bozza', 'inviato', 'approvato', 'rifiutato', 'scaduto')),
    oggetto text NOT NULL,
    data_emissione date NOT NULL,
    data_validita date,
    costo_orario_manodopera numeric NOT NULL DEFAULT 0,
    ricarico_percentuale numeric NOT NULL DEFAULT 0,
    sconto_percentuale numeric NOT NULL DEFAULT 0,
    aliquota_iva numeric NOT NULL DEFAULT 0,
    note text,
    condizioni_pagamento text
);
CREATE INDEX vomar_preventivi_emissione ON public.vomar_preventivi (data_emissione DESC);
CREATE INDEX vomar_preventivi_cliente ON public.vomar_preventivi (cliente_id);

CREATE TABLE public.vomar_preventivo_voci (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    -- A quote's items go with it.
    preventivo_id uuid NOT NULL REFERENCES public.vomar_preventivi (id) ON DELETE CASCADE,
    listino_voce_id uuid REFERENCES public.vomar_listino_voci (id) ON DELETE SET NULL,
    ordine integer NOT NULL DEFAULT 1,
    descrizione text NOT NULL,
    unita_misura text NOT NULL CONSTRAINT "Unità di misura non valida"
        CHECK (unita_misura IN ('mq', 'ml', 'mc', 'kg', 'cad', 'ora', 'corpo')),
    quantita numeric NOT NULL DEFAULT 0,
    costo_unitario_materiale numeric NOT NULL DEFAULT 0,
    ore_manodopera_unitarie numeric NOT NULL DEFAULT 0,
    ricarico_percentuale numeric,
    note text
);
-- The totals read a quote's items in display order.
CREATE INDEX vomar_preventivo_voci_ordine ON public.vomar_preventivo_voci (preventivo_id, ordine, id);

CREATE TABLE public.vomar_contratti (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    numero text NOT NULL CONSTRAINT "Numero di contratto già usato" UNIQUE,
    -- A quote that has a contract stays: the contract prints its number.
    preventivo_id uuid NOT NULL
        CONSTRAINT "Il preventivo ha un contratto e non può essere eliminato"
        REFERENCES public.vomar_preventivi (id) ON DELETE RESTRICT
        CONSTRAINT "Il preventivo ha già un contratto" UNIQUE,
    cliente_id uuid NOT NULL REFERENCES public.vomar_clienti (id),
    cantiere_id uuid REFERENCES public.vomar_cantieri (id) ON DELETE SET NULL,
    data_firma date,
    data_inizio date,
    data_fine date,
    durata_giorni integer,
    importo numeric NOT NULL,
    oneri_sicurezza numeric NOT NULL DEFAULT 0,
    modalita_pagamento text,
    clausole text,
    note text
);

-- The foreman's screens send back the site's contract amount and the employee's hourly cost
-- that they do not show; a changed value from that role is not taken, the stored one stays.
-- The GraphQL engine puts the session's variables in the setting hasura.user.
CREATE FUNCTION public.vomar_ruolo_sessione() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('hasura.user', true), '')::json ->> 'x-hasura-role'
$$;

CREATE FUNCTION public.vomar_custodisci_importo_cantiere() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF public.vomar_ruolo_sessione() = 'capocantiere' THEN
        IF TG_OP = 'INSERT' THEN
            NEW.importo_contrattuale := NULL;
        ELSE
            NEW.importo_contrattuale := OLD.importo_contrattuale;
        END IF;
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER vomar_custodisci_importo BEFORE INSERT OR UPDATE ON public.vomar_cantieri
    FOR EACH ROW EXECUTE FUNCTION public.vomar_custodisci_importo_cantiere();

CREATE FUNCTION public.vomar_custodisci_costo_dipendente() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF public.vomar_ruolo_sessione() = 'capocantiere' THEN
        IF TG_OP = 'INSERT' THEN
            NEW.costo_orario := NULL;
        ELSE
            NEW.costo_orario := OLD.costo_orario;
        END IF;
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER vomar_custodisci_costo BEFORE INSERT OR UPDATE ON public.vomar_dipendenti
    FOR EACH ROW EXECUTE FUNCTION public.vomar_custodisci_costo_dipendente();
