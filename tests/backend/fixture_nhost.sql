-- What the hosted service creates before a project's migrations run, reduced to what our
-- migrations touch: the roles of the authentication service and the storage buckets.
CREATE SCHEMA auth;
CREATE TABLE auth.roles (role text PRIMARY KEY);
INSERT INTO auth.roles (role) VALUES ('user'), ('anonymous'), ('me');

CREATE SCHEMA storage;
CREATE TABLE storage.buckets (
    id text PRIMARY KEY,
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    download_expiration integer NOT NULL DEFAULT 30,
    min_upload_file_size integer NOT NULL DEFAULT 1,
    max_upload_file_size integer NOT NULL DEFAULT 50000000,
    cache_control text DEFAULT 'max-age=3600',
    presigned_urls_enabled boolean NOT NULL DEFAULT true
);
INSERT INTO storage.buckets (id) VALUES ('default');
