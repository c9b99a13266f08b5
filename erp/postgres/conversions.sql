-- Oracle conversions orafce leaves out.

-- TO_DATE of a date: Oracle writes it in the session's date format and reads it back, which gives
-- the date itself (the module passes its date parameters through TO_DATE).
CREATE FUNCTION public.to_date(dia oracle.date) RETURNS oracle.date IMMUTABLE LANGUAGE sql AS $$ SELECT dia $$;
