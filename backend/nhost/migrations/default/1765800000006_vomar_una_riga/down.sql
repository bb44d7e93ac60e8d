DO $$
DECLARE
    tabella text;
BEGIN
    FOREACH tabella IN ARRAY public.vomar_tabelle_impresa()
    LOOP
        EXECUTE format('DROP TRIGGER vomar_una_riga_alla_volta ON public.%I', tabella);
    END LOOP;
END
$$;
DROP FUNCTION public.vomar_una_riga_alla_volta();
