/*
 * Collects the report's descriptive records: levels and rooms from the drawing, duct and diffuser
 * products from the catalogues. Each public function walks its source, converts what it finds into
 * plain records and appends them to the lists in RunRecords. Nothing is cleared first, so a second
 * call on the same records would add the same rows again.
 */
#include "ductnet/compute/entity_report.h"

#include <calcstore/database.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/levels/level_object.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/object_iterator.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/catalogue/diffuser_catalogue.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/catalogue/project_document.h>

#include "ductnet/compute/report_records.h"

namespace compute {
namespace {

// Both overloads return an owning copy, so a record's text does not depend on how long the drawing
// object or catalogue item lives.
std::u16string textOf(const OdString& text) { return std::u16string(std::u16string_view(text)); }
std::u16string textOf(const KyText& text) { return std::u16string(base::textOf(text)); }

// Most values come from the pipe data shared by pipe products; key, number, description and the
// pre-insulated flag are asked of the item itself.
SDRDuctComponent ductComponentOf(const KyHVACRAirDuctAppObj& item) {
  const KyBasePipeAppObjData& pipe = item.kyPipeData();
  SDRDuctComponent record;
  record.ID = static_cast<std::uint64_t>(item.kyKey());
  record.Number = static_cast<std::int32_t>(item.kyNumber());
  record.IsUserArchive = pipe.isUserArchive;
  record.ArchID = static_cast<std::uint64_t>(pipe.archiveId);
  record.BrandSeriesModel = textOf(pipe.brandSeriesModel);
  record.Description = textOf(item.kyDescription());
  // The shape is narrowed to one byte, so its enumeration values have to stay within 0 to 255 to
  // survive the conversion.
  record.SectionShape = static_cast<std::uint8_t>(pipe.sectionShape);
  record.SectionFirstDimensionMinValue = pipe.minFirstDimension;
  record.SectionFirstDimensionMaxValue = pipe.maxFirstDimension;
  record.SectionSecondDimensionMinValue = pipe.minSecondDimension;
  record.SectionSecondDimensionMaxValue = pipe.maxSecondDimension;
  record.IsFlexible = pipe.isFlexible;
  // The product keeps one archive flag, which stands for its material too.
  record.IsSupportMaterialUserArchive = pipe.isUserArchive;
  record.SupportMaterialArchID = static_cast<std::uint64_t>(pipe.materialArchiveId);
  record.SupportMaterialName = textOf(pipe.materialName);
  record.SupportMaterialDensity = pipe.materialDensity;
  record.SupportRoughness = pipe.materialRoughness;
  record.SupportThickness = pipe.materialThickness;
  record.IsPreInsulated = item.kyIsPreInsulated();
  // Unlike the support material, the insulation has an archive flag of its own, so a product can
  // combine a user insulation with a duct that is not from the user archive, or the reverse.
  record.IsInsulatorUserArchive = pipe.isInsulationUserArchive;
  record.InsulatorArchID = static_cast<std::uint64_t>(pipe.insulationArchiveId);
  record.InsulatorName = textOf(pipe.insulationName);
  record.InsulatorThickness = pipe.insulationThickness;
  record.InsulatorConductivity = pipe.insulationConductivity;
  return record;
}

SDRDiffuserComponent diffuserComponentOf(const KyHVACRAirDiffuserAppObj& item) {
  SDRDiffuserComponent record;
  record.ID = static_cast<std::uint64_t>(item.kyKey());
  record.Number = static_cast<std::int32_t>(item.kyNumber());
  record.IsUserArchive = item.kyIsUserArchive();
  record.ArchID = static_cast<std::uint64_t>(item.kyArchID());
  record.BrandSeriesModel = item.kyBrandSeriesModel();
  record.Description = textOf(item.kyDescription());
  record.OutletShape = static_cast<std::uint8_t>(item.kyOutletShape());
  record.OutletFirstDimension = item.kyOutletFirstDimension();
  record.OutletSecondDimension = item.kyOutletSecondDimension();
  record.ImagePath = item.kyImagePath();
  return record;
}

}  // namespace

void describeLevelsAndRooms(KyDbDatabase& database, const std::u16string& unassignedRoomName, RunRecords& records) {
  for (const OdDbObjectId& id : database.kyGetSortedLevelIds(true)) {
    const OdSmartPtr<KyBaseLevelObject> level = KyBaseLevelObject::cast(id.openObject());
    // Levels keep the order of the sorted ID list. An ID that does not open as a level is left
    // out, and the next one moves up in its place.
    if (level) records.levels.push_back({KyHVACREngineModelDatabase::GetID(id.getHandle()), textOf(level->name())});
  }

  // Goes in before the model space is walked, so this entry precedes the drawing's rooms and is
  // present even when the drawing has none.
  records.rooms.push_back(unassignedRoom(unassignedRoomName));
  const OdDbBlockTableRecordPtr modelSpace = database.getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (OdDbObjectIterator it = modelSpace->newIterator(true, true); !it.done(); it.step()) {
    // Model space holds entities of many kinds, and the cast keeps the rooms. Their IDs are made
    // from handles by the same GetID call as the level IDs.
    if (const auto room = KyHVACRSysRoomEntity::cast(it.open())) {
      records.rooms.push_back({KyHVACREngineModelDatabase::GetID(it.objectId().getHandle()), textOf(room->name())});
    }
  }
}

void describeComponents(KyDbDatabase& database, RunRecords& records) {
  const auto* base =
      dynamic_cast<const KyBaseAppObjDocument*>(database.kyGetAppObjDocumentByModuleId(KyZAMModuleType::BaseObjects));
  const auto* project = dynamic_cast<const KyHVACRSysAppObjDocument*>(
      database.kyGetAppObjDocumentByModuleId(KyZAMModuleType::HVACRObjects));
  // Duct products are read from the base document but listed only when the project document exists
  // as well. With the base document alone both lists stay as they were; with the project document
  // alone only diffusers are added.
  if (base && project) {
    for (const auto& item : base->kyPipeComponentStorage()) {
      // The pipe storage may hold other pipe products too, so each item is tested. The &* turns
      // the storage's pointer wrapper into the raw pointer that dynamic_cast needs.
      if (const auto* duct = dynamic_cast<const KyHVACRAirDuctAppObj*>(&*item)) {
        records.ductComponents.push_back(ductComponentOf(*duct));
      }
    }
  }
  if (project) {
    // This storage needs no such test: each item is converted as it comes, in storage order.
    for (const auto& item : project->AirDiffuserComponentStorage()) {
      records.diffuserComponents.push_back(diffuserComponentOf(*item));
    }
  }
}

}  // namespace compute
