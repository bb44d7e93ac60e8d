-- What the hosted service creates before a project's migrations run, reduced to what our
-- migrations and tests touch: the authentication service's users and roles, and the storage
-- service's buckets and file records (with its keys: a bucket's removal takes its records along).
CREATE SCHEMA auth;
CREATE TABLE auth.roles (role text PRIMARY KEY);
INSERT INTO auth.roles (role) VALUES ('user'), ('anonymous'), ('me');

CREATE TABLE auth.users (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    last_seen timestamptz,
    disabled boolean NOT NULL DEFAULT false,
    display_name text NOT NULL DEFAULT '',
    avatar_url text NOT NULL DEFAULT '',
    locale varchar(2) NOT NULL DEFAULT 'en',
    email text UNIQUE,
    phone_number text UNIQUE,
    password_hash text,
    email_verified boolean NOT NULL DEFAULT false,
    phone_number_verified boolean NOT NULL DEFAULT false,
    new_email text,
    default_role text NOT NULL DEFAULT 'user' REFERENCES auth.roles (role)
        ON UPDATE CASCADE ON DELETE RESTRICT,
    is_anonymous boolean NOT NULL DEFAULT false,
    metadata jsonb
);

CREATE TABLE auth.user_roles (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    created_at timestamptz NOT NULL DEFAULT now(),
    user_id uuid NOT NULL REFERENCES auth.users (id) ON UPDATE CASCADE ON DELETE CASCADE,
    role text NOT NULL REFERENCES auth.roles (role) ON UPDATE CASCADE ON DELETE RESTRICT,
    UNIQUE (user_id, role)
);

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

CREATE TABLE storage.files (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    created_at timestamptz NOT NULL DEFAULT now(),
    updated_at timestamptz NOT NULL DEFAULT now(),
    bucket_id text NOT NULL DEFAULT 'default',
    name text,
    size integer,
    mime_type text,
    etag text,
    is_uploaded boolean DEFAULT false,
    uploaded_by_user_id uuid,
    metadata jsonb,
    CONSTRAINT fk_bucket FOREIGN KEY (bucket_id) REFERENCES storage.buckets (id)
        ON UPDATE CASCADE ON DELETE CASCADE
);
