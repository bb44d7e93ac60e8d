DO $$
DECLARE
    tabella text;
BEGIN
    FOREACH tabella IN ARRAY ARRAY[
        'vomar_clienti', 'vomar_dipendenti', 'vomar_subappaltatori', 'vomar_documenti',
        'vomar_cantieri', 'vomar_cantiere_squadra', 'vomar_lavorazioni', 'vomar_giornale_lavori',
        'vomar_giornale_allegati', 'vomar_listino_voci', 'vomar_preventivi',
        'vomar_preventivo_voci', 'vomar_contratti', 'vomar_impresa']
    LOOP
        EXECUTE format('DROP TRIGGER vomar_una_riga_alla_volta ON public.%I', tabella);
    END LOOP;
END
$$;
DROP FUNCTION public.vomar_una_riga_alla_volta();
