#pragma once

#include <cadhost/legends/legend_manager.h>
#include <coreentities/legends/legend_layout.h>
#include <coreentities/records/legend_records.h>
#include <drawkit/database/block_table.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tests/cadhost/document/document_fixture.h"

namespace support {

// Objects module 0x10, run by the logic module 0x90.
constexpr auto kLegendObjects = static_cast<KyZAMModuleType>(0x10);
constexpr std::uint16_t kLegendItem = 7;

// Property numbers of a LegendDuct. Its values are what the test puts in `values`; the name of property n is "Pn".
constexpr std::uint16_t kFlow = 1;
constexpr std::uint16_t kNote = 2;
constexpr std::uint16_t kSize = 3;

// A duct of the legend module with as many sub-parts as `eligible` has flags.
class LegendDuct : public PlainDuct {
  DRAWKIT_DECLARE_CLASS(LegendDuct, PlainDuct);

  std::vector<bool> eligible{true};
  // By (property, sub-part).
  std::map<std::pair<std::uint16_t, std::uint16_t>, OdString> values;
  std::uint16_t itemType = kLegendItem;

  std::uint16_t kyItemType() const override { return itemType; }
  std::vector<bool> kyGetSubpartLabelEligibility(const OdDbObjectId&) const override { return eligible; }
  KyLegendProperty kyGetLegendPropertyValue(LegendEntityType type, std::uint16_t property, const OdDbObjectId&,
                                            std::uint16_t subPart) const override;
};

// Anchors every sub-part s at the duct's start + (0, 10·s, 0), pointing along X; lets a leader point stay unless it
// is refused.
class LegendModule : public ScriptedModule {
 public:
  LegendModule() : ScriptedModule(0x90) {}

  std::set<std::uint16_t> refusedSubParts;
  std::set<OdDbObjectId> refusedInTables;
  bool refuseLeaderPoints = false;
  OdGeVector3d leaderShift;

  KyLegendProperty kyGetLegendPreviewProperty(std::uint16_t componentType, LegendEntityType type,
                                              std::uint16_t property) const override;
  OdResult kyCanHaveLabelLegend(const OdDbEntity* entity, std::uint16_t subPart, const OdDbObjectId& levelId,
                                OdGePoint3d& anchor, OdGeVector3d& direction) const override;
  OdResult kyCanHaveTableLegend(const OdDbEntity* entity, const OdDbObjectId& levelId) const override;
  OdResult kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity* entity, const OdDbObjectId& levelId,
                                                std::uint16_t subPart, OdGePoint3d& leaderPoint) const override;
};

struct WantedLabelStyle {
  KyLegendBoxShapes shape = KyLegendBoxShapes::Square;
  double boxSize = 2.0;
  double offset = 0.5;
  bool showNames = false;
  std::vector<std::uint16_t> properties{kFlow, kNote, kSize};
  std::uint16_t itemType = kLegendItem;
  double textHeight = 0.25;
  bool leaderOn = true;
};

struct WantedTableStyle {
  // (item type, properties) of each listed kind, all of the legend module.
  std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> entries;
  bool borderOn = true;
};

KyRecordPtr<KyBaseLegendLabelStyleAppObjDataList> labelStyleRecord(const WantedLabelStyle& wanted);
KyRecordPtr<KyBaseLegendTableStyleAppObjDataList> tableStyleRecord(const WantedTableStyle& wanted);

class LegendTest : public DocumentTest {
 protected:
  LegendTest() { LegendDuct::rxInit(); }

  // A duct on the current level, starting at `start`.
  OdDbObjectId addLegendDuct(const OdGePoint3d& start, std::vector<bool> eligible = {true});
  OdSmartPtr<LegendDuct> duct(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) const {
    return id.openAs<LegendDuct>(mode);
  }
  void setValue(const OdDbObjectId& id, std::uint16_t property, std::uint16_t subPart, const OdString& value);

  // Through the exported function, with these styles.
  void updateLayout(const std::vector<WantedLabelStyle>& labels, const std::vector<WantedTableStyle>& tables,
                    bool recreate = false);
  OdDbObjectId currentLevel() const { return database().kyGetCurrentLevelId(); }
  KyBaseLabelLegendEntityPtr labelOf(const OdDbObjectId& ductId, std::uint16_t subPart = 0) const;
  template <class Entity>
  std::vector<OdSmartPtr<Entity>> all() const;

  LegendModule module;
};

template <class Entity>
std::vector<OdSmartPtr<Entity>> LegendTest::all() const {
  std::vector<OdSmartPtr<Entity>> found;
  const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject();
  for (auto it = modelSpace->newIterator(); !it.done(); it.step()) {
    if (auto entity = Entity::cast(it.open())) found.push_back(entity);
  }
  return found;
}

}  // namespace support
