/*
 * Files one entity of each class and checks that its data comes back from a saved drawing, from an
 * undo and from a refused read. The constructor fills a list of cases, each with an object id, a
 * second edit and a way to produce data of a newer version. The tests walk that list and compare
 * text made by describe, so a new class needs only another case. The room comes last because it
 * links to the diffuser added before it.
 */
#include <base/text.h>
#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/nodes/blockage_entity.h>
#include <ductentities/nodes/fan_entity.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductentities/nodes/tool_entity.h>
#include <gmock/gmock.h>

#include <functional>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;

/// One entity of each class, each with a record in which no field of its own is at its default.
class Persistence : public HVACRDrawing {
 protected:
  using Edit = std::function<void(KyBaseEntity&)>;

  // What the tests need to know of an entity without knowing its class; add builds the functions
  // while the type is still at hand.
  struct Case {
    OdDbObjectId id;
    Edit secondEdit;  // for the undo
    /// The entity's data as a later program would file it.
    std::function<OdDbFiledData()> newerData;
  };

  // Makes an entity, applies the first edit through its record, appends it and wraps the
  // class-specific work in functions that take or need no type. The edit runs before the append,
  // so the entity enters the drawing with its final data.
  template <class Entity>
  Case add(const std::function<void(typename Entity::Record&)>& edit,
           const std::function<void(typename Entity::Record&)>& secondEdit) {
    const auto entity = make<Entity>();
    // Entities without a DEFAULT_AXIS, such as a class that has no placement of this kind, skip
    // the call at compile time instead of failing to build.
    if constexpr (requires { Entity::DEFAULT_AXIS; })
      entity->setPlacement({{1, 2, 0.5}, Entity::DEFAULT_AXIS, Entity::DEFAULT_REF_DIRECTION});
    const KyRecordPtr<typename Entity::Record> record = recordOf(*entity);
    edit(*record);
    entity->kySetItemData(record.get());
    const OdDbObjectId id = append(entity);
    auto newer = [id] {
      OdDbDwgFiler filer;
      // The qualified name switches off virtual dispatch, so only the parent's part is written.
      // The entity's own part then starts with a version number one above the last known, where
      // its reader expects its own version.
      read<Entity>(id)->Entity::RxParent::dwgOutFields(&filer);
      filer.wrInt16(Entity::lastKnownVersion + 1);
      // Some content after the version, standing for fields that the present reader doesn't know.
      filer.wrDouble(1.0);
      return filer.takeData();
    };
    // secondEdit is captured by value, since the parameter is a reference and the lambda is called
    // long after add has returned.
    auto edit2 = [secondEdit](KyBaseEntity& entity) {
      const KyRecordPtr<KyItemDataList> record(entity.kyGetItemData());
      // The cast holds because each edit is stored beside the id of the entity it was made for, so
      // the record comes from that same class.
      secondEdit(static_cast<typename Entity::Record&>(*record));
      entity.kySetItemData(record.get());
    };
    return {id, edit2, newer};
  }

  Persistence() {
    using StartNode = KyHVACRSysNetworkStartNodeEntity;
    cases.push_back(add<StartNode>(
        [](StartNode::Record& r) {
          r.block<KyBaseNetworkElementEntityData>().networkType = NetworkType::Return;
          base::copyText(r.block<KyBaseNetworkElementEntityData>().networkName, u"North wing");
          r.data.side = 0.8;
          r.data.userValue2 = 4.5;
          r.data.userValueSet2 = true;
          r.data.userValue5 = 2.0;
        },
        [](StartNode::Record& r) { r.data.side = 0.3; }));

    using Tool = KyHVACRSysAirDuctChainToolEntity;
    cases.push_back(add<Tool>(
        [](Tool::Record& r) {
          base::copyText(r.data.description, u"Damper");
          r.data.depth = 0.4;
          r.data.fittingIsUserArchive = true;
          r.data.fitting.familyID = 12;
          r.data.fitting.fittingID = 34;
          r.data.fitting.fittingType = 3;
          base::copyText(r.data.fitting.code, u"CD9-1");
          base::copyText(r.data.fitting.description, u"Butterfly");
          r.data.fitting.value = 0.8;
          r.data.isIncludedInMaterialCount = true;
          r.data.lenghtCorrection = 0.1;
          r.data.extraLosses = 5.0;
          r.data.reservedValue1 = 1;
          r.data.reservedValue2 = 2;
          r.data.extraKv = 7.0;
          r.data.reservedFlag = true;
          r.data.extraLocalLossCoefficient = 0.25;
          // Builds a chain of two further losses, 0.2 and 0.3, so that the file has to carry a
          // nested list as well as plain fields.
          KyChainBuilder losses;
          for (const double value : {0.2, 0.3}) {
            losses.add(KyHVACRAshraeAirDuctChainAdditionalLocalLossDataList::AllocStructure())->data.fitting.value =
                value;
          }
          // release hands the chain over to the record, which from here on is the one that refers
          // to it.
          r.data.extraLocalLosses = losses.release();
        },
        [](Tool::Record& r) {
          // exchange leaves a null in the record before the list is freed, so the record never
          // points at freed nodes when it is handed back to the entity or destroyed.
          KyList::Free(std::exchange(r.data.extraLocalLosses, nullptr));
          r.data.depth = 2.0;
        }));

    using Blockage = KyHVACRSysAirDuctChainBlockageEntity;
    cases.push_back(add<Blockage>([](Blockage::Record& r) { r.data.depth = 0.05; },
                                  [](Blockage::Record& r) { r.data.depth = 0.01; }));

    using Fan = KyHVACRSysNetworkFanEntity;
    cases.push_back(add<Fan>(
        [](Fan::Record& r) {
          r.data.width = 0.8;
          r.data.depth = 0.6;
          r.data.height = 0.4;
          base::copyText(r.data.description, u"Roof fan");
          r.data.outletShape = FanOutletShape::Circular;
          r.data.outletFirstDimension = 0.3;
          r.data.editTotalPressure = true;
          r.data.totalPressureUser = 350;
          r.data.volumetricFlowRateUser = 1200;
          r.data.efficiency = 0.7;
          r.data.electricMotorEfficiency = 0.9;
        },
        [](Fan::Record& r) { r.data.width = 2.0; }));

    using Plenum = KyHVACRSysNetworkPlenumEntity;
    cases.push_back(add<Plenum>(
        [](Plenum::Record& r) {
          base::copyText(r.data.description, u"Mixing box");
          r.data.side1 = 0.6;
          r.data.depth = 1.2;
          r.data.faces[0] = {PlenumFaceUsage::Branches, 3};
          r.data.branchFittingIsUserArchive = true;
          r.data.branchFitting.familyID = 5;
          base::copyText(r.data.branchFitting.code, u"SD5-9");
          r.data.branchFitting.value = 0.45;
        },
        [](Plenum::Record& r) {
          r.data.faces[1] = {PlenumFaceUsage::Common, 0};
        }));

    using Diffuser = KyHVACRSysAirDiffuserEntity;
    cases.push_back(add<Diffuser>(
        [](Diffuser::Record& r) {
          r.data.componentKey = 5;
          r.data.shape = DiffuserGridShape::Circular;
          r.data.firstDimension = 0.3;
          r.data.depth = 0.2;
          r.data.referenceElevation = DiffuserReferenceElevation::Top;
          r.data.editFlowRate = true;
          r.data.flowRate = 150;
          r.data.editShutterPressureDrop = true;
          r.data.shutterPressureDropUser = 12;
        },
        [](Diffuser::Record& r) { r.data.editFlowRate = false; }));

    // A room's record carries nothing that is filed: it keeps its links.
    using Room = KyHVACRSysRoomEntity;
    cases.push_back(add<Room>([](Room::Record&) {}, [](Room::Record&) {}));
    // An edit by record would leave a room as it was, so the generic one is replaced by a change
    // to its links. This takes the number that describe adds for a room from 1 to 0.
    cases.back().secondEdit = [](KyBaseEntity& room) { static_cast<Room&>(room).removeAirDiffuserRelationships(); };
    // cases[5] is the diffuser, the sixth entity added. A case inserted before it shifts this
    // index, and the cast on the next line would then meet another class.
    writable<Room>(cases.back().id)->addAirDiffuserRelationship(cases[5].id, Diffuser::AIRDIFFUSER_SIDE);
    writable<Diffuser>(cases[5].id)->linkRoomId(cases.back().id);
  }

  // Turns an entity into text that can be compared across databases. Data that the record may not
  // show is added by class: the outlet positions of a plenum and the number of diffusers linked to
  // a room.
  static std::string describe(const OdDbObjectId& id) {
    const KyRecordPtr<KyItemDataList> record(read<KyBaseEntity>(id)->kyGetItemData());
    std::string text = describeRecord(*record);
    if (const auto plenum = KyHVACRSysNetworkPlenumEntity::cast(id.openObject())) {
      for (std::uint64_t i = 0; i < plenum->nr_outlets(); ++i)
        text += testing::PrintToString(plenum->placementOfOutlet(i).location());
    }
    if (const auto room = KyHVACRSysRoomEntity::cast(id.openObject())) {
      text += std::to_string(room->linkedAirDiffusers().size());
    }
    return text;
  }

  std::vector<Case> cases;
  TempDir folder;
};

TEST_F(Persistence, EveryEntityEditedByItsRecordSurvivesAFileAndAnUndo) {
  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("nodes.dwg"));
  for (const Case& entity : cases) {
    SCOPED_TRACE(entity.id.openObject()->isA()->name().toUtf8());
    const std::string original = describe(entity.id);
    // Object ids belong to one database, while a handle is kept in the file, so the handle finds
    // the counterpart in the reloaded drawing.
    EXPECT_EQ(describe(reloaded->getOdDbObjectId(entity.id.getHandle())), original);

    // The record has to start before the edit, as undo takes back what was done since then.
    db->startUndoRecord();
    entity.secondEdit(*writable<KyBaseEntity>(entity.id));
    // Proves that the second edit really changed something that describe can see; without it, an
    // edit without effect would let the undo check pass.
    EXPECT_NE(describe(entity.id), original);
    db->undo();
    EXPECT_EQ(describe(entity.id), original);
  }
}

TEST_F(Persistence, DataOfANewerVersionIsRefusedAndChangesNothing) {
  for (const Case& entity : cases) {
    SCOPED_TRACE(entity.id.openObject()->isA()->name().toUtf8());
    const std::string original = describe(entity.id);
    OdDbDwgFiler reader(OdDbDwgFiler::kFileFiler, entity.newerData());
    EXPECT_EQ(writable<KyBaseEntity>(entity.id)->dwgInFields(&reader), OdResult::kNewerVersion);
    // The read has to stop before it touches the entity's own fields: the text must be the same as
    // before the refused call.
    EXPECT_EQ(describe(entity.id), original);
  }
}

}  // namespace
