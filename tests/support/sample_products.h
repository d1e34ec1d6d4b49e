#pragma once

#include <base/text.h>
#include <coreentities/records/app_object_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/project_records.h>
#include <ductentities/records/room_records.h>

#include <cstdint>
#include <span>
#include <vector>

#include "tests/support/computable_project.h"

namespace support {

inline void nameProduct(KyBaseAppObjData& item, std::int64_t key, const char16_t* name) {
  item.key = key;
  base::copyText(item.name, name);
}

/// The products of a project that can be calculated: a round galvanised steel duct made in the given sizes, an
/// office that takes in and gives back `roomFlow` m³/h, and a 300 × 200 grille of `grilleFlow` m³/h at 20 Pa. The
/// records point into this object, so it must outlive the calls that pass them on.
class SampleProducts {
 public:
  static constexpr std::int64_t kRoundDuct = 11;
  static constexpr std::int64_t kGrille = 21;
  static constexpr std::int64_t kOffice = 31;
  static constexpr double kWall = 0.0006;

  SampleProducts(std::span<const double> ductSizes, double roomFlow, double grilleFlow) : sizes_(ductSizes.size()) {
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
      sizes_[i].data.dimension = ductSizes[i];
      sizes_[i].data.thickness = kWall;
      if (i + 1 < sizes_.size()) sizes_[i].next = &sizes_[i + 1];
    }
    nameProduct(round_.block<KyBaseAppObjData>(), kRoundDuct, u"Round");
    KyBasePipeAppObjData& pipe = round_.block<KyBasePipeAppObjData>();
    pipe.sectionShape = PipeSectionShape::Circular;
    pipe.firstDimension = 0.25;
    pipe.minFirstDimension = ductSizes.front();
    pipe.maxFirstDimension = ductSizes.back();
    pipe.materialDensity = 7850;
    pipe.materialRoughness = 0.00015;
    pipe.materialThickness = kWall;
    base::copyText(pipe.materialName, u"Galvanised steel");
    round_.data.dimensions = &sizes_.front();

    nameProduct(office_.block<KyBaseAppObjData>(), kOffice, u"Office");
    office_.data.supplyAirFlowRated = roomFlow;
    office_.data.returnAirFlowRated = roomFlow;
    base_.data.pipeComponents = &round_;
    base_.data.rooms = &office_;

    nameProduct(grille_.block<KyBaseAppObjData>(), kGrille, u"Grille");
    grille_.data.outletShape = DiffuserGridShape::Rectangular;
    grille_.data.outletFirstDimension = 0.3;
    grille_.data.outletSecondDimension = 0.2;
    grille_.data.nominalFlowRate = grilleFlow;
    grille_.data.nominalPressureDrop = 20;
    hvacr_.data.airDiffuserComponents = &grille_;
  }
  SampleProducts(const SampleProducts&) = delete;
  SampleProducts& operator=(const SampleProducts&) = delete;

  /// The base project: the duct and the office.
  KyBaseAppObjDocumentDataList& baseProject() { return base_; }
  /// The HVACR project: the grille, and the rest that a calculation needs, sized by the mode.
  KyHVACRSysAppObjDocumentDataList& hvacrProject(AirDuctSizingMode mode) {
    setComputableProject(hvacr_.data, mode);
    return hvacr_;
  }

 private:
  std::vector<KyHVACRAirDuctDimensionAppObjDataList> sizes_;
  KyHVACRAirDuctAppObjDataList round_;
  KyHVACRSysRoomAppObjDataList office_;
  KyBaseAppObjDocumentDataList base_;
  KyHVACRAirDiffuserAppObjDataList grille_;
  KyHVACRSysAppObjDocumentDataList hvacr_;
};

}  // namespace support
