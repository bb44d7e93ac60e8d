DROP VIEW public.vomar_preventivo_totali;
DROP FUNCTION public.vomar_arrotonda(double precision);
