/*
 * Checks the diffuser that sits on a duct: its two grid slots and their fittings, its labels,
 * snapping and export, and the body it draws. Most tests take the entity's state out as a record,
 * change slots in it and hand it back with kySetItemData. Geometry is mostly tested on a diffuser
 * that is in no drawing, while undo, files and labels use one that was appended and is then
 * reopened by its id. The host duct runs along x at height 2, so the expected points follow from
 * half its width or height.
 */
#include <coreentities/legends/legend_entities.h>
#include <drawkit/database/block_table.h>
#include <ductentities/ducts/chain_diffuser_entity.h>
#include <gmock/gmock.h>

#include <numbers>

#include "tests/ductentities/support/hvacr_drawing.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;
using Diffuser = KyHVACRSysAirDuctChainDiffuserEntity;
using DiffuserRecord = KyHVACRSysAirDuctChainDiffuserEntityDataList;
using testing::ElementsAre;
using testing::IsEmpty;

// For lengths that come out of arithmetic on coordinates. Values that a diffuser merely stores and
// returns are compared exactly.
constexpr double kTolerance = 1e-9;

class HvacrChainDiffuser : public HvacrDrawing {
 protected:
  // The cast is unchecked, so this relies on kyGetItemData answering with a DiffuserRecord for
  // this entity.
  static KyRecordPtr<DiffuserRecord> recordOf(const OdSmartPtr<Diffuser>& diffuser) {
    return KyRecordPtr<DiffuserRecord>(static_cast<DiffuserRecord*>(diffuser->kyGetItemData()));
  }
  static KyRecordPtr<DiffuserRecord> recordOf(const OdDbObjectId& id) { return recordOf(read<Diffuser>(id)); }

  /// As a new diffuser is placed: the first slot on, on the left; the second off, on the right.
  OdSmartPtr<Diffuser> makeDiffuser(const OdGePoint3d& location, bool bothSlots = false) {
    // Host, section and place go in through setters, the slots through a record. The record is
    // taken only after the setters, so that it already describes the placed diffuser when it is
    // written back.
    const auto diffuser = make<Diffuser>();
    diffuser->setHostPipeChain(host, 0);
    diffuser->setHostPipeDimensions(PipeSectionShape::Rectangular, 0.6, 0.3);
    diffuser->setPositionOnPipeChainAxis(location);
    diffuser->setPlacement({location, Diffuser::DEFAULT_AXIS, Diffuser::DEFAULT_REF_DIRECTION});
    const auto record = recordOf(diffuser);
    // The OR can only turn slots on: without bothSlots the pair is on and off, with it both are
    // on. Several tests below rely on the second slot being off.
    const std::pair<bool, DiffuserGridPosition> defaults[] = {
        {Diffuser::DEFAULT_DIFFUSER_ENABLED_0 || bothSlots, Diffuser::DEFAULT_POSITION_0},
        {Diffuser::DEFAULT_DIFFUSER_ENABLED_1 || bothSlots, Diffuser::DEFAULT_POSITION_1}};
    for (std::size_t slot = 0; slot < 2; ++slot) {
      KyChainDiffuserSlotFields& fields = record->data.slots[slot];
      fields.isEnabled = defaults[slot].first;
      fields.position = defaults[slot].second;
      fields.shape = Diffuser::DEFAULT_SHAPE;
      fields.firstDimension = Diffuser::DEFAULT_FIRSTDIMENSION;
      fields.secondDimension = Diffuser::DEFAULT_SECONDDIMENSION;
      fields.depth = Diffuser::DEFAULT_DEPTH;
    }
    diffuser->kySetItemData(record.get());
    return diffuser;
  }

  /// Every value that a record sets, none at its default.
  static void edit(const OdDbObjectId& id) {
    // Key and flow rate depend on the slot, 30 and 120 in the first, 31 and 121 in the second, so
    // that swapped slots show up in a comparison. The grids turn round, and for a round grid the
    // first dimension alone gives the size.
    const auto record = recordOf(id);
    for (std::size_t slot = 0; slot < 2; ++slot) {
      KyChainDiffuserSlotFields& fields = record->data.slots[slot];
      fields.isEnabled = true;
      fields.componentKey = 30 + static_cast<std::int64_t>(slot);
      fields.position = DiffuserGridPosition::Top;
      fields.shape = DiffuserGridShape::Circular;
      fields.firstDimension = 0.2;
      fields.depth = 0.02;
      fields.referenceElevation = DiffuserReferenceElevation::Bottom;
      fields.editFlowRate = true;
      fields.flowRate = 120 + static_cast<double>(slot);
      fields.editShutterPressureDrop = true;
      fields.shutterPressureDropUser = 15;
      // With this mark set, a fitting from updateBranchAshraeFittingData no longer replaces the
      // one entered here.
      fields.branchFlags.isManualOverride = true;
      fields.branchFitting.familyID = 5;
      base::copyText(fields.branchFitting.code, u"SD5-10");
      fields.branchFitting.value = 0.7;
    }
    record->data.straightFlags.isEnabled = false;
    base::copyText(record->data.straightFitting.description, u"Straight through");
    writable<Diffuser>(id)->kySetItemData(record.get());
  }

  // Straight and level, 6 long, with its axis at height 2. For a diffuser on it +y is the left
  // side and -y the right. Half of 0.6 puts a side grid 0.3 from the axis.
  OdDbObjectId host = addDuct(rectangularSection(0.6, 0.3), {{0, 0, 2}, {6, 0, 2}});
  TempDir folder;
};

// The second dimension lies along the duct and the first across it. The two sizes differ, so that
// a mix-up of the directions cannot pass.
TEST_F(HvacrChainDiffuser, SlotsMeasureTheirGridAlongAndAcrossTheDuct) {
  const auto diffuser = makeDiffuser({2, 0, 2});
  const auto record = recordOf(diffuser);
  record->data.slots[0].firstDimension = 0.2;
  record->data.slots[0].secondDimension = 0.25;
  diffuser->kySetItemData(record.get());
  EXPECT_EQ(diffuser->diffuserDimensionAlongPipe(0), 0.25);
  EXPECT_EQ(diffuser->diffuserDimensionAcrossPipe(0), 0.2);
  EXPECT_EQ(diffuser->diffuserDimensionAlongPipe(1), 0.0) << "a slot that is off";

  // A round grid measures its first dimension both ways. The 0.25 still stored as the second one
  // is ignored.
  record->data.slots[0].shape = DiffuserGridShape::Circular;
  diffuser->kySetItemData(record.get());
  EXPECT_EQ(diffuser->diffuserDimensionAlongPipe(0), 0.2);
  EXPECT_EQ(diffuser->diffuserDimensionAcrossPipe(0), 0.2);
  // There is no slot 2, and the getters answer that in two ways. diffuserEnabled throws, whereas
  // the outlet location and the room key return the marks -1e200 and -1, which a caller has to
  // compare with, as no exception will stop it.
  EXPECT_THROW(diffuser->diffuserEnabled(2), std::out_of_range);
  EXPECT_EQ(diffuser->diffuserAirOutletLocation(2).x, -1e200);
  EXPECT_EQ(diffuser->diffuserLinkedAppRoomKey(2), -1);
}

TEST_F(HvacrChainDiffuser, GridsSitOnTheFacesOfTheirHost) {
  const auto diffuser = makeDiffuser({2, 0, 2});
  // Replaces the 0.6 by 0.3 of makeDiffuser, so the outlets have to follow the dimensions set
  // last.
  diffuser->setHostPipeDimensions(PipeSectionShape::Rectangular, 0.4, 0.3);
  const auto record = recordOf(diffuser);
  record->data.slots[0].position = DiffuserGridPosition::Top;
  record->data.slots[1].position = DiffuserGridPosition::Left;
  diffuser->kySetItemData(record.get());
  // An outlet lies half the section away from the axis point (2, 0, 2): the top one at 2 + 0.3 / 2
  // = 2.15, the left one at y = 0.4 / 2 = 0.2. The second slot is still off, so a location is
  // given for a disabled slot as well.
  EXPECT_TRUE(diffuser->diffuserAirOutletLocation(0).isEqualTo({2, 0, 2.15}));
  EXPECT_TRUE(diffuser->diffuserAirOutletLocation(1).isEqualTo({2, 0.2, 2}));
  // A quarter turn about x takes z to -y. The grid on the left face, at +y, thus has its own z
  // axis pointing back at the duct. Only a direction is transformed, so a translation in the
  // matrix plays no part.
  const OdGeVector3d turned = diffuser->diffuserMatrixTransform(1) * OdGeVector3d::kZAxis;
  EXPECT_TRUE(
      turned.isEqualTo(OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kXAxis) * OdGeVector3d::kZAxis));
}

TEST_F(HvacrChainDiffuser, TheCalculationLeavesAManualOverrideAndAResetClearsIt) {
  const auto diffuser = makeDiffuser({2, 0, 2});
  diffuser->updateBranchAshraeFittingData(0, DuctFittingRole::Branch, 3, 4, 1, u"SD5-1", u"Tee", 0.4);
  EXPECT_EQ(diffuser->diffuserDuctFittingValue(0), 0.4);
  const auto record = recordOf(diffuser);
  record->data.slots[0].branchFlags.isManualOverride = true;
  diffuser->kySetItemData(record.get());
  // Dropped without an error: the slot is overridden, so SD5-1 stays and the caller is not told.
  diffuser->updateBranchAshraeFittingData(0, DuctFittingRole::Branch, 9, 9, 2, u"SD5-9", u"", 0.9);
  EXPECT_EQ(diffuser->diffuserDuctFittingCode(0), u"SD5-1");
  // A slot out of range does raise an error, unlike the silent refusal above.
  EXPECT_THROW(diffuser->updateBranchAshraeFittingData(2, DuctFittingRole::Branch, 0, 0, 0, u"", u"", 0),
               std::out_of_range);

  // Set first, so that None at the end is the work of the reset and not the state of a new
  // diffuser. The reset also gives the fittings their roles and empties the code. The inner
  // fittings of a duct differ in this: their reset keeps the code.
  diffuser->setFittingType(JunctionFittingType::TeeWithBranch);
  diffuser->resetAshraeFittingData();
  EXPECT_FALSE(diffuser->diffuserDuctFittingIsManualOverride(0));
  EXPECT_EQ(diffuser->branchFitting(0).role, DuctFittingRole::Branch);
  EXPECT_EQ(diffuser->straightFitting().role, DuctFittingRole::Straight);
  EXPECT_EQ(diffuser->diffuserDuctFittingCode(0), u"");
  EXPECT_EQ(diffuser->fittingType(), JunctionFittingType::None);
}

TEST_F(HvacrChainDiffuser, TheUsersShutterPressureDropHoldsUntilItIsReset) {
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}));
  edit(id);
  EXPECT_EQ(read<Diffuser>(id)->diffuserShutterPressureDrop(0), 15);
  // Clears the mark that the user's value applies, not the value itself. The effective drop falls
  // from 15 to the calculated one, 0 here, while the user's 15 can still be read. The flow rate
  // and its mark in the other slot are untouched.
  writable<Diffuser>(id)->diffuserResetUserShutterPressureDrop(0);
  EXPECT_EQ(read<Diffuser>(id)->diffuserShutterPressureDrop(0), 0) << "nothing stored";
  EXPECT_EQ(read<Diffuser>(id)->diffuserShutterPressureDropUser(0), 15);
  EXPECT_EQ(read<Diffuser>(id)->diffuserFlowRate(1), 121);
  EXPECT_EQ(read<Diffuser>(id)->diffuserEditFlowRate(1), 1.0);
}

TEST_F(HvacrChainDiffuser, AnEditedDiffuserIsTheSameAfterAFileAndAnUndoRestoresIt) {
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}));
  const OdDbObjectId label = append(KyBaseLabelLegendEntity::createObject());
  const std::string original = describe(id);
  // Begun after the append, so that the undo takes back the edits and not the diffuser itself.
  db->startUndoRecord();
  edit(id);
  // These go in by calls of their own. A record does not set node numbers, for one, so edit alone
  // would leave that part of the file and of the undo untested.
  writable<Diffuser>(id)->setFittingType(JunctionFittingType::DividingTee);
  writable<Diffuser>(id)->setNodeNumber(1, 17);
  writable<Diffuser>(id)->kyCreateLegendLabel(label, upper, 1);
  const std::string edited = describe(id);
  EXPECT_NE(edited, original);

  // Object ids belong to one open database, while handles are kept in the file. The copy is
  // therefore looked up by its handle, and its label is compared by handle too.
  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("diffusers.dwg"));
  const auto copy = read<Diffuser>(reloaded->getOdDbObjectId(id.getHandle()));
  EXPECT_EQ(describe(*copy), edited);
  EXPECT_EQ(copy->fittingType(), JunctionFittingType::DividingTee);
  EXPECT_EQ(copy->kyGetLegendLabelStatus(upper, 1), LegendLabelStatus::Created);
  EXPECT_EQ(copy->kyGetLegendLabelId(upper, 1).getHandle(), label.getHandle());

  // One undo takes back the record's values, the fitting type, the node and the label together,
  // even though the drawing was saved in between.
  db->undo();
  EXPECT_EQ(describe(id), original);
  EXPECT_EQ(read<Diffuser>(id)->fittingType(), JunctionFittingType::None);
  EXPECT_EQ(read<Diffuser>(id)->kyGetLegendLabelStatus(upper, 1), LegendLabelStatus::None);
}

TEST_F(HvacrChainDiffuser, ARecordSetsNeitherTheRoleNorTheNodeNorTheRoom) {
  const auto diffuser = makeDiffuser({2, 0, 2});
  diffuser->setNodeNumber(0, 4);
  const auto record = recordOf(diffuser);
  // kySetItemData passes over these three fields although the record has them: the node stays 4
  // against the 9 written here, the role stays None and no room is linked. The node is changed by
  // setNodeNumber and the role by the fitting calls.
  record->data.slots[0].branchRole = DuctFittingRole::Common;
  record->data.slots[0].nodeNumber = 9;
  record->data.slots[0].roomHandle = 99;
  diffuser->kySetItemData(record.get());
  EXPECT_EQ(diffuser->branchFitting(0).role, DuctFittingRole::None);
  EXPECT_EQ(diffuser->getNodeNumer(0), 4);
  EXPECT_TRUE(diffuser->linkedRoomId(0).isNull());
}

TEST_F(HvacrChainDiffuser, ASlotWhoseProductLeftTheCatalogueLosesItsKey) {
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}));
  const auto record = recordOf(id);
  // -1 stands for no product. This slot has to stay that way throughout, while the other one has a
  // key to lose.
  record->data.slots[0].componentKey = -1;
  record->data.slots[1].componentKey = 7;
  writable<Diffuser>(id)->kySetItemData(record.get());
  writable<Diffuser>(id)->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(read<Diffuser>(id)->diffuserAppComponentKey(1), 7) << "without project data nothing is known to be gone";

  // The new document holds no product, so key 7 now leads nowhere and becomes -1. Before the
  // document existed the same notification had to keep the key, or one that came ahead of the
  // project data would wipe it.
  db->kyCreateAppObjDocument(KyZAMModuleType::HVACRObjects);
  writable<Diffuser>(id)->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(read<Diffuser>(id)->diffuserAppComponentKey(1), -1);
  EXPECT_EQ(read<Diffuser>(id)->diffuserAppComponentKey(0), -1);
  EXPECT_EQ(read<Diffuser>(id)->appComponent(1), nullptr);
}

TEST_F(HvacrChainDiffuser, OnlyAResetOfAllDropsTheUsersShutterPressureDrops) {
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}));
  edit(id);
  // SizingLimits leaves the user's pressure drops alone, and All clears their marks in both slots.
  // The mark of a user's flow rate outlasts even All.
  writable<Diffuser>(id)->resetProperties(KyResetPropertyCategory::SizingLimits);
  EXPECT_TRUE(read<Diffuser>(id)->diffuserEditShutterPressureDrop(1));
  writable<Diffuser>(id)->resetProperties(KyResetPropertyCategory::All);
  EXPECT_FALSE(read<Diffuser>(id)->diffuserEditShutterPressureDrop(0));
  EXPECT_FALSE(read<Diffuser>(id)->diffuserEditShutterPressureDrop(1));
  EXPECT_TRUE(read<Diffuser>(id)->diffuserEditFlowRate(1));
}

TEST_F(HvacrChainDiffuser, ItIsExportedAsItsBodyWithinTheLevel) {
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}));
  const auto target = services.createDatabase();
  KyObjectIdMap ids;
  // The last two arguments bound the height to be exported. The diffuser at height 2 lies outside
  // 10 to 13, which is told by a result of its own and not as a failure, and inside 0 to 3.
  EXPECT_EQ(hvacr->kyExportEntityToDxf(read<Diffuser>(id), target, ids, 10, 13), KyDxfExportResult::ClippedAway);
  EXPECT_EQ(hvacr->kyExportEntityToDxf(read<Diffuser>(id), target, ids, 0, 3), KyDxfExportResult::Done);
  const auto space = target->getModelSpaceId().openAs<OdDbBlockTableRecord>();
  EXPECT_FALSE(space->newIterator().done()) << "the mesh was added";
}

TEST_F(HvacrChainDiffuser, ALiteEditRecordChangesTheKeysItNames) {
  const auto diffuser = makeDiffuser({2, 0, 2});
  KyRecordPtr<KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList> lite(
      makeRecord<KyHVACRSysAirDuctChainDiffuserLiteEditEntityDataList>());
  diffuser->kyFillItemData(lite.get());
  EXPECT_EQ(lite->data.componentKey, -1);
  // -1 in a lite record leaves a key as it is, so both slots keep their 0. The 7 written next into
  // the record's own key reaches the second slot only.
  lite->block<KyBasePipeChainGuestLiteEditEntityData>().componentKey = -1;
  diffuser->kySetItemData(lite.get());
  EXPECT_EQ(diffuser->diffuserAppComponentKey(0), 0);
  EXPECT_EQ(diffuser->diffuserAppComponentKey(1), 0);
  lite->data.componentKey = 7;
  diffuser->kySetItemData(lite.get());
  EXPECT_EQ(diffuser->diffuserAppComponentKey(0), 0);
  EXPECT_EQ(diffuser->diffuserAppComponentKey(1), 7);
}

TEST_F(HvacrChainDiffuser, LabelsFollowTheSlotsButNotACopy) {
  // Both slots are on and both tell that they may bear a label, although only slot 1 gets one.
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}, true));
  const OdDbObjectId label = append(KyBaseLabelLegendEntity::createObject());
  writable<Diffuser>(id)->kyCreateLegendLabel(label, upper, 1);
  EXPECT_EQ(read<Diffuser>(id)->kyGetLegendLabelId(upper, 1), label) << "the label, not the level";
  EXPECT_THAT(read<Diffuser>(id)->kyGetLegendLabelIds(), ElementsAre(label));
  // The clone must not claim the label. Erasing an entry erases the label with it, so a shared one
  // would vanish from the other diffuser.
  EXPECT_THAT(Diffuser::cast(id.openObject()->clone())->kyGetLegendLabelIds(), IsEmpty());
  EXPECT_THAT(read<Diffuser>(id)->kyGetSubpartLabelEligibility(upper), ElementsAre(true, true));
  EXPECT_THROW(read<Diffuser>(id)->kyGetLegendLabelId(upper, 2), std::out_of_range);

  writable<Diffuser>(id)->kyEraseLegendLabel(upper, 1);
  EXPECT_EQ(read<Diffuser>(id)->kyGetLegendLabelStatus(upper, 1), LegendLabelStatus::None);
  EXPECT_TRUE(label.openObject().isNull());
}

TEST_F(HvacrChainDiffuser, ItsExtentsAreACubeAboutItsLocationHoweverTheDuctRuns) {
  const auto diffuser = makeDiffuser({2, 0, 2});
  // At 45 degrees in plan.
  diffuser->setPlacement({{2, 0, 2}, OdGeVector3d::kZAxis, OdGeVector3d(1, 1, 0).normal()});
  OdGeExtents3d extents;
  ASSERT_EQ(diffuser->getGeomExtents(extents), OdResult::kOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo({1.875, -0.125, 1.875}));
  EXPECT_TRUE(extents.maxPoint().isEqualTo({2.125, 0.125, 2.125}));

  const auto record = recordOf(diffuser);
  // The second slot is off already, so now no grid is left to give a size. The extents fall back
  // to a cube of 0.05 and there is no body.
  record->data.slots[0].isEnabled = false;
  diffuser->kySetItemData(record.get());
  OdGeExtents3d bare;
  ASSERT_EQ(diffuser->getGeomExtents(bare), OdResult::kOk);
  EXPECT_NEAR(bare.maxPoint().x - bare.minPoint().x, 0.05, kTolerance);
  EXPECT_TRUE(diffuser->kyGetBodyOCS().isNull());
}

TEST_F(HvacrChainDiffuser, EndPointsSnapToTheEnabledOutletsOfADiffuserInADrawing) {
  const auto preview = makeDiffuser({2, 0, 2}, true);
  OdArray<OdGePoint3d> points;
  // Outside a drawing the request is refused. The count of 2 below also shows that this call added
  // no points.
  EXPECT_EQ(preview->getOsnapPoints(OdDb::kOsModeEnd, 0, {}, {}, {}, points), OdResult::kInvalidInput);
  const OdDbObjectId id = append(preview);
  ASSERT_EQ(read<Diffuser>(id)->getOsnapPoints(OdDb::kOsModeEnd, 0, {}, {}, {}, points), OdResult::kOk);
  ASSERT_EQ(points.size(), 2u);
  // In slot order, half the duct's width of 0.6 to the left and to the right of the axis.
  EXPECT_TRUE(points[0].isEqualTo({2, 0.3, 2}));
  EXPECT_TRUE(points[1].isEqualTo({2, -0.3, 2}));
  // Emptied first, or the two end points left in it would fail the check.
  points.clear();
  read<Diffuser>(id)->getOsnapPoints(OdDb::kOsModeCen, 0, {}, {}, {}, points);
  EXPECT_THAT(points, IsEmpty());
}

TEST_F(HvacrChainDiffuser, AGridIsAFrameWithBarsOnceItIsInADrawing) {
  const auto preview = makeDiffuser({2, 0, 2});
  // Measured before the append. Outside a drawing the grid is the frame alone, and the same object
  // has its bars afterwards.
  const double frameOnly = preview->computeDiffuserShapes()[0].volume();
  const OdDbObjectId id = append(preview);
  const auto shapes = read<Diffuser>(id)->computeDiffuserShapes();
  // A slot that is off keeps its place in the array with a null body, so that index and slot
  // agree.
  EXPECT_TRUE(shapes[1].isNull());
  const FacetModeler::Body& grid = shapes[0];
  ASSERT_TRUE(grid.isClosed());
  // A frame of 0.25 by 0.2 about an opening of 0.85 of that, and five bars of a tenth of the opening's length.
  const double frame = 0.25 * 0.2 * 0.01 * (1 - 0.85 * 0.85);
  // The frame comes to 0.00013875 and the bars to about 0.0000056 together. A single bar is still
  // some thousand times the tolerance of 1e-9, so one that is missing gets noticed.
  const double bars = 5 * (0.85 * 0.25 / 10) * (0.85 * 0.2) * (0.01 / 32);
  EXPECT_NEAR(frameOnly, frame, 1e-9);
  EXPECT_NEAR(grid.volume(), frame + bars, 1e-9);
  const OdGeExtents3d box = grid.extents();
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 0.25, kTolerance);
  EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 0.2, kTolerance);
}

TEST_F(HvacrChainDiffuser, ARoundGridIsARingWithBarsAcrossItsOpening) {
  const OdDbObjectId id = append(makeDiffuser({2, 0, 2}));
  const auto record = recordOf(id);
  record->data.slots[0].shape = DiffuserGridShape::Circular;
  record->data.slots[0].firstDimension = 0.2;
  writable<Diffuser>(id)->kySetItemData(record.get());
  const FacetModeler::Body grid = read<Diffuser>(id)->computeDiffuserShapes()[0];
  ASSERT_TRUE(grid.isClosed());
  // The body lies about its own origin and not at the diffuser's place, so a diameter of 0.2
  // reaches to x = 0.1. The wider tolerance there allows for a ring made of flat facets.
  const OdGeExtents3d box = grid.extents();
  EXPECT_NEAR(box.maxPoint().x, 0.1, 1e-3);
  EXPECT_NEAR(box.maxPoint().z - box.minPoint().z, 0.01, kTolerance);
  // The bars lie inside the opening, so that a ray through its middle crosses two of their faces.
  const auto crossings = grid.intersectWith(OdGeLineSeg3d(OdGePoint3d(0, -0.2, 0), OdGePoint3d(0, 0.2, 0)));
  EXPECT_GE(crossings.size(), 4u);
}

}  // namespace
