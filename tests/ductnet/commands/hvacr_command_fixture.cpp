/*
 * Runs HVACR commands the way a host does and reads the result back from the drawing. A test first
 * queues answers and, if it needs to, a record handler; run then hands the command to the core,
 * which takes the answers and passes its records to the handler. Afterwards the entities are found
 * by walking model space, and faults puts the findings of both invariant checks into one text. The
 * two give functions share the single onRecord slot, so the later call replaces the earlier one.
 */
#include "tests/ductnet/commands/hvacr_command_fixture.h"

#include <base/text.h>
#include <cadhost/api/commands.h>
#include <cadhost/network/network_manager.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/entities/pipe_chain_guest_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/view.h>
#include <ductentities/records/blockage_records.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductentities/records/tool_records.h>

#include "tests/ductnet/network/hvacr_invariants.h"
#include "tests/support/network_invariants.h"
#include "tests/support/paths.h"

#include <cmath>
#include <string_view>

namespace support {

namespace {

// The network block of a record of an element kind; null for any other record.
KyBaseNetworkElementEntityData* networkBlockOf(KyItemDataList* record) {
  // A cast to another kind gives null, so the chain stops at the record's own kind. The pointer
  // leads into the record itself, and writing through it changes what the command goes on with. An
  // element kind not listed here keeps its network type when giveNetworkType is used.
  if (auto* r = KyHVACRSysAirDuctChainEntityDataList::cast(record)) return &r->block<KyBaseNetworkElementEntityData>();
  if (auto* r = KyHVACRSysNetworkStartNodeEntityDataList::cast(record)) {
    return &r->block<KyBaseNetworkElementEntityData>();
  }
  if (auto* r = KyHVACRSysAirDiffuserEntityDataList::cast(record)) return &r->block<KyBaseNetworkElementEntityData>();
  if (auto* r = KyHVACRSysNetworkFanEntityDataList::cast(record)) return &r->block<KyBaseNetworkElementEntityData>();
  if (auto* r = KyHVACRSysNetworkPlenumEntityDataList::cast(record)) return &r->block<KyBaseNetworkElementEntityData>();
  if (auto* r = KyHVACRSysAirDuctChainBlockageEntityDataList::cast(record)) {
    return &r->block<KyBaseNetworkElementEntityData>();
  }
  if (auto* r = KyHVACRSysAirDuctChainDiffuserEntityDataList::cast(record)) {
    return &r->block<KyBaseNetworkElementEntityData>();
  }
  if (auto* r = KyHVACRSysAirDuctChainToolEntityDataList::cast(record)) {
    return &r->block<KyBaseNetworkElementEntityData>();
  }
  return nullptr;
}

}  // namespace

void giveNetworkType(host::Answers& answers, NetworkType type) {
  // The type is captured by value, because the handler runs long after this call has returned.
  answers.onRecord = [type](const char* callback, KyItemDataList* record) {
    // The callback's name is compared by its characters, as a plain comparison of the pointers
    // would not do.
    if (std::string_view(callback) != "notifyCommandParameters") return;
    if (KyBaseNetworkElementEntityData* block = networkBlockOf(record)) block->networkType = type;
  };
}

void giveFanOutlet(host::Answers& answers, double firstDimension, double secondDimension) {
  answers.onRecord = [=](const char* callback, KyItemDataList* record) {
    // Records of other kinds and other callbacks pass through unchanged.
    if (auto* fan = KyHVACRSysNetworkFanEntityDataList::cast(record);
        fan && std::string_view(callback) == "notifyCommandParameters") {
      fan->data.outletFirstDimension = firstDimension;
      fan->data.outletSecondDimension = secondDimension;
    }
  };
}

bool HvacrCommandTest::run(std::uint16_t commandType, const OdDbObjectId& objectId) {
  // A null id is sent as 0, any other as the number of its handle.
  return KyExecuteCommandObject(drawing, KyZAMModuleType::HVACRLogic, commandType,
                                objectId.isNull() ? 0 : std::uint64_t(objectId.getHandle()));
}

OdDbObjectId HvacrCommandTest::drawDuct(const std::vector<std::u16string>& points) {
  // All answers are queued before the command starts, since run returns only when it is over.
  for (const std::u16string& point : points) answers->type(point);
  answers->type(u"KYENDCHAINPIPE");
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to give an
  // id.
  EXPECT_TRUE(run(2));
  // The ids come in the order of appending, so the last is the chain appended last. With no chain
  // at all the caller gets a null id.
  const auto ducts = idsOf<KyBasePipeChainEntity>();
  return ducts.empty() ? OdDbObjectId() : ducts.back();
}

void HvacrCommandTest::clickNext(double x, double y) {
  // The move and the click happen only when the command asks, so the point is captured by value.
  answers->then([this, x, y] {
    // A view hears of a move only when the pointer lands on another pixel.
    moveTo(x + 0.5, y + 0.5);
    moveTo(x, y);
    clickAt(x, y);
  });
}

std::size_t HvacrCommandTest::previewsShown() const { return levelView()->gsView()->numTransientDrawables(); }

std::vector<OdRgb> HvacrCommandTest::screen() const {
  // The view is painted first, so that the snapshot shows the present state.
  levelView()->device()->update();
  const OdGiRasterImagePtr image = levelView()->device()->snapshot();
  std::vector<OdRgb> pixels;
  // A quarter of the pixels is kept, row by row: a window of 10 by 6 gives 5 * 3 = 15. Two
  // pictures of windows of one size can be compared index by index.
  for (int y = 0; y < windows->height(); y += 2) {
    for (int x = 0; x < windows->width(); x += 2) pixels.push_back(image->colorAt(x, y));
  }
  return pixels;
}

void HvacrCommandTest::savePicture(const char* name) const { windows->savePicture(levelView(), picturePath(name)); }

std::string HvacrCommandTest::faults() const {
  std::string text;
  for (const std::string& fault : networkFaults(document(), network())) text += fault + "\n";
  for (const std::string& fault : hvacrFaults(database())) text += fault + "\n";
  // The networks are described only when there is a fault, so a test can compare the result with
  // an empty string and a failure prints the whole picture.
  return text.empty() ? text : text + describeNetworks(database());
}

std::vector<OdDbObjectId> HvacrCommandTest::modelSpaceIds() const {
  std::vector<OdDbObjectId> ids;
  const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject();
  for (OdDbObjectIterator it = modelSpace->newIterator(); !it.done(); it.step()) {
    // Erased entities are left out, so a count after an undo shows only what the drawing still
    // holds.
    if (!it.objectId().isErased()) ids.push_back(it.objectId());
  }
  return ids;
}

}  // namespace support
