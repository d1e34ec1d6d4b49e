/*
 * Checks the duct that runs through a chain of points: the fittings at its points, limits set by
 * the user or a product, filing, labels, legend values and its body. HvacrChain lays a duct with
 * two bends; one fixture derived from it feeds that duct hand-written data, another ties it to a
 * product. Changes go in through a record or through setters, while calculated results are read
 * from a store beside the drawing. Inner points are counted from 0, so inner junction 0 is the
 * fitting of point 1.
 */
#include <calcstore/database.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/legends/legend_entities.h>
#include <ductentities/catalogue/duct_catalogue.h>
#include <ductentities/ducts/chain_entity.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "tests/ductentities/support/hvacr_drawing.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace support;
using Chain = KyHVACRSysAirDuctChainEntity;
using ChainRecord = KyHVACRSysAirDuctChainEntityDataList;

class HvacrChain : public HvacrDrawing {
 protected:
  // Three segments of 4 + 3 + 4 = 11 with right-angled bends at points 1 and 2, the first to the
  // left and the second to the right. Changing the points changes the expected lengths, bends and
  // numbers of fittings below.
  OdDbObjectId duct = addDuct(rectangularSection(0.6, 0.3), {{0, 0, 1}, {4, 0, 1}, {4, 3, 1}, {8, 3, 1}});

  // The record shows the duct as it was at this moment. After a change to the duct, tests take a
  // new one.
  static KyRecordPtr<ChainRecord> recordOf(const OdDbObjectId& id) {
    return KyRecordPtr<ChainRecord>(static_cast<ChainRecord*>(read<Chain>(id)->kyGetItemData()));
  }

  /// Every value that a record sets, none at its default.
  static void edit(const OdDbObjectId& id) {
    const auto record = recordOf(id);
    // The flag marks the value as set by the user. A marked value takes precedence over that of
    // the duct's product.
    record->data.firstDimensionMin = {0.2, KyFlag{1}};
    record->data.secondDimensionMax = {0.8, KyFlag{1}};
    record->data.insulationThickness = {0.02, KyFlag{1}};
    record->data.outgoingAirTemperature = {291.0, KyFlag{1}};
    record->data.sizingConstraints = PipeSizingConstraints::Range;
    for (auto* fitting : recordsOf<KyHVACRAshraeAirDuctChainInternalJunctionDataList>(record->data.vertexFittings)) {
      // objectHandle is the number of the point here, so each fitting gets a ratio of its own.
      // Point 1 has 1 + 1 = 2.0, which is read as inner junction 0, and point 198 has 199.0, read
      // as inner junction 197. Fittings that come back in the wrong order are thus noticed.
      fitting->data.ratioCurvatureRadius = 1.0 + static_cast<double>(fitting->objectHandle);
      fitting->data.flags.isManualOverride = true;
      fitting->data.fitting.familyID = 4;
      base::copyText(fitting->data.fitting.code, u"CR3-1");
      fitting->data.fitting.value = 0.25;
    }
    writable<Chain>(id)->kySetItemData(record.get());
  }

  /// What the last calculation found for the duct, in a store beside the drawing.
  void storeResults(double width, double height, double massFlowRate, double density) {
    // The path comes first, as the store is opened in the directory that the database then names
    // as its working one.
    db->kySetFileNamePath(folder.wide("ducts.dwg"));
    KyHVACREngineModelDatabase store(db->kyWorkingDirectory());
    const std::uint64_t network = KyHVACREngineModelDatabase::GetID(0);
    // Derived from the duct's handle. All three rows below carry this id and the same network id,
    // which ties them to one another and to the duct.
    const std::uint64_t chain = KyHVACREngineModelDatabase::GetID(duct.getHandle());
    NSLLinkChainInput input;
    input.NetworkID = network;
    input.ID = chain;
    input.Length = 11;
    input.Shape = KY_LINK_SHAPE_RECTANGULAR;
    input.SubSegmentsCounts = {0, 0, 0};
    NSLLinkOutput link;
    link.NetworkID = network;
    link.ID = chain;
    link.Dim1Sized = width;
    link.Dim2Sized = height;
    link.MassFlowRateFlowDirection = massFlowRate;
    link.AverageFluidDensity = density;
    PSADuctOutput analysis;
    analysis.NetworkID = network;
    analysis.ID = chain;
    analysis.StaticPressure = 42;
    // A failed save ends this helper only; the calling test goes on and then fails on its own
    // expectations. The store goes out of scope on return, before a test reads the results through
    // the duct.
    ASSERT_TRUE(store.Save(input) && store.Save(link) && store.Save(analysis));
  }

  // A property comes back as a name and a value, of which this takes the value. A dash stands for
  // a value that is not to be had.
  OdString legendValue(std::uint16_t property) const {
    return std::get<1>(read<Chain>(duct)->kyGetLegendPropertyValue(LegendEntityType::Label, property, upper, 0));
  }

  TempDir folder;
};

TEST_F(HvacrChain, ANewChainHasNoLimitsOfItsOwnAndAFittingAtEveryPoint) {
  const auto fresh = Chain::createObject();
  // NaN stands for a value that nobody has set. It is unequal even to itself, so it can only be
  // found with isnan and not by a comparison.
  EXPECT_TRUE(std::isnan(fresh->insulatorThickness()));
  EXPECT_TRUE(std::isnan(fresh->outgoingAirTemperature()));
  EXPECT_TRUE(fresh->internalJunctions().empty());
  EXPECT_EQ(fresh->pipeSizingConstraints(), PipeSizingConstraints::Unknown);

  const auto chain = read<Chain>(duct);
  // The list holds the end points too, four fittings for four points, while the getters count from
  // the first inner point. Index 2 is thus the end of the duct, where the ratio reads 0, and index
  // 3 would be a fifth point, for which getInternalJunction throws.
  ASSERT_EQ(chain->internalJunctions().size(), 4u);
  EXPECT_EQ(chain->getRatioCurvatureRadiusAt(0), 0.55);
  EXPECT_EQ(chain->getRatioCurvatureRadiusAt(1), 0.55);
  EXPECT_EQ(chain->getRatioCurvatureRadiusAt(2), 0.0) << "the last point is no inner one";
  EXPECT_THROW(chain->getInternalJunction(3), std::out_of_range);
  EXPECT_EQ(chain->appComponentHVACR(), nullptr) << "the base objects' components are no duct products";
}

TEST_F(HvacrChain, PointsBringAndTakeTheirFittings) {
  const auto chain = writable<Chain>(duct);
  chain->setInternalJunction(0, 0.9, false, true);
  ASSERT_EQ(chain->getInternalJunction(0).ratioCurvatureRadius, 0.9);
  // The new point becomes point 1 and pushes the marked fitting on to point 2, that is from inner
  // junction 0 to 1.
  ASSERT_TRUE(chain->insertPointAt(1, chain->getPointAt(1)));
  EXPECT_EQ(chain->internalJunctions().size(), 5u);
  EXPECT_EQ(chain->getInternalJunction(1).ratioCurvatureRadius, 0.9);
  // Both bounds are included: points 0 and 1 go, 5 - 2 = 3 fittings are left and the marked one
  // moves from point 2 to point 0. As an end point it is no inner junction any more, so it is read
  // from the list.
  ASSERT_TRUE(chain->removePoints(0, 1));
  EXPECT_EQ(chain->internalJunctions().size(), 3u);
  EXPECT_EQ(chain->internalJunctions().front().ratioCurvatureRadius, 0.9) << "now at the first point";
}

TEST_F(HvacrChain, AManualOverrideKeepsTheFittingFromTheCalculation) {
  const auto chain = writable<Chain>(duct);
  chain->setInternalJunctionAshraeFittingData(0, JunctionFittingType::Elbow, 3, 8, 1, u"CR3-1", u"Elbow", 0.3);
  EXPECT_EQ(chain->getInternalJunction(0).value, 0.3);
  chain->setInternalJunction(0, 0.7, true, true);
  // The override guards what was entered for the fitting, here its code and value. The junction
  // type is not guarded and follows the calculation.
  chain->setInternalJunctionAshraeFittingData(0, JunctionFittingType::ElbowTwisted, 5, 9, 2, u"CR3-9", u"", 0.9);
  EXPECT_EQ(chain->getInternalJunction(0).junctionType, JunctionFittingType::ElbowTwisted);
  EXPECT_EQ(chain->getInternalJunction(0).code, u"CR3-1");
  EXPECT_EQ(chain->getInternalJunction(0).value, 0.3);

  // Override, ratio and value go back to off, 0.55 and 0, while CR3-1 stays. A code alone is
  // therefore no proof that a value belongs to it.
  chain->resetInternalJunctionAshraeFittingData(0);
  EXPECT_FALSE(chain->getInternalJunction(0).isManualOverride);
  EXPECT_EQ(chain->getInternalJunction(0).ratioCurvatureRadius, 0.55);
  EXPECT_EQ(chain->getInternalJunction(0).value, 0.0);
  EXPECT_EQ(chain->getInternalJunction(0).code, u"CR3-1") << "the database entry stays";

  // Inner junction 2 would be point 3, the end of the duct. The call raises no error, yet the
  // ratio there still reads 0.
  chain->setInternalJunction(2, 0.1, false, false);
  EXPECT_EQ(chain->getRatioCurvatureRadiusAt(2), 0.0) << "no inner point";
}

TEST_F(HvacrChain, AnEditedChainIsTheSameAfterAFileAndAnUndoRestoresIt) {
  const std::string original = describe(duct);
  db->startUndoRecord();
  edit(duct);
  const std::string edited = describe(duct);
  // Without this the later comparisons would hold even if edit had changed nothing.
  EXPECT_NE(edited, original);
  const auto chain = read<Chain>(duct);
  EXPECT_EQ(chain->sectionFirstDimensionMin(), 0.2);
  EXPECT_EQ(chain->getInternalJunction(0).ratioCurvatureRadius, 2.0);
  EXPECT_EQ(chain->pipeSizingConstraints(), PipeSizingConstraints::Range);

  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("ducts.dwg"));
  EXPECT_EQ(describe(reloaded->getOdDbObjectId(duct.getHandle())), edited);

  db->undo();
  EXPECT_EQ(describe(duct), original);
}

TEST_F(HvacrChain, AChainOfTwoHundredPointsSurvivesAFileAndAnUndo) {
  std::vector<OdGePoint3d> points;
  // x swings between 0 and 2 while y grows by 2, so each of the 198 inner points is a right-angled
  // bend and none lies on a straight run.
  for (int i = 0; i < 200; ++i) points.emplace_back(i % 2 == 0 ? 0.0 : 2.0, 2.0 * i, 1.0);
  const OdDbObjectId longDuct = addDuct(roundSection(0.3), points);
  db->startUndoRecord();
  edit(longDuct);
  const std::string edited = describe(longDuct);
  EXPECT_EQ(read<Chain>(longDuct)->internalJunctions().size(), 200u);
  // The last inner junction, at point 198. It shows that the list was handled to its end and not
  // just at its start.
  EXPECT_EQ(read<Chain>(longDuct)->getInternalJunction(197).ratioCurvatureRadius, 199.0);

  const KyDbDatabasePtr reloaded = savedAndRead(folder.wide("long.dwg"));
  EXPECT_EQ(describe(reloaded->getOdDbObjectId(longDuct.getHandle())), edited);
  db->undo();
  EXPECT_EQ(read<Chain>(longDuct)->getInternalJunction(197).ratioCurvatureRadius, 0.55);
}

// Lets a test choose the version, the counts and the values that the duct is given to read,
// instead of those it would write itself.
class HvacrChainFiling : public HvacrChain {
 protected:
  /// The base's data of the duct, then what `own` writes in place of the chain's.
  OdDbFiledData filedWith(const std::function<void(OdDbDwgFiler&)>& own) const {
    OdDbDwgFiler filer;
    // The qualified name turns off virtual dispatch, so only the base's fields are written and the
    // chain's part begins where they end. A plain call would put the chain's own part ahead of
    // what the test writes.
    read<Chain>(duct)->KyBasePipeChainEntity::dwgOutFields(&filer);
    own(filer);
    return filer.takeData();
  }

  static void writeValues(OdDbDwgFiler& filer) {
    // Six pairs of a number and a mark. 0.5 is none of the values that edit sets, so one that
    // slipped into the duct from refused data would show in its description.
    for (int i = 0; i < 6; ++i) filer.write(0.5, true);
  }

  OdResult readInto(const OdDbObjectId& id, const OdDbFiledData& data) const {
    // The data is read over a duct that already has a state, so a test can tell what was replaced
    // and what was kept.
    OdDbDwgFiler filer(OdDbDwgFiler::kUndoFiler, data);
    return writable<Chain>(id)->dwgInFields(&filer);
  }
};

TEST_F(HvacrChainFiling, DataOfANewerVersionIsRefusedAndChangesNothing) {
  // On a duct at its defaults, a reader that fell back to defaults would go unnoticed.
  edit(duct);
  const std::string edited = describe(duct);
  EXPECT_EQ(readInto(duct, filedWith([](OdDbDwgFiler& filer) {
                       filer.wrInt16(3);
                       writeValues(filer);
                     })),
            OdResult::kNewerVersion);
  EXPECT_EQ(describe(duct), edited);

  // Version 0 has nothing after it. It is accepted, unlike version 3, and leaves the duct as it
  // was too.
  EXPECT_EQ(readInto(duct, filedWith([](OdDbDwgFiler& filer) { filer.wrInt16(0); })), OdResult::kOk);
  EXPECT_EQ(describe(duct), edited);
}

TEST_F(HvacrChainFiling, DamagedCountsAreRefusedAndChangeNothing) {
  edit(duct);
  const std::string edited = describe(duct);
  // One count is negative, the other promises a thousand fittings where none follow. Both throw,
  // so whoever calls dwgInFields meets two kinds of failure: kNewerVersion as a result, and
  // OdError for damaged data.
  for (const std::int32_t count : {-2, 1000}) {
    SCOPED_TRACE(count);
    const auto fittings = filedWith([&](OdDbDwgFiler& filer) {
      filer.wrInt16(2);
      writeValues(filer);
      filer.wrInt8(-1);
      filer.wrInt32(count);
    });
    EXPECT_THROW(readInto(duct, fittings), OdError);
  }
  EXPECT_THROW(readInto(duct, filedWith([](OdDbDwgFiler& filer) {
                          filer.wrInt16(2);
                          writeValues(filer);
                          // The data ends here, with -3 in the byte that follows the values.
                          // Reading it throws as well.
                          filer.wrInt8(-3);
                        })),
               OdError);
}

TEST_F(HvacrChainFiling, TheFirstVersionLeavesTheBranchFittingsEntryAsItWas) {
  // The writes stand in the order in which version 1 is read. One of the six 0.5 is the maximum of
  // the second dimension, and the count of 0 at the end replaces the duct's four fittings with an
  // empty list.
  const OdDbFiledData first = filedWith([](OdDbDwgFiler& filer) {
    filer.wrInt16(1);
    writeValues(filer);
    filer.wrInt8(0);
    filer.write(true, 0.4, PipeSizingConstraints::Value);
    filer.wrInt32(0);
  });
  EXPECT_EQ(readInto(duct, first), OdResult::kOk);
  const auto chain = read<Chain>(duct);
  EXPECT_EQ(chain->sectionSecondDimensionMax(), 0.5);
  EXPECT_TRUE(chain->internalJunctions().empty());
  EXPECT_EQ(chain->pipeSizingConstraints(), PipeSizingConstraints::Value);
}

TEST_F(HvacrChain, LabelsFollowTheChainButNotItsCopies) {
  const auto label = KyBaseLabelLegendEntity::createObject();
  const OdDbObjectId labelId = append(label);
  writable<Chain>(duct)->kyCreateLegendLabel(labelId, upper, 0);
  EXPECT_THAT(read<Chain>(duct)->kyGetLegendLabelIds(), testing::ElementsAre(labelId));
  EXPECT_EQ(read<Chain>(duct)->kyGetLegendLabelStatus(upper, 0), LegendLabelStatus::Created);
  // A copy must not claim the label, since erasing the entry of one duct would take it from the
  // other.
  EXPECT_THAT(Chain::cast(duct.openObject()->clone())->kyGetLegendLabelIds(), testing::IsEmpty());

  // Begun after the label was made, so this undo brings the entry back instead of taking it away.
  db->startUndoRecord();
  // Leaves a status behind but no id, so a label the user did not want can be told from one that
  // was never made. kyEraseLegendLabel below goes further: the status returns to None and the
  // label object is erased too.
  writable<Chain>(duct)->kyRemoveLegendLabel(upper, 0);
  EXPECT_EQ(read<Chain>(duct)->kyGetLegendLabelStatus(upper, 0), LegendLabelStatus::RemovedByUser);
  EXPECT_TRUE(read<Chain>(duct)->kyGetLegendLabelId(upper, 0).isNull());
  db->undo();
  EXPECT_EQ(read<Chain>(duct)->kyGetLegendLabelId(upper, 0), labelId);

  // A second undo record, so that only the entry for the ground level is taken back and the one
  // for the upper level stays.
  db->startUndoRecord();
  writable<Chain>(duct)->kyCreateLegendLabel(labelId, ground, 0);
  db->undo();
  EXPECT_EQ(read<Chain>(duct)->kyGetLegendLabelStatus(ground, 0), LegendLabelStatus::None)
      << "undo leaves no entry of a label that is gone";

  writable<Chain>(duct)->kyEraseLegendLabel(upper, 0);
  EXPECT_EQ(read<Chain>(duct)->kyGetLegendLabelStatus(upper, 0), LegendLabelStatus::None);
  EXPECT_TRUE(labelId.openObject().isNull()) << "the label went with its entry";
}

TEST_F(HvacrChain, TheLegendShowsTheStoredSizeAndFlow) {
  // Asked before there are results on purpose. The values stored next must still be found, so the
  // duct may not go on answering from this first, empty look.
  for (const std::uint16_t property : {5, 8}) EXPECT_EQ(legendValue(property), u"-");
  EXPECT_FALSE(recordOf(duct)->data.hasResults);

  // A mass flow of 1.2 at a density of 1.2 is 1 m³ a second, shown as 3600.00 m³/h. The size of
  // 0.4 by 0.25 is shown in millimetres.
  storeResults(0.4, 0.25, 1.2, 1.2);
  EXPECT_EQ(legendValue(5), u"400 x 250 mm");
  EXPECT_EQ(legendValue(8), u"3600.00 m³/h");
  double first = 0;
  double second = 0;
  read<Chain>(duct)->GetComputedDimensions(first, second);
  EXPECT_EQ(first, 0.4);
  EXPECT_EQ(second, 0.25);

  const auto record = recordOf(duct);
  // The record brings the three saved rows together: length and shape from the input, the size
  // from the link's output and the static pressure from the analysis.
  EXPECT_TRUE(record->data.hasResults);
  EXPECT_EQ(record->data.results.length, 11);
  EXPECT_EQ(record->data.results.sectionShape, PipeSectionShape::Rectangular);
  EXPECT_EQ(record->data.results.staticPressure, 42);
}

TEST_F(HvacrChain, TheLegendNamesComeFirst) {
  const auto [name, value] = read<Chain>(duct)->kyGetLegendPropertyValue(LegendEntityType::Table, 7, upper, 0);
  EXPECT_EQ(name, u"strLegendComponent[16]Property[7]TableName");
  // Asked of the class, without a duct, so it gives a sample text in place of a real value.
  const auto [previewName, preview] = Chain::kyGetLegendPropertyPreview(LegendEntityType::Label, 5);
  EXPECT_EQ(previewName, u"strLegendComponent[16]Property[5]LabelName");
  EXPECT_EQ(preview, u"strLegendComponent[16]Property[5]LabelPreview");
  EXPECT_EQ(legendValue(9), u"-") << "a chain without nodes";
}

class HvacrChainOfAProduct : public HvacrChain {
 protected:
  // Joins the two sides: the product carries this key in the project data, and the duct names it
  // through setAppComponentKey.
  static constexpr std::int64_t kProduct = 5;

  /// A rectangular duct product, insulated, in the base objects' project data.
  HvacrChainOfAProduct() {
    auto product = makeRecord<KyHVACRAirDuctAppObjDataList>();
    product->block<KyBaseAppObjData>().key = kProduct;
    base::copyText(product->block<KyBaseAppObjData>().name, u"Spiral 80");
    KyBasePipeAppObjData& pipe = product->block<KyBasePipeAppObjData>();
    pipe.sectionShape = PipeSectionShape::Rectangular;
    pipe.firstDimension = 0.6;
    pipe.secondDimension = 0.3;
    // Unlike the values that edit sets, 0.2 and 0.8, and 0.02 for the insulation, so that a test
    // can tell whose value holds.
    pipe.minFirstDimension = 0.15;
    pipe.maxSecondDimension = 1.2;
    pipe.hasInsulation = true;
    pipe.insulationThickness = 0.025;
    base::copyText(pipe.materialName, u"Galvanised steel");
    KyBaseAppObjDocumentDataList project;
    // The project is given a raw pointer, so the product has to stay alive until kySetItemData has
    // returned.
    project.data.pipeComponents = product.get();
    // ASSERT_TRUE would return from the function with a value and cannot be used in a constructor.
    EXPECT_TRUE(db->kyCreateAppObjDocument(KyZAMModuleType::BaseObjects)->kySetItemData(&project));
    writable<Chain>(duct)->setAppComponentKey(kProduct);
  }
};

TEST_F(HvacrChainOfAProduct, TheProductsLimitsHoldUnlessTheUserSetsOthers) {
  const auto chain = read<Chain>(duct);
  ASSERT_NE(chain->appComponentHVACR(), nullptr);
  EXPECT_EQ(chain->sectionFirstDimensionMin(), 0.15);
  EXPECT_EQ(chain->sectionSecondDimensionMax(), 1.2);
  EXPECT_EQ(chain->insulatorThickness(), 0.025);
  EXPECT_EQ(legendValue(1), u"Spiral 80");
  EXPECT_EQ(legendValue(3), u"Galvanised steel");

  // The user's values now win over the product's: 0.2 over 0.15 and 0.02 over 0.025.
  edit(duct);
  EXPECT_EQ(read<Chain>(duct)->sectionFirstDimensionMin(), 0.2);
  EXPECT_EQ(read<Chain>(duct)->insulatorThickness(), 0.02);
  // The notification takes the user's insulation back. Its mark is cleared and the product's 0.025
  // holds again, so a caller must not expect that value to outlast a change of the project data.
  writable<Chain>(duct)->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(read<Chain>(duct)->insulatorThickness(), 0.025) << "the product's own insulation";
  EXPECT_FALSE(recordOf(duct)->data.insulationThickness.isUserSet);
}

TEST_F(HvacrChain, ItsRecordTellsEachPointsPlaceAndBend) {
  const auto record = recordOf(duct);
  EXPECT_EQ(record->data.length, 11.0);
  std::vector<double> bends;
  for (const auto* fitting :
       recordsOf<KyHVACRAshraeAirDuctChainInternalJunctionDataList>(record->data.vertexFittings)) {
    // Heights are told relative to a level. The points at height 1 belong to the ground level and
    // lie 1.0 above it.
    EXPECT_EQ(fitting->data.levelHandle, std::uint64_t{ground.getHandle()});
    EXPECT_EQ(fitting->data.relativeElevation, 1.0);
    bends.push_back(fitting->data.bendValue);
  }
  // Half the angle by which the duct turns, so a right-angled bend tells pi / 4 and the ends 0.
  // The value has no direction: the left turn at point 1 and the right turn at point 2 give the
  // same.
  const double quarter = std::numbers::pi / 4;
  EXPECT_THAT(bends,
              testing::ElementsAre(0.0, testing::DoubleNear(quarter, 1e-9), testing::DoubleNear(quarter, 1e-9), 0.0));
}

TEST_F(HvacrChain, ResetsDropTheMinimaAndOnlyAllDropsTheRest) {
  edit(duct);
  // Takes back the user's minimum only. All goes on to the insulation and the air temperature, but
  // a maximum set by the user outlasts both resets.
  writable<Chain>(duct)->resetProperties(KyResetPropertyCategory::SizingLimits);
  auto record = recordOf(duct);
  EXPECT_FALSE(record->data.firstDimensionMin.isUserSet);
  EXPECT_TRUE(record->data.secondDimensionMax.isUserSet) << "the maxima stay";
  EXPECT_TRUE(record->data.insulationThickness.isUserSet);
  writable<Chain>(duct)->resetProperties(KyResetPropertyCategory::All);
  // Taken anew, as the earlier record still shows the duct before the second reset.
  record = recordOf(duct);
  EXPECT_FALSE(record->data.insulationThickness.isUserSet);
  EXPECT_FALSE(record->data.outgoingAirTemperature.isUserSet);
  EXPECT_TRUE(record->data.secondDimensionMax.isUserSet);
}

TEST_F(HvacrChain, BendsAreCutBackByTheirElbowAndStraightPointsNotAtAll) {
  const OdDbObjectId straight = addDuct(roundSection(0.3), {{0, 5, 1}, {2, 5, 1}, {4, 5, 1}});
  EXPECT_EQ(read<Chain>(straight)->computePipeChainPointJunctionOffset(1, KyThresholds::zero_CmTol), 0.0);
  // This index counts all points, unlike that of getInternalJunction: 1 is the first bend and 0
  // the free start. The cut must stay below 1.5, half of the 3 between the two bends, or their
  // elbows would overlap.
  const double bend = read<Chain>(duct)->computePipeChainPointJunctionOffset(1, KyThresholds::zero_CmTol);
  EXPECT_GT(bend, 0.0);
  EXPECT_LT(bend, 1.5);
  EXPECT_EQ(read<Chain>(duct)->computePipeChainPointJunctionOffset(0, KyThresholds::zero_CmTol), 0.0) << "a free end";
  // An elbow that does not fit into the segments takes half the largest dimension.
  const OdDbObjectId tight = addDuct(rectangularSection(0.6, 0.3), {{0, 8, 1}, {0.2, 8, 1}, {0.2, 9, 1}});
  // 0.6 / 2 = 0.3, although the first segment is only 0.2 long. The offset can thus exceed a
  // segment, and a caller has to reckon with that.
  EXPECT_DOUBLE_EQ(read<Chain>(tight)->computePipeChainPointJunctionOffset(1, KyThresholds::zero_CmTol), 0.3);
}

TEST_F(HvacrChain, ADefaultChainHasARealBody) {
  const auto body = read<Chain>(duct)->kyGetBodyWCS();
  OdGeExtents3d extents;
  ASSERT_EQ(read<Chain>(duct)->getGeomExtents(extents), OdResult::kOk);
  // The axis runs from x = 0 to 8, so a body of the first segments alone, which ends near 4, would
  // fail here.
  EXPECT_GT(extents.maxPoint().x - extents.minPoint().x, 7.5);
  EXPECT_FALSE(body.isNull());
}

}  // namespace
