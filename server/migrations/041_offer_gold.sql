-- Gold earned on the offer wall, booked by the device's support code (the only name the offer wall
-- is told) and paid once, to the device whose identifier gives that code.
CREATE TABLE offer_gold (
  id BIGINT PRIMARY KEY,
  seq BIGINT NOT NULL UNIQUE,
  support_code TEXT NOT NULL,
  amount INTEGER NOT NULL CHECK (amount > 0),
  booked_at TEXT NOT NULL,
  paid_at TEXT,
  paid_device_hash TEXT
);
CREATE INDEX offer_gold_unpaid ON offer_gold (support_code, paid_at);
