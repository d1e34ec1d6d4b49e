"""Checks the sample fitting database against an independent implementation of the correlations it names.

    check_sources.py SAMPLE_DATABASE

Every family must be usable (no NULL where a lookup compares, 0 where a family does not compare), and every row that
the fluids package can compute must agree with it. Prints one line per check and exits 1 when any fails.
"""
import math
import sqlite3
import sys

from fluids import fittings

PARAMETERS = ("D", "RD", "Phi", "Theta", "HW", "AsAc", "AbAc", "QbQc", "QsQc", "Qb2Qb1")
FLAGS = {"UsePhi": "Phi", "UseTheta": "Theta", "UseHW": "HW", "UseAsAc": "AsAc", "UseAbAc": "AbAc", "UseQbQc": "QbQc"}
TOLERANCE = 1e-9

database = sqlite3.connect(sys.argv[1])
passes = failures = 0


def check(label, passed, detail=""):
    global passes, failures
    passes += passed
    failures += not passed
    print(f"{'ok  ' if passed else 'FAIL'} {label}{': ' + detail if detail else ''}")


def rows(sql, *arguments):
    return database.execute(sql, arguments).fetchall()


def compare(label, family, columns, reference, where="1"):
    """Compares the Value of every row of a family that meets `where` with reference(*columns)."""
    worst, count = 0.0, 0
    sql = f"SELECT {', '.join(columns)}, Value FROM Fittings WHERE FittingFamilyID = ? AND ({where})"
    for *values, value in rows(sql, family):
        expected = reference(*values)
        worst = max(worst, abs(value - expected) / max(abs(expected), 1e-6))
        count += 1
    check(label, count > 0 and worst <= TOLERANCE, f"{count} rows, worst relative difference {worst:.1e}")


def duct_friction(diameter_mm):
    """The friction factor that the sample takes for sheet steel at 5 m/s (Swamee and Jain)."""
    diameter = diameter_mm / 1000
    return 0.25 / math.log10(0.15e-3 / 3.7 / diameter + 5.74 / (5 * diameter / 1.506e-5) ** 0.9) ** 2


families = rows("SELECT ID, ProcedureID, Merging FROM FittingFamilies")
check("every procedure has a family for supply and one for extraction",
      {(p, m) for _, p, m in families} == {(p, m) for p in range(1, 10) for m in (0, 1)})
for column in PARAMETERS:
    nulls = rows(f"SELECT count(*) FROM Fittings WHERE {column} IS NULL")[0][0]
    check(f"no row leaves {column} NULL", nulls == 0, f"{nulls} rows")
for flag, column in FLAGS.items():
    stray = rows(f"SELECT count(*) FROM Fittings JOIN FittingFamilies ON FittingFamilyID = FittingFamilies.ID "
                 f"WHERE NOT {flag} AND {column} != 0")[0][0]
    check(f"a family without {flag} has 0 in {column}", stray == 0, f"{stray} rows")

# The drawing measures ducts up to the corner, so the sample leaves out the friction along the bend.
def round_bend(phi, d, rd):
    if rd == 0:
        return fittings.bend_miter(angle=phi, method="Rennels")
    friction = duct_friction(d)
    along = friction * math.radians(phi) * rd
    return fittings.bend_rounded(Di=d / 1000, angle=phi, fd=friction, rc=rd * d / 1000, method="Rennels") - along


for family in (101, 201):
    compare(f"{family}: round bends as Rennels and Hudson have them", family, ("Phi", "D", "RD"), round_bend)
for family in (103, 203):
    compare(f"{family}: round 90° bends as Rennels and Hudson have them", family, ("D", "RD"),
            lambda d, rd: round_bend(90, d, rd))

# Crane gives K on the small duct's velocity, and for junctions on the common duct's.
compare("109: supply reduction as Crane's contraction", 109, ("Theta", "AsAc"),
        lambda theta, r: fittings.contraction_conical_Crane(Di1=1, Di2=math.sqrt(r), angle=theta))
compare("209: extraction reduction as Crane's widening", 209, ("Theta", "AsAc"),
        lambda theta, r: fittings.diffuser_conical(Di1=math.sqrt(r), Di2=1, angle=theta, method="Crane"))
compare("110: supply enlargement as Crane's widening", 110, ("Theta", "AsAc"),
        lambda theta, ratio: fittings.diffuser_conical(Di1=1, Di2=math.sqrt(ratio), angle=theta, method="Crane")
        * ratio ** 2)
compare("210: extraction enlargement as Crane's contraction", 210, ("Theta", "AsAc"),
        lambda theta, ratio: fittings.contraction_conical_Crane(Di1=math.sqrt(ratio), Di2=1, angle=theta)
        * ratio ** 2)
# A cross's branch is taken as a tee's, and a wye's Phi is the sum of its two branches' angles.
#
# For a diverging branch at 60° that is wider than 2/3 of the common duct, the fluids package takes H = 0.3 and J = 0,
# although its own notes keep that to 90°, as the sample does. Those rows are counted and shown, not judged.
WIDE_AT_60 = "Phi / {share} = 60 AND AbAc > 4.0 / 9"
for family, reference, share in ((104, fittings.K_branch_diverging_Crane, 1), (204, fittings.K_branch_converging_Crane, 1),
                                 (107, fittings.K_branch_diverging_Crane, 1), (207, fittings.K_branch_converging_Crane, 1),
                                 (106, fittings.K_branch_diverging_Crane, 2)):
    def branch(phi, b, q, reference=reference, share=share):
        return reference(D_run=1, D_branch=math.sqrt(b), Q_run=1 - q, Q_branch=q, angle=phi / share) * (b / q) ** 2

    disputed = WIDE_AT_60.format(share=share) if reference is fittings.K_branch_diverging_Crane else "0"
    compare(f"{family}: branch as Crane has it", family, ("Phi", "AbAc", "QbQc"), branch, f"NOT ({disputed})")
    count = rows(f"SELECT count(*) FROM Fittings WHERE FittingFamilyID = ? AND ({disputed})", family)[0][0]
    if count:
        print(f"note {family}: {count} rows of wide 60° branches keep H = 1 and J = 2")
for family, reference in ((105, fittings.K_run_diverging_Crane), (205, fittings.K_run_converging_Crane)):
    compare(f"{family}: tee passage as Crane has it", family, ("Phi", "AsAc", "AbAc", "QsQc"),
            lambda phi, s, b, qs, reference=reference:
            reference(D_run=1, D_branch=math.sqrt(b), Q_run=qs, Q_branch=1 - qs, angle=phi) * (s / qs) ** 2)

print(f"{passes} passed, {failures} failed")
sys.exit(1 if failures else 0)
