-- A SAMPLE fitting database, computed from published correlations. It is not a licensed table of measured fittings:
-- design with your manufacturer's or your standard's data. The format is described in docs/fitting-database.md.
--
--   sqlite3 -bail sample_fittings.sqlite3 < sample_fittings.sql
--
-- Crane:    Crane Co., Flow of Fluids through Valves, Fittings and Pipe (TP-410), chapter 2 and appendix A
-- Idelchik: I. E. Idelchik, Handbook of Hydraulic Resistance, sections 6 and 7
-- Rennels:  D. C. Rennels and H. M. Hudson, Pipe Flow: A Practical and Comprehensive Guide, chapter 15
--
-- The engine applies a Value to the velocity pressure of the duct that it is looked up for. Where a source gives K for
-- the common duct, Value = K * (area ratio / flow ratio)^2.

BEGIN;

CREATE TABLE FittingFamilies (
  ID INTEGER PRIMARY KEY, Name TEXT, FittingType INT, Shape INT, ProcedureID INT, IDSecondaryFittingFamily INT,
  Merging INT, UsePreliminaryProcedure INT DEFAULT 0,
  UsePhi INT, UseTheta INT, UseHW INT, UseAsAc INT, UseAbAc INT, UseQbQc INT, UseQb2Qb1 INT DEFAULT 0);

CREATE TABLE Fittings (
  ID INTEGER PRIMARY KEY, FittingFamilyID INT, Code TEXT, Description TEXT, Value REAL,
  D REAL DEFAULT 0, RD REAL DEFAULT 0, Phi REAL DEFAULT 0, Theta REAL DEFAULT 0, HW REAL DEFAULT 0,
  AsAc REAL DEFAULT 0, AbAc REAL DEFAULT 0, QbQc REAL DEFAULT 0, QsQc REAL DEFAULT 0, Qb2Qb1 REAL DEFAULT 0,
  ComparisonCondition INT DEFAULT 0);
CREATE INDEX FittingsByFamily ON Fittings (FittingFamilyID);

-- Families 101 to 110 are for supply, 201 to 210 the same fittings in extraction.
CREATE TEMP TABLE sides (base, side);
INSERT INTO sides VALUES (100, 'supply'), (200, 'extraction');

WITH kinds (n, type, shape, procedure, passage, phi, theta, hw, as_ac, ab_ac, qb_qc, name) AS (VALUES
  ( 1, 12, 1, 6, NULL, 1, 0, 0, 0, 0, 0, 'Round elbow, %s (Rennels and Hudson)'),
  ( 2, 12, 2, 2, NULL, 1, 0, 1, 0, 0, 0, 'Rectangular elbow, %s (Idelchik)'),
  ( 3, 12, 1, 1, NULL, 0, 0, 0, 0, 0, 0, 'Round 90° elbow, %s (Rennels and Hudson)'),
  ( 4, 23, 1, 3,    5, 1, 0, 0, 0, 1, 1, 'Tee, branch, %s (Crane)'),
  ( 5, 23, 1, 4, NULL, 1, 0, 0, 1, 1, 0, 'Tee, straight passage, %s (Crane)'),
  ( 6, 24, 1, 5, NULL, 1, 0, 0, 0, 1, 1, 'Wye or bullhead tee, %s (Crane, Idelchik)'),
  ( 7, 26, 1, 7,    8, 1, 0, 0, 0, 1, 1, 'Cross, branch, %s (as a tee, Crane)'),
  ( 8, 26, 1, 8, NULL, 0, 0, 0, 0, 0, 0, 'Cross, straight passage, %s (as a tee, Crane)'),
  ( 9,  9, 1, 9, NULL, 0, 1, 0, 1, 0, 0, 'Reduction, %s (Crane)'),
  (10,  6, 1, 9, NULL, 0, 1, 0, 1, 0, 0, 'Enlargement, %s (Crane)'))
INSERT INTO FittingFamilies (ID, Name, FittingType, Shape, ProcedureID, IDSecondaryFittingFamily, Merging,
                             UsePhi, UseTheta, UseHW, UseAsAc, UseAbAc, UseQbQc)
SELECT base + n, format(name, side), type, shape, procedure, coalesce(base + passage, 0), side = 'extraction',
       phi, theta, hw, as_ac, ab_ac, qb_qc
FROM sides, kinds;

------------------------------------------------------------------------------------------------------------- Elbows
-- Without the friction along the bend: a drawing measures its ducts up to the corner, so that is counted already.

CREATE TEMP TABLE bends AS
SELECT value AS phi, radians(value) AS a, sin(radians(value) / 2) AS s
FROM json_each('[10, 15, 22.5, 30, 45, 60, 75, 90, 105, 120, 135, 150]');

-- The bend's centre line over the duct's size. 0 is a mitre.
CREATE TEMP TABLE radii AS SELECT value AS rd FROM json_each('[0, 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3]');

-- The friction factor of sheet steel (0.15 mm) at 5 m/s, by Swamee and Jain.
CREATE TEMP TABLE diameters AS
SELECT value AS d, 0.25 / pow(log10(0.15 / 3.7 / value + 5.74 / pow(5 * value / 1000.0 / 1.506e-5, 0.9)), 2) AS f
FROM json_each('[80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000, 1250]');

CREATE TEMP TABLE round_elbows AS
SELECT phi, d, rd, iif(rd = 0, 0.42 * s + 2.56 * pow(s, 3),
                       (0.10 + 2.4 * f) * s + 6.6 * f * (sqrt(s) + s) / pow(rd, 4 * a / pi())) AS k
FROM bends, diameters, radii;

INSERT INTO Fittings (FittingFamilyID, Phi, D, RD, Value) SELECT base + 1, phi, d, rd, k FROM sides, round_elbows;
INSERT INTO Fittings (FittingFamilyID, D, RD, Value) SELECT base + 3, d, rd, k FROM sides, round_elbows WHERE phi = 90;

-- A smooth bend is the product of factors for its angle, its radius and its section; a mitre has factors of its own.
WITH sections (hw, bend, mitre) AS (VALUES
  (0.25, 1.30, 1.10), (0.5, 1.17, 1.07), (0.75, 1.09, 1.04), (1, 1, 1), (1.5, 0.90, 0.95), (2, 0.85, 0.90),
  (3, 0.85, 0.83), (4, 0.90, 0.78), (6, 0.98, 0.72), (8, 1, 0.70))
INSERT INTO Fittings (FittingFamilyID, Phi, HW, RD, Value)
SELECT base + 2, phi, hw, rd,
       iif(rd = 0, (0.95 + 33.5 / phi) * (0.95 * pow(s, 2) + 2.05 * pow(s, 4)) * mitre,
           CASE WHEN phi < 90 THEN 0.9 * sin(a) WHEN phi = 90 THEN 1 ELSE 0.7 + 0.35 * phi / 90 END
             * 0.21 / pow(rd, iif(rd < 1, 2.5, 0.5)) * bend)
FROM sides, bends, sections, radii;

---------------------------------------------------------------------------------------------------------- Junctions
-- q is a branch's share of the common duct's flow, b its share of the area, q / b the ratio of the velocities.

CREATE TEMP TABLE branch_angles (phi, cosine);
INSERT INTO branch_angles VALUES (30, 0.87), (45, 0.705), (60, 0.5), (90, 0);  -- Rounded as Crane has them.

CREATE TEMP TABLE areas AS SELECT value AS b
FROM json_each('[0.02, 0.04, 0.06, 0.08, 0.1, 0.13, 0.16, 0.2, 0.25, 0.32, 0.4, 0.5, 0.63, 0.8, 1.0]');

-- Closer together where the Value changes fast.
CREATE TEMP TABLE flows AS
SELECT value / 100.0 AS q FROM generate_series(1, 100) WHERE value <= 10 OR value % iif(value <= 30, 2, 5) = 0;

CREATE TEMP TABLE branches AS
SELECT phi, b, q, pow(b / q, 2) AS to_branch,
       CASE WHEN phi = 90 THEN iif(b <= 2.0 / 3, 1, 1 + 0.3 * q * q) * (1 + iif(sqrt(b) <= 2.0 / 3, 1, 0.3) * pow(q / b, 2))
            ELSE iif(b <= 0.35, iif(q <= 0.4, 1.1 - 0.7 * q, 0.85), iif(q <= 0.6, 1 - 0.6 * q, 0.6))
                   * (1 + pow(q / b, 2) - 2 * q / b * cos(radians(phi))) END AS diverging,
       CASE WHEN b <= 0.35 THEN 1 WHEN q <= 0.4 THEN 0.9 * (1 - q) ELSE 0.55 END
         * (1 + pow(q / b, 2) - 2 * pow(1 - q, 2) - 2 * cosine * q * q / b) AS converging,
       -- Idelchik's momentum balance, when the other stream too arrives at the angle, through a branch as large.
       1 + pow(q / b, 2) - 2 * cosine * (q * q + pow(1 - q, 2)) / b AS converging_wye
FROM branch_angles, areas, flows;

WITH kinds (n) AS (VALUES (4), (7))
INSERT INTO Fittings (FittingFamilyID, Phi, AbAc, QbQc, Value)
SELECT base + n, phi, b, q, iif(side = 'supply', diverging, converging) * to_branch FROM sides, kinds, branches;

INSERT INTO Fittings (FittingFamilyID, Phi, AbAc, QbQc, Value)
SELECT base + 6, 2 * phi, b, q, iif(side = 'supply', diverging, converging_wye) * to_branch FROM sides, branches;

-- Crane's run is as large as the common duct. For a smaller one the same loss in Pa is taken.
CREATE TEMP TABLE passage_flows AS
SELECT value / 100.0 AS qs, 1 - value / 100.0 AS q FROM generate_series(10, 100) WHERE value % iif(value < 90, 5, 2) = 0;

WITH passages (s) AS (VALUES (0.25), (0.4), (0.5), (0.63), (0.8), (1.0)),
     branch_areas (b) AS (VALUES (0.06), (0.1), (0.16), (0.25), (0.4), (0.63), (1.0))
INSERT INTO Fittings (FittingFamilyID, Phi, AsAc, AbAc, QsQc, Value)
SELECT base + 5, phi, s, b, qs, pow(s / qs, 2) *
       CASE WHEN side = 'supply' THEN q * q * iif(b <= 0.4, 0.4, iif(q <= 0.5, 2, 0.3) * (2 * q - 1))
            WHEN phi = 90 THEN 1.55 * q - q * q
            ELSE 1 - qs * qs - 2 * cosine * q * q / b END
FROM sides, branch_angles, passages, branch_areas, passage_flows;

-- As a 90° tee with one small branch that carries the flow of both, whichever branch the drawing lists first.
INSERT INTO Fittings (FittingFamilyID, QsQc, Value)
SELECT base + 8, qs, iif(side = 'supply', 0.4 * q * q, 1.55 * q - q * q) / (qs * qs) FROM sides, passage_flows;

-------------------------------------------------------------------------------------------------------- Transitions
-- The names look away from the fan: the air narrows in a supply reduction, and widens in an extraction reduction.
-- r is the small area over the large one. Crane's K is for the velocity in the small duct.

CREATE TEMP TABLE cones AS
SELECT theta, r, iif(theta <= 45, 0.8 * s, 0.5 * sqrt(s)) * (1 - r) AS narrowing,
       iif(theta <= 45, 2.6 * s, 1) * pow(1 - r, 2) AS widening
FROM (SELECT value AS theta, sin(radians(value) / 2) AS s FROM json_each('[5, 10, 15, 20, 30, 40, 60, 90, 120, 180]')),
     (SELECT value / 100.0 AS r FROM generate_series(10, 95, 5));

INSERT INTO Fittings (FittingFamilyID, Theta, AsAc, Value)
SELECT base + 9, theta, r, iif(side = 'supply', narrowing, widening) FROM sides, cones;
INSERT INTO Fittings (FittingFamilyID, Theta, AsAc, Value)
SELECT base + 10, theta, 1 / r, iif(side = 'supply', widening, narrowing) / (r * r) FROM sides, cones;

UPDATE Fittings SET Code = 'SAMPLE-' || FittingFamilyID,
                    Description = (SELECT Name FROM FittingFamilies WHERE ID = FittingFamilyID);

COMMIT;
