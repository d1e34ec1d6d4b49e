/*
 * Loads the ductentities module for tests, builds ducts from a section and a list of points, and
 * describes an entity as a string of bytes. describe() takes a record from the entity, detaches
 * its child chain and passes both through appendBytes, so entities with equal records and children
 * give equal strings.
 */
#include "tests/ductentities/support/hvacr_drawing.h"

#include <coreentities/ducts/network_element_utilities.h>
#include <ductentities/records/record_types.h>

#include <utility>

namespace support {
namespace {

/// The bytes of a record and of its child chains, in order.
void appendBytes(const KyItemDataList* head, std::string& text) {
  for (const KyItemDataList* record : recordsOf(head)) {
    // The size depends on the type, so the listed types are tried in turn and the one that fits
    // supplies its SizeOf(); a record of no listed type adds nothing.
    KyHVACRRecordTypes::forEach([&]<class Record>(std::type_identity<Record>) {
      if (const Record* typed = Record::cast(record)) {
        std::string bytes(reinterpret_cast<const char*>(typed), Record::SizeOf());
        // The pointers differ from one record to the next, what they point to may not.
        bytes.replace(offsetof(KyItemDataList, next), sizeof(void*), sizeof(void*), '\0');
        text += bytes;
      }
    });
  }
}

}  // namespace

HvacrDrawing::HvacrDrawing() {
  odrxDynamicLinker()->loadModule(u"ductentities", /*silent=*/false);
  hvacr = ductentitiesModule::Instance();
}

KyHVACRSysAirDuctChainEntityPtr HvacrDrawing::makeDuct(const KyPipeSection& section,
                                                       const std::vector<OdGePoint3d>& points) {
  const auto duct = make<KyHVACRSysAirDuctChainEntity>();
  duct->setAppComponentKey(section.isRectangular() ? kRectangularComponent : kRoundComponent);
  duct->SetUserForcedDimensions(true, section.first, section.second);
  // At least two points are needed. All points take the direction of the first segment, also where
  // the chain bends.
  const OdGeVector3d direction = points[1] - points[0];
  for (const OdGePoint3d& point : points) {
    duct->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(db, {point, direction, direction.perpVector()}));
  }
  KyNetworkElementUtilities::CheckPipeChainPointConsistence(duct, KyThresholds::zero_MicronTol);
  return duct;
}

std::string HvacrDrawing::describe(const OdDbObjectId& id) {
  const OdDbObjectPtr object = id.openObject();
  // The cast is to a reference, so an object without KyItemInterface throws std::bad_cast.
  return describe(*dynamic_cast<const KyItemInterface*>(object.get()));
}

std::string HvacrDrawing::describe(const KyItemInterface& entity) {
  const KyRecordPtr<> record(entity.kyGetItemData());
  // The child slots hold pointers: compare the children instead.
  KyRecordPtr<> children;
  KyHVACRRecordTypes::forEach([&]<class Record>(std::type_identity<Record>) {
    if (Record* typed = Record::cast(record.get())) {
      // The exchange leaves a null in the slot, so no address gets into the bytes, and children
      // becomes the owner that frees the chain.
      if constexpr (requires { typed->data.vertexFittings; })
        children.reset(std::exchange(typed->data.vertexFittings, nullptr));
      if constexpr (requires { typed->data.ductFittings; })
        children.reset(std::exchange(typed->data.ductFittings, nullptr));
    }
  });
  std::string text;
  appendBytes(record.get(), text);
  appendBytes(children.get(), text);
  return text;
}

}  // namespace support
