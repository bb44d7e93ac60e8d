-- Removing a bucket removes the records of its files with it (the storage service's foreign key
-- cascades), and with them the only way to reach the files: refuse while any is left.
DO $$
DECLARE
    quanti bigint;
BEGIN
    SELECT count(*) INTO quanti FROM storage.files WHERE bucket_id IN ('cantieri', 'documenti');
    IF quanti > 0 THEN
        RAISE EXCEPTION 'Gli archivi "cantieri" e "documenti" contengono ancora % file: non si annulla questo passo.', quanti
            USING HINT = 'Scarica e rimuovi i file dagli archivi con il servizio di archiviazione, poi ripeti.';
    END IF;
END
$$;
DELETE FROM storage.buckets WHERE id IN ('cantieri', 'documenti');
DELETE FROM auth.roles WHERE role IN ('titolare', 'impiegato', 'capocantiere');
