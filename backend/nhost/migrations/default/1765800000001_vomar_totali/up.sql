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

CREATE VIEW public.vomar_preventivo_totali AS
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
