#pragma once

#include <cadhost/api/host_types.h>
#include <coreentities/common/enumerations.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/project_records.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/script/script.h"

namespace script {

/// The catalogues, application rooms and project values that a script gives. They are not in the drawing file, so
/// they are handed over at every open, and again whenever the script changes them.
class ProjectData {
 public:
  ProjectData();

  // Each reads one statement; they throw Problem for a bad value and keep what they had.
  void addDuctProduct(const Statement& statement);
  void addDiffuserProduct(const Statement& statement);
  void addRoomType(const Statement& statement);
  void setValues(const Statement& statement);

  /// Whether any statement has given something.
  bool given() const { return given_; }
  /// Hands the document of one objects module to the drawing. Throws Problem when the drawing refuses it.
  void supply(KyDocument* document, KyZAMModuleType module) const;

 private:
  struct DuctProduct {
    std::int64_t key = 0;
    std::string name;
    PipeSectionShape shape = PipeSectionShape::Circular;
    std::vector<double> sizes;
    double thickness = 0.0;
    double roughness = 0.0;
    double size = 0.0;
    double size2 = 0.0;
    double min = 0.0;
    double max = 0.0;
    double min2 = 0.0;
    double max2 = 0.0;
    double density = 0.0;
    double insulation = 0.0;
    double conductivity = 0.0;
    bool flexible = false;
    bool preInsulated = false;
  };
  struct DiffuserProduct {
    std::int64_t key = 0;
    std::string name;
    DiffuserGridShape shape = DiffuserGridShape::Circular;
    double size = 0.0;
    double size2 = 0.0;
    double flow = 0.0;
    double drop = 0.0;
  };
  struct RoomType {
    std::int64_t key = 0;
    std::string name;
    double supply = 0.0;
    double extraction = 0.0;
  };

  void supplyBase(KyDocument* document) const;
  void supplyNetworks(KyDocument* document) const;

  std::vector<DuctProduct> ducts_;
  std::vector<DiffuserProduct> diffusers_;
  std::vector<RoomType> rooms_;
  KyHVACRSysAppObjDocumentData values_{};
  bool given_ = false;
};

/// "0.25" or "0.6x0.3": the second is 0 when it is not given.
std::pair<double, double> readSize(std::string_view text, std::string_view what);

}  // namespace script
