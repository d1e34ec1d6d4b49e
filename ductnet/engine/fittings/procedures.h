#pragma once

// The nine ways to choose a row of a family. Each takes the nearest row, without interpolating, and gives null when it
// finds none. Diameters are in metres and angles in radians. As, Ab and Ac are the areas of the straight passage, the
// branch and the common duct, Qs, Qb and Qc their flows.

#include <optional>

#include "ductnet/engine/fittings/database.h"

// Elbows of one angle, by diameter and bend radius.
const FittingRow* FindFittingProcedure1(FittingDatabase& database, const FittingFamilyRow& family,
                                        std::optional<double> diameter, std::optional<double> radiusRatio);

// Rectangular elbows.
const FittingRow* FindFittingProcedure2(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        std::optional<double> heightToWidth, std::optional<double> radiusRatio);

// The branch of a tee.
const FittingRow* FindFittingProcedure3(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double asAc, double abAc, double qbQc);

// The straight passage of a tee.
const FittingRow* FindFittingProcedure4(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double asAc, double abAc, double qsQc);

// A branch of a tee without a straight passage.
const FittingRow* FindFittingProcedure5(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double abAc, double qbQc);

// Round elbows of any angle.
const FittingRow* FindFittingProcedure6(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        std::optional<double> diameter, std::optional<double> radiusRatio);

// A branch of a cross.
const FittingRow* FindFittingProcedure7(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double abAc, double qbQc, double qb2Qb1);

// The straight passage of a cross.
const FittingRow* FindFittingProcedure8(FittingDatabase& database, const FittingFamilyRow& family, double phi,
                                        double abAc, double qsQc, double qb2Qb1);

// Reductions and enlargements.
const FittingRow* FindFittingProcedure9(FittingDatabase& database, const FittingFamilyRow& family, double asAc,
                                        std::optional<double> theta);
