-- The three staff roles. They are never in the sign-up's allowed roles: the owner grants them
-- per user (auth.user_roles, auth.users.default_role).
INSERT INTO auth.roles (role) VALUES ('titolare'), ('impiegato'), ('capocantiere')
    ON CONFLICT DO NOTHING;

-- Journal photos and document scans; the program fetches them through presigned addresses.
INSERT INTO storage.buckets (id, max_upload_file_size, presigned_urls_enabled)
VALUES ('cantieri', 20000000, true), ('documenti', 20000000, true)
    ON CONFLICT DO NOTHING;
