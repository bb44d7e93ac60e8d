DROP VIEW public.vomar_preventivo_totali;
DROP TRIGGER vomar_totali_preventivo ON public.vomar_preventivi;
DROP TRIGGER vomar_totali_voce ON public.vomar_preventivo_voci;
DROP FUNCTION public.vomar_totali_dopo_preventivo();
DROP FUNCTION public.vomar_totali_dopo_voce();
DROP FUNCTION public.vomar_ricalcola_totali(uuid);
DROP TABLE public.vomar_totali_calcolati;
DROP VIEW public.vomar_totali_calcolo;
DROP FUNCTION public.vomar_arrotonda(double precision);
