/*
 * Implements the scripted duct and module behind the legend tests and builds the records that
 * describe a layout. updateLayout turns the plain wanted styles into records, chains them into one
 * layout record and passes that to the exported update function. While it runs, the duct answers
 * with values from its map, and the module answers from the refusal sets, the flag and the shift
 * that a test has set. A test therefore has to set these before it calls updateLayout.
 */
#include "tests/cadhost/legends/legend_fixture.h"

#include <base/text.h>
#include <cadhost/api/legends.h>
#include <coreentities/records/list.h>
#include <drawkit/database/block_table.h>

namespace support {

DRAWKIT_DEFINE_CLASS(LegendDuct);

// A property without an entry for this sub-part yields its name with an empty value, not an error.
// Property 1 is named "P1" in a label and "Column 1" in a table.
KyLegendProperty LegendDuct::kyGetLegendPropertyValue(LegendEntityType type, std::uint16_t property,
                                                      const OdDbObjectId&, std::uint16_t subPart) const {
  const auto value = values.find({property, subPart});
  const OdString name =
      OdString::format(type == LegendEntityType::Label ? u"P%d" : u"Column %d", static_cast<int>(property));
  return {name, value == values.end() ? OdString() : value->second};
}

// kNote has an empty sample here too. For component type 7, property 1 gives "sample 7.1".
KyLegendProperty LegendModule::kyGetLegendPreviewProperty(std::uint16_t componentType, LegendEntityType,
                                                          std::uint16_t property) const {
  if (property == kNote) return {u"Note", u""};
  return {OdString::format(u"P%d", static_cast<int>(property)),
          OdString::format(u"sample %d.%d", static_cast<int>(componentType), static_cast<int>(property))};
}

// A refusal returns before the anchor and direction are written, so the caller's values stay
// untouched. Otherwise the entity must be a LegendDuct with at least one point. For a duct
// starting at (0,50,0), sub-part 1 is anchored at (0,60,0).
OdResult LegendModule::kyCanHaveLabelLegend(const OdDbEntity* entity, std::uint16_t subPart, const OdDbObjectId&,
                                            OdGePoint3d& anchor, OdGeVector3d& direction) const {
  if (refusedSubParts.contains(subPart)) return OdResult::kNotApplicable;
  const auto duct = LegendDuct::cast(entity);
  anchor = duct->getPointAt(0).absoluteLocation() + OdGeVector3d(0, 10.0 * subPart, 0);
  direction = OdGeVector3d::kXAxis;
  return OdResult::kOk;
}

OdResult LegendModule::kyCanHaveTableLegend(const OdDbEntity* entity, const OdDbObjectId&) const {
  return refusedInTables.contains(entity->objectId()) ? OdResult::kNotApplicable : OdResult::kOk;
}

// `leaderPoint` is both input and output: the shift is added to the point passed in, and the
// duct's own position plays no part.
OdResult LegendModule::kyGetValidatedLabelLegendLeaderPoint(const OdDbEntity*, const OdDbObjectId&, std::uint16_t,
                                                            OdGePoint3d& leaderPoint) const {
  if (refuseLeaderPoints) return OdResult::kNotApplicable;
  leaderPoint += leaderShift;
  return OdResult::kOk;
}

KyRecordPtr<KyBaseLegendLabelStyleAppObjDataList> labelStyleRecord(const WantedLabelStyle& wanted) {
  auto record = makeRecord<KyBaseLegendLabelStyleAppObjDataList>();
  auto& data = record->data;
  data.moduleType = kLegendObjects;
  data.componentType = wanted.itemType;
  base::copyText(data.fontName, u"Arial");
  data.textHeight = wanted.textHeight;
  data.lineWeight = 25;
  data.boxShape = wanted.shape;
  data.color = 0x0000FF;
  data.boxSize = wanted.boxSize;
  data.labelOffset = wanted.offset;
  data.leaderOn = wanted.leaderOn;
  data.showNames = wanted.showNames;
  // The count has to match the numbers copied below it, and the list must fit into the record's
  // array, as the copy does not check that.
  data.properties.count = static_cast<std::uint16_t>(wanted.properties.size());
  std::ranges::copy(wanted.properties, data.properties.numbers);
  return record;
}

KyRecordPtr<KyBaseLegendTableStyleAppObjDataList> tableStyleRecord(const WantedTableStyle& wanted) {
  auto record = makeRecord<KyBaseLegendTableStyleAppObjDataList>();
  auto& data = record->data;
  data.showHeaders = true;
  data.borderOn = wanted.borderOn;
  base::copyText(data.title, u"Diffusers");
  base::copyText(data.fontName, u"Arial");
  // Goes over pointers so that the parts inside the record are changed and not copies of them.
  for (KyLegendTablePartData* part : {&data.titleRow, &data.headerRow, &data.dataRows}) {
    part->textSize = 0.3;
    part->alignment = 5;
  }
  KyChainBuilder entries;
  for (const auto& [itemType, properties] : wanted.entries) {
    // The chain takes the allocated entry, and the pointer it returns is used to fill the entry in
    // place.
    auto* entry = entries.add(KyBaseLegendTableEntryDataList::AllocStructure());
    entry->data.moduleType = kLegendObjects;
    entry->data.componentType = itemType;
    entry->data.properties.count = static_cast<std::uint16_t>(properties.size());
    std::ranges::copy(properties, entry->data.properties.numbers);
  }
  // Without this the record would be returned with no entries.
  entries.storeIn(data.entries);
  return record;
}

// The duct runs 4 units along X. Its first point is `start`, which the module uses as the base of
// its label anchors.
OdDbObjectId LegendTest::addLegendDuct(const OdGePoint3d& start, std::vector<bool> eligible) {
  const auto made = LegendDuct::createObject();
  made->module = kLegendObjects;
  made->eligible = std::move(eligible);
  for (const OdGePoint3d& point : {start, start + OdGeVector3d(4, 0, 0)}) {
    const Axis2Placement3D placement(point, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    made->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), placement));
  }
  return document().objectIdOf(append(made));
}

void LegendTest::setValue(const OdDbObjectId& id, std::uint16_t property, std::uint16_t subPart,
                          const OdString& value) {
  // Adds the value or overwrites the one already stored for this property and sub-part.
  duct(id, OdDb::kForWrite)->values[{property, subPart}] = value;
}

void LegendTest::updateLayout(const std::vector<WantedLabelStyle>& labels, const std::vector<WantedTableStyle>& tables,
                              bool recreate) {
  auto layout = makeRecord<KyBaseLegendLayoutAppObjDataList>();
  KyChainBuilder labelStyles;
  // release() gives up the record to the chain, so the temporary pointer does not free it at the
  // end of the statement.
  for (const WantedLabelStyle& wanted : labels) labelStyles.add(labelStyleRecord(wanted).release());
  labelStyles.storeIn(layout->data.labelStyles);
  KyChainBuilder tableStyles;
  for (const WantedTableStyle& wanted : tables) tableStyles.add(tableStyleRecord(wanted).release());
  tableStyles.storeIn(layout->data.tableStyles);
  // `layout` keeps owning the record during the call and lets it go when this method returns.
  KyLegendLayoutUpdate(&document(), layout.get(), recreate);
}

// Gives a null pointer when the duct holds no label for the sub-part, so tests can use the result
// as a yes or no.
KyBaseLabelLegendEntityPtr LegendTest::labelOf(const OdDbObjectId& ductId, std::uint16_t subPart) const {
  const OdDbObjectId id = duct(ductId)->kyGetLegendLabelId(currentLevel(), subPart);
  return id.isValid() ? id.openAs<KyBaseLabelLegendEntity>() : KyBaseLabelLegendEntityPtr();
}

}  // namespace support
