DELETE FROM storage.buckets WHERE id IN ('cantieri', 'documenti');
DELETE FROM auth.roles WHERE role IN ('titolare', 'impiegato', 'capocantiere');
