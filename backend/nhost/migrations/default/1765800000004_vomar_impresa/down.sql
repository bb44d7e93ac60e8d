DROP TABLE public.vomar_impresa;
