#pragma once

#include <calcstore/database.h>
#include <ductentities/records/project_records.h>
#include <ductnet/exports.h>
#include <ductnet/records.h>

#include <string>
#include <type_traits>
#include <vector>

#include "tests/ductnet/mistakes/mistakes_fixture.h"

namespace support {

// A drawing ready to be calculated through the export: a round duct of 100 to 400 mm, a grille of 500 m³/h at 20 Pa,
// an office rated 1000 m³/h each way, the sample fitting families, and both kinds of network sized by constant
// pressure drop at 1 Pa/m.
class ComputeTest : public MistakesTest {
 protected:
  ComputeTest();

  // Start node at (0, y), fan at (2, y), a duct to (10, y) and one from (6, y + 4) onto it, at 2.5 m; a diffuser at
  // the end of each in an office around them. The diffusers share the office's flow.
  struct Network {
    OdDbObjectId start, fan, straightOn, toSide;
  };
  Network drawNetwork(double y = 0, NetworkType type = NetworkType::Supply);
  OdDbObjectId addStartNodeOf(const OdGePoint3d& at, NetworkType type);
  void setSizingMode(AirDuctSizingMode mode);
  // Of the supply air and of the air around the ducts, in K, for the elements drawn after.
  void setTemperatures(double supply, double surrounding);

  // Rounding up, balancing by shutter, the sample fitting database.
  KyHVACRSysComputeSettings settings{};
  ComputeResults compute();
  std::u16string error;

  template <class Record>
  std::vector<Record> stored() const {
    KyHVACREngineModelDatabase store(storeDirectory());
    std::vector<Record> rows;
    if constexpr (std::is_same_v<Record, SDRDuctComponent>) {
      store.LoadAllOfNetwork(rows);
    } else {
      store.LoadAll(rows);
    }
    return rows;
  }
  std::u16string storeDirectory() const;
  std::int64_t countOf(const char* table) const;

  std::vector<ReceivedMistake> blockingMistakes();

  // The duct whose axis passes through the point, or null.
  OdDbObjectId ductThrough(const OdGePoint3d& point) const;
  // The result of the chain in the store.
  NSLLinkOutput chainResult(const OdDbObjectId& duct) const;

  // What a calculation may change in the drawing, for comparing before and after.
  std::vector<std::string> drawingState() const;

 private:
  AirDuctSizingMode sizingMode_ = AirDuctSizingMode::ConstantPressureDrop;
  double supplyTemperature_ = 293.15;
  double surroundingTemperature_ = 293.15;
  void setComputeProject();
};

}  // namespace support
