-- Accounts keyed by the SHA-256 hash of the device identifier; ids are drawn at random.
CREATE TABLE accounts (
  id BIGINT PRIMARY KEY,
  device_hash TEXT NOT NULL UNIQUE,
  username TEXT NOT NULL,
  username_key TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL,
  email_key TEXT NOT NULL UNIQUE,
  fighter_name TEXT NOT NULL DEFAULT '',
  total_wins INTEGER NOT NULL DEFAULT 0,
  total_lost INTEGER NOT NULL DEFAULT 0,
  total_mxp BIGINT NOT NULL DEFAULT 0,
  win_streak INTEGER NOT NULL DEFAULT 0,
  belts_won INTEGER NOT NULL DEFAULT 0,
  last_result_ms BIGINT NOT NULL DEFAULT 0,
  last_belt_ms BIGINT NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);

-- One row per counted fight result; times are UTC "YYYY-MM-DD HH:MM:SS", which sort as text.
CREATE TABLE fights (
  id BIGINT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  fought_at TEXT NOT NULL,
  won INTEGER NOT NULL,
  mxp INTEGER NOT NULL
);
CREATE INDEX fights_by_time ON fights (fought_at, account_id);

CREATE TABLE belts (
  id BIGINT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  won_at TEXT NOT NULL
);
CREATE INDEX belts_by_time ON belts (won_at, account_id);

-- The last few progress copies of each device; the highest seq is the one served.
CREATE TABLE progress_copies (
  id BIGINT PRIMARY KEY,
  device_hash TEXT NOT NULL,
  seq BIGINT NOT NULL,
  uploaded_at TEXT NOT NULL,
  game_progress TEXT NOT NULL,
  fighters TEXT NOT NULL,
  others TEXT NOT NULL,
  UNIQUE (device_hash, seq)
);

CREATE TABLE developers (
  device_hash TEXT PRIMARY KEY,
  added_at TEXT NOT NULL
);

CREATE TABLE published (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
INSERT INTO published (name, value) VALUES ('game_version', '1.0.0');
