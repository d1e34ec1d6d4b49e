#pragma once

#include <ductentities/records/project_records.h>

namespace support {

/// What a calculation needs of the HVACR project besides its products: air at 20 °C, both kinds of network switched
/// on and sized by the mode at 1 Pa/m within 10 m/s (5 m/s on end links), and the fitting families of the sample
/// fitting database.
inline void setComputableProject(KyHVACRSysAppObjDocumentData& project, AirDuctSizingMode mode) {
  project.outgoingAirTemperature = 293.15;
  project.supplyTemperature = 293.15;
  project.isSupplyNetworkEnabled = true;
  project.isReturnNetworkEnabled = true;
  project.supplySizingMode = project.returnSizingMode = mode;
  project.supplyReferenceUnitLinearLossesPressureDrop = project.returnReferenceUnitLinearLossesPressureDrop = 1;
  project.supplyFlowVelocityMax = project.returnFlowVelocityMax = 10;
  project.supplyFlowVelocityMaxEndLinks = project.returnFlowVelocityMaxEndLinks = 5;
  project.massIncreaseCoefficient = 1;
  project.pressureDropIncreaseCoefficient = 1;
  project.workingTime = 2000;
  project.systemLlifetime = 20;
  project.supplyElbowFittingId = 101;
  project.supplyTJunctionBranchFittingId = 104;
  project.supplyTJunctionDivergencesFittingId = 106;
  project.supplyXJunctionFittingId = 107;
  project.supplyReductionFittingId = 109;
  project.supplyEnlargementFittingId = 110;
  project.extractionElbowFittingId = 201;
  project.extractionTJunctionBranchFittingId = 204;
  project.extractionTJunctionDivergencesFittingId = 206;
  project.extractionXJunctionFittingId = 207;
  project.extractionReductionFittingId = 209;
  project.extractionEnlargementFittingId = 210;
}

}  // namespace support
