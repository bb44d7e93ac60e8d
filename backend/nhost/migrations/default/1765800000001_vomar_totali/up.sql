-- A quote's totals, to the cent the program prints. The program computes in binary doubles,
-- so this does too (float8), with the same operations in the same order: sums of the unrounded
-- item figures in display order, the percentages turned into fractions before multiplying,
-- quantity times hours before the hourly cost, and one rounding per figure at the end.

-- Half toward +infinity after nudging by the machine epsilon (2^-52), so that 1.005, held as
-- 1.00499999…, gives 1.01.
CREATE FUNCTION public.vomar_arrotonda(valore double precision) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT round(((CASE WHEN x - floor(x) >= 0.5 THEN floor(x) + 1 ELSE floor(x) END)
                   / 100)::numeric, 2)
    FROM (SELECT (valore + 2.220446049250313e-16::double precision) * 100 AS x) AS scalato
$$;

-- The calculation itself, for one quote or all; read only by the function below.
CREATE VIEW public.vomar_totali_calcolo AS
SELECT p.id AS preventivo_id,
       public.vomar_arrotonda(imponibile) AS imponibile,
       public.vomar_arrotonda(imponibile + imponibile * (p.aliquota_iva::float8 / 100)) AS totale,
       public.vomar_arrotonda(diretto) AS totale_costo_diretto,
       voci.numero_voci
FROM public.vomar_preventivi AS p
CROSS JOIN LATERAL (
    SELECT coalesce(sum(materiale ORDER BY ordine, id), 0) AS materiali,
           coalesce(sum(manodopera ORDER BY ordine, id), 0) AS manodopere,
           coalesce(sum((materiale + manodopera) * (ricarico / 100) ORDER BY ordine, id), 0)
               AS ricarichi,
           count(*)::integer AS numero_voci
    FROM (SELECT v.ordine, v.id,
                 v.quantita::float8 * v.costo_unitario_materiale::float8 AS materiale,
                 (v.quantita::float8 * v.ore_manodopera_unitarie::float8)
                     * p.costo_orario_manodopera::float8 AS manodopera,
                 coalesce(v.ricarico_percentuale, p.ricarico_percentuale)::float8 AS ricarico
          FROM public.vomar_preventivo_voci AS v
          WHERE v.preventivo_id = p.id) AS voce
) AS voci
CROSS JOIN LATERAL (SELECT voci.materiali + voci.manodopere AS diretto) AS d
CROSS JOIN LATERAL (SELECT d.diretto + voci.ricarichi AS lordo) AS l
CROSS JOIN LATERAL (
    SELECT l.lordo - l.lordo * (p.sconto_percentuale::float8 / 100) AS imponibile
) AS i;

-- The figures are kept, one row per quote, and computed again whenever a quote's parameters or
-- items change: the quote list reads ten thousand quotes at a time, and computing each from its
-- items on every read is too slow for it.
CREATE TABLE public.vomar_totali_calcolati (
    preventivo_id uuid PRIMARY KEY REFERENCES public.vomar_preventivi (id) ON DELETE CASCADE,
    imponibile numeric NOT NULL,
    totale numeric NOT NULL,
    totale_costo_diretto numeric NOT NULL,
    numero_voci integer NOT NULL
);

CREATE FUNCTION public.vomar_ricalcola_totali(quale uuid) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    -- One writer per quote at a time: a second transaction waits here, then computes from a
    -- snapshot taken after the first committed, so neither one's items are left out.
    PERFORM FROM public.vomar_preventivi WHERE id = quale FOR NO KEY UPDATE;
    INSERT INTO public.vomar_totali_calcolati
        SELECT * FROM public.vomar_totali_calcolo WHERE preventivo_id = quale
    ON CONFLICT (preventivo_id) DO UPDATE
        SET imponibile = EXCLUDED.imponibile, totale = EXCLUDED.totale,
            totale_costo_diretto = EXCLUDED.totale_costo_diretto,
            numero_voci = EXCLUDED.numero_voci;
END
$$;

CREATE FUNCTION public.vomar_totali_dopo_voce() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP <> 'DELETE' THEN
        PERFORM public.vomar_ricalcola_totali(NEW.preventivo_id);
    END IF;
    IF TG_OP = 'DELETE' OR OLD.preventivo_id IS DISTINCT FROM NEW.preventivo_id THEN
        PERFORM public.vomar_ricalcola_totali(OLD.preventivo_id);
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER vomar_totali_voce AFTER INSERT OR UPDATE OR DELETE
    ON public.vomar_preventivo_voci
    FOR EACH ROW EXECUTE FUNCTION public.vomar_totali_dopo_voce();

CREATE FUNCTION public.vomar_totali_dopo_preventivo() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM public.vomar_ricalcola_totali(NEW.id);
    RETURN NULL;
END
$$;
CREATE TRIGGER vomar_totali_preventivo AFTER INSERT OR UPDATE OF
    costo_orario_manodopera, ricarico_percentuale, sconto_percentuale, aliquota_iva
    ON public.vomar_preventivi
    FOR EACH ROW EXECUTE FUNCTION public.vomar_totali_dopo_preventivo();

INSERT INTO public.vomar_totali_calcolati SELECT * FROM public.vomar_totali_calcolo;

-- What the GraphQL engine tracks as the quote's `totali`.
CREATE VIEW public.vomar_preventivo_totali AS
SELECT preventivo_id, imponibile, totale, totale_costo_diretto, numero_voci
FROM public.vomar_totali_calcolati;
