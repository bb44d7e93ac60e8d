-- A copy of a quote and its items under a new number, subject and date: a draft again, valid
-- for as many days after its new date as the origin was after its own, items in their order.
-- Volatile (the default), so the GraphQL engine offers it as a mutation.
CREATE FUNCTION public.vomar_duplica_preventivo(
    origine_id uuid, nuovo_numero text, nuovo_oggetto text, nuova_data date)
    RETURNS public.vomar_preventivi
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    origine public.vomar_preventivi;
    copia public.vomar_preventivi;
BEGIN
    SELECT * INTO origine FROM public.vomar_preventivi WHERE id = origine_id;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Preventivo di origine non trovato.';
    END IF;
    INSERT INTO public.vomar_preventivi (
        numero, cliente_id, cantiere_id, stato, oggetto, data_emissione, data_validita,
        costo_orario_manodopera, ricarico_percentuale, sconto_percentuale, aliquota_iva, note,
        condizioni_pagamento)
    VALUES (
        nuovo_numero, origine.cliente_id, origine.cantiere_id, 'bozza', nuovo_oggetto, nuova_data,
        nuova_data + (origine.data_validita - origine.data_emissione),
        origine.costo_orario_manodopera, origine.ricarico_percentuale,
        origine.sconto_percentuale, origine.aliquota_iva, origine.note,
        origine.condizioni_pagamento)
    RETURNING * INTO copia;
    INSERT INTO public.vomar_preventivo_voci (
        preventivo_id, listino_voce_id, ordine, descrizione, unita_misura, quantita,
        costo_unitario_materiale, ore_manodopera_unitarie, ricarico_percentuale, note)
    SELECT copia.id, listino_voce_id, ordine, descrizione, unita_misura, quantita,
           costo_unitario_materiale, ore_manodopera_unitarie, ricarico_percentuale, note
    FROM public.vomar_preventivo_voci
    WHERE preventivo_id = origine_id
    ORDER BY ordine, id;
    RETURN copia;
END
$$;
