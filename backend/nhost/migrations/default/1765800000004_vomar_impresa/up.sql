-- The firm's own data, printed as the letterhead of its quotes and contracts. One row, made
-- here and only ever updated: no role inserts or deletes it. Until the owner fills in the
-- company name the documents keep the product's letterhead.
CREATE TABLE public.vomar_impresa (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    ragione_sociale text NOT NULL DEFAULT '',
    indirizzo text,
    citta text,
    provincia text,
    cap text,
    partita_iva text CONSTRAINT "La partita IVA deve avere 11 cifre"
        CHECK (partita_iva ~ '^[0-9]{11}$'),
    codice_fiscale text,
    telefono text,
    email text,
    pec text,
    iban text CONSTRAINT "L'IBAN va scritto senza spazi, in maiuscolo"
        CHECK (iban ~ '^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$'),
    -- The logo in the file archive (bucket "documenti").
    logo_file_id text
);

-- Every row has the same value here, so a second one is refused.
CREATE UNIQUE INDEX "L'impresa ha una sola riga di dati" ON public.vomar_impresa ((true));

INSERT INTO public.vomar_impresa DEFAULT VALUES;
