DROP INDEX public."Codice di cantiere già usato";
ALTER TABLE public.vomar_cantieri
    DROP CONSTRAINT "Il codice del cantiere va scritto C-aaaa-nn",
    ADD CONSTRAINT "Codice di cantiere già usato" UNIQUE (codice);
DROP INDEX public."Numero di contratto già usato";
ALTER TABLE public.vomar_contratti
    DROP CONSTRAINT "Il numero del contratto va scritto CONTR/aaaa/nnnn",
    ADD CONSTRAINT "Numero di contratto già usato" UNIQUE (numero);
DROP INDEX public."Numero di preventivo già usato";
ALTER TABLE public.vomar_preventivi
    DROP CONSTRAINT "Il numero del preventivo va scritto PREV/aaaa/nnnn",
    ADD CONSTRAINT "Numero di preventivo già usato" UNIQUE (numero);
DROP TRIGGER vomar_regole_contratto ON public.vomar_contratti;
DROP FUNCTION public.vomar_regole_contratto();
ALTER TABLE public.vomar_contratti DROP COLUMN imponibile_preventivo;
DROP TRIGGER vomar_regole_voce ON public.vomar_preventivo_voci;
DROP FUNCTION public.vomar_regole_voce();
DROP TRIGGER vomar_regole_preventivo ON public.vomar_preventivi;
DROP FUNCTION public.vomar_regole_preventivo();
DROP FUNCTION public.vomar_etichetta_stato(text);
DROP FUNCTION public.vomar_dati_riga(jsonb);
DROP FUNCTION public.vomar_rifiuta(text, text);
DROP FUNCTION public.vomar_tabelle_impresa();
