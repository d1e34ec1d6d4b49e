#pragma once

class FTGCalculator;
class FTGFitting;

namespace engine {

// Works out the fitting's type and angles and its ducts' roles from their directions, sections and flows.
// False for a fitting without ducts, or with two of the same unknown shape.
bool classifyFitting(FTGFitting& fitting, const FTGCalculator& tolerances);

}  // namespace engine
