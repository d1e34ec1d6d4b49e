// Records that a host has relabelled or cut short, as a host written elsewhere may send them: every export that takes a
// record refuses them and leaves the drawing as it was. Under the address sanitizer a record read by its label alone
// is read past its end.

#include <cadhost/api/legends.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/base_record_types.h>
#include <coreentities/records/host_api.h>
#include <ductentities/records/item_types.h>
#include <ductnet/exports.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {
namespace {

using host::Handle;

// A record that the host made as one type and then labelled as another.
host::Record<> relabelled(KyZAMModuleType madeModule, std::uint16_t madeType, KyZAMModuleType module,
                          std::uint16_t itemType, Handle handle = 0) {
  // The allocation fits madeType and only the header is changed afterwards, so the label can
  // promise more bytes than the record has.
  host::Record<> record(KyAllocItemData(static_cast<std::uint8_t>(madeModule), madeType));
  record->moduleType = module;
  record->itemType = itemType;
  record->objectHandle = handle;
  return record;
}

// The smallest record there is, of the base logic module: 48 bytes.
host::Record<> tiny(KyZAMModuleType module, std::uint16_t itemType, Handle handle = 0) {
  // With the default handle 0 the record asks for a new object; a handle of an existing one makes
  // it a change to that object.
  return relabelled(KyZAMModuleType::BaseLogic, 2, module, itemType, handle);
}

// Builds a record of its true type and full length, then lets the change falsify one detail of it.
// The change runs last, so it may overwrite anything set here, the handle included.
template <class Record>
host::Record<> whole(Handle handle, const std::function<void(Record&)>& change) {
  host::Record<Record> record = host::newRecord<Record>();
  record->objectHandle = handle;
  change(*record);
  // release() hands the pointer from the typed owner to the untyped one, so that just one of them
  // frees the record.
  return host::Record<>(record.release());
}

// Leaves out the common header: size counts the bytes that follow it, so a caller must take
// sizeof(KyItemDataList) off a record's full length or the copy runs past the end. A null record
// gives an empty string.
std::string bytesOf(const KyItemDataList* record, std::size_t size) {
  return record ? std::string(reinterpret_cast<const char*>(record) + sizeof(KyItemDataList), size) : std::string();
}

// Keeps one duct and the current level as the real objects that the modifying cases aim at, and a
// text snapshot of the drawing to compare before and after.
class RecordSizes : public HvacrNetworkTest {
 protected:
  RecordSizes() {
    duct = addDuct({{0, 0, 1}, {4, 0, 1}}).getHandle();
    level = drawing.currentLevel();
  }

  // All that a refused record could have changed.
  std::string drawingState() const {
    // Numbers are written with the stream's default six significant digits, so a smaller change in
    // an elevation or a height does not show. The duct is compared byte by byte instead.
    std::ostringstream out;
    for (const KyBaseLevelObjectDataList* record : drawing.levels()) {
      out << base::ToUtf8String(base::textOf(record->data.name)) << " " << record->data.elevation << " "
          << record->data.height << "; ";
    }
    // The const_cast is there because host::Record takes the record over and frees it at the end
    // of this function.
    const host::Record<> chain(const_cast<KyItemDataList*>(KyGetItemData1(drawing, duct)));
    out << bytesOf(chain.get(), KyBasePipeChainEntityDataList::SizeOf() - sizeof(KyItemDataList));
    const auto project = drawing.projectData<KyBaseAppObjDocumentDataList>();
    out << project->data.curveAngleThreshold << " " << recordsOf(project->data.pipeComponents).size();
    // The layout is asked for by module and item type, not by a handle. Its number of label styles
    // is what the legend update in the second test would change.
    const host::Record<KyBaseLegendLayoutAppObjDataList> layout = host::adopt<KyBaseLegendLayoutAppObjDataList>(
        KyGetItemData2(drawing, KyZAMModuleType::BaseObjects, KyBaseItemType::LegendLayout));
    out << " " << recordsOf(layout->data.labelStyles).size();
    return out.str();
  }

  Handle duct = 0;
  Handle level = 0;
};

// Each case makes one false record, offers it to create or modify, and expects an error from the
// host and the same snapshot as before.
TEST_F(RecordSizes, CreatingOrModifyingFromAShortRecordIsRefusedAndChangesNothing) {
  using Level = KyBaseLevelObjectDataList;
  using Chain = KyBasePipeChainEntityDataList;
  // Gives a maker of level records that are whole and honestly labelled, where only the size
  // stated inside the data block is wrong. That size is separate from the one in the header, which
  // another case falsifies.
  const auto levelBlockOf = [](std::uint32_t size) {
    return [size] {
      return whole<Level>(0, [size](Level& record) {
        base::copyText(record.data.name, u"Sized");
        record.data.size = size;
      });
    };
  };
  struct Case {
    const char* what;
    bool create;
    // A maker and not a record, so that each record is built just before its use and freed at the
    // end of its own turn in the loop.
    std::function<host::Record<>()> record;
    // Puts back what the case took from a record of the core's, whose children are freed only with a whole record.
    std::function<void(KyItemDataList&)> restore = {};
  };
  // Local copies, so that the [=] lambdas below capture the handles by value and not the fixture
  // through this.
  const Handle chainHandle = duct;
  const Handle levelHandle = level;
  const std::vector<Case> cases = {
      {"a 48-byte record labelled a level", true,
       [] { return tiny(KyZAMModuleType::BaseObjects, KyBaseItemType::Level); }},
      {"a layer labelled a level", true,
       [] {
         return relabelled(KyZAMModuleType::BaseObjects, KyBaseItemType::Layer, KyZAMModuleType::BaseObjects,
                           KyBaseItemType::Level);
       }},
      {"a level whose header states a layer's length", true,
       [] { return whole<Level>(0, [](Level& record) { record.size = KyBaseLayerObjectDataList::SizeOf(); }); }},
      {"a level block of size 0", true, levelBlockOf(0)},
      {"a level block of size 3", true, levelBlockOf(3)},
      {"a level block shorter than ours", true, levelBlockOf(601)},
      {"a level block longer than the record", true, levelBlockOf(0xFFFFFFFF)},
      {"a layer labelled the level", false,
       [=] {
         // The handle is that of a real level, so it gives no reason to refuse the record: the
         // mismatch of label and length has to.
         return relabelled(KyZAMModuleType::BaseObjects, KyBaseItemType::Layer, KyZAMModuleType::BaseObjects,
                           KyBaseItemType::Level, levelHandle);
       }},
      {"a 48-byte record labelled the duct", false,
       [=] { return tiny(KyZAMModuleType::HVACRObjects, KyHVACRItemType::DuctChain, chainHandle); }},
      {"a blockage labelled the duct", false,
       [=] {
         return relabelled(KyZAMModuleType::HVACRObjects, KyHVACRItemType::Blockage, KyZAMModuleType::HVACRObjects,
                           KyHVACRItemType::DuctChain, chainHandle);
       }},
      {"a duct whose chain block states less", false,
       [this, chainHandle] {
         // This one is the core's own record of the duct, correct but for the block size of 8
         // written into it.
         host::Record<> record(const_cast<KyItemDataList*>(KyGetItemData1(drawing, chainHandle)));
         static_cast<Chain*>(record.get())->data.size = 8;
         return record;
       },
       [](KyItemDataList& record) { static_cast<Chain&>(record).data.size = sizeof(KyBasePipeChainEntityData); }},
  };
  // One snapshot serves all cases, since none may change anything. A case that does will therefore
  // fail the later ones too; look at the first failure.
  const std::string before = drawingState();
  const std::size_t levels = drawing.levels().size();
  for (const Case& test : cases) {
    host::Record<> record = test.record();
    // An empty text means that the host reported no error, that is, the record was accepted.
    const std::string error = hostErrorOf([&] {
      if (test.create) {
        drawing.create(*record);
      } else {
        drawing.modify(*record);
      }
    });
    // Must come before the end of this turn, where the record is freed.
    if (test.restore) test.restore(*record);
    EXPECT_FALSE(error.empty()) << test.what;
    EXPECT_EQ(drawing.levels().size(), levels) << test.what;
    EXPECT_EQ(drawingState(), before) << test.what;
  }
}

// Here the outer records are whole and correctly labelled, and the short record hangs in a list
// inside them, so checking the outer record alone would not find it.
TEST_F(RecordSizes, ProjectDataAndLegendsRefuseAShortRecordInAChain) {
  const std::string before = drawingState();

  auto project = host::newRecord<KyBaseAppObjDocumentDataList>();
  // A valid change beside the bad list: the snapshot prints this angle, so an update that stored
  // it before refusing the list would show.
  project->data.curveAngleThreshold = 0.3;
  project->data.pipeComponents = tiny(KyZAMModuleType::HVACRObjects, KyHVACRItemType::AirDuctAppObj).release();
  EXPECT_FALSE(KySetAppObjDocumentData(drawing, project.get()));

  auto layout = host::newRecord<KyBaseLegendLayoutAppObjDataList>();
  layout->data.labelStyles = tiny(KyZAMModuleType::BaseObjects, KyBaseItemType::LegendLabelStyle).release();
  // No result is looked at here; the comparison below, which covers both updates, is what shows
  // that the label styles were left alone.
  KyLegendLayoutUpdate(drawing, layout.get(), true);
  EXPECT_EQ(drawingState(), before);
}

}  // namespace
}  // namespace support
