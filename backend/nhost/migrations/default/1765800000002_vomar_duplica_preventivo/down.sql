DROP FUNCTION public.vomar_duplica_preventivo(uuid, text, text, date);
