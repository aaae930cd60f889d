-- What each place of a ladder period wins; family 'mp' (online) or 'cwl' (legends), kept in the
-- order the table was given.
CREATE TABLE reward_table (
  family TEXT NOT NULL,
  ord INTEGER NOT NULL,
  ladder TEXT NOT NULL,
  position INTEGER NOT NULL,
  reward_name TEXT NOT NULL,
  amount_name TEXT NOT NULL,
  PRIMARY KEY (family, ord)
);

-- One row per closed ladder period; its presence makes closing the period again a no-op.
CREATE TABLE period_closes (
  family TEXT NOT NULL,
  ladder TEXT NOT NULL,
  period_start TEXT NOT NULL,
  closed_at TEXT NOT NULL,
  PRIMARY KEY (family, ladder, period_start)
);

CREATE TABLE rewards_won (
  id BIGINT PRIMARY KEY,
  family TEXT NOT NULL,
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  ladder TEXT NOT NULL,
  period_start TEXT NOT NULL,
  place INTEGER NOT NULL,
  reward_name TEXT NOT NULL,
  amount_name TEXT NOT NULL,
  claimed_at TEXT
);
CREATE INDEX rewards_won_by_account ON rewards_won (account_id, family);

-- A legends event: three entries (BRONZE, SILVER, GOLD) sharing one event id.
CREATE TABLE cwl_events (
  id BIGINT NOT NULL,
  category TEXT NOT NULL,
  points INTEGER NOT NULL,
  fighter TEXT NOT NULL,
  location TEXT NOT NULL,
  event_date TEXT NOT NULL,
  event_week INTEGER NOT NULL,
  PRIMARY KEY (id, category)
);

CREATE TABLE cwl_fights (
  id BIGINT PRIMARY KEY,
  account_id BIGINT NOT NULL REFERENCES accounts(id),
  event_id BIGINT NOT NULL,
  fought_at TEXT NOT NULL,
  category TEXT NOT NULL,
  won INTEGER NOT NULL,
  points INTEGER NOT NULL
);
CREATE INDEX cwl_fights_by_time ON cwl_fights (fought_at, account_id);
