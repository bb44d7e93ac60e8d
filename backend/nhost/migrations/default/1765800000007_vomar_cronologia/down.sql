DO $$
DECLARE
    tabella text;
BEGIN
    FOREACH tabella IN ARRAY ARRAY[
        'vomar_preventivi', 'vomar_preventivo_voci', 'vomar_contratti', 'vomar_cantieri',
        'vomar_lavorazioni', 'vomar_cantiere_squadra', 'vomar_dipendenti', 'vomar_subappaltatori',
        'vomar_clienti', 'vomar_documenti']
    LOOP
        EXECUTE format('DROP TRIGGER vomar_cronologia ON public.%I', tabella);
    END LOOP;
    FOREACH tabella IN ARRAY public.vomar_tabelle_impresa()
    LOOP
        EXECUTE format('DROP TRIGGER vomar_ultima_modifica ON public.%I', tabella);
        EXECUTE format('ALTER TABLE public.%I DROP COLUMN creato_da, DROP COLUMN creato_il, '
                       'DROP COLUMN modificato_da, DROP COLUMN modificato_il', tabella);
    END LOOP;
END
$$;
DROP FUNCTION public.vomar_scrivi_cronologia();
DROP TABLE public.vomar_cronologia;
DROP FUNCTION public.vomar_ultima_modifica();
DROP FUNCTION public.vomar_utente_sessione();
