/*
 * Tests how a plenum turns the use of its six faces into a numbered row of outlets, and what
 * becomes of linked chains when that row changes. Faces are edited through a record, chains are
 * linked by outlet index, and the plenum is then asked for outlets, indices and links. A chain
 * stays with an outlet as long as the outlet keeps its place.
 */
#include <base/text.h>
#include <ductentities/nodes/plenum_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <gmock/gmock.h>

#include <limits>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using Plenum = KyHVACRSysNetworkPlenumEntity;
using testing::ElementsAre;
using testing::Pair;

// The largest index, which the lookups put into their output arguments when they find nothing.
constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

class Plenums : public HVACRDrawing {
 protected:
  // Changes faces and side2 together, so a call without the last argument also sets side2 back to
  // 0.5.
  void setFaces(Plenum& plenum, const PlenumFaceUsages& faces, double side2 = 0.5) {
    const KyRecordPtr<Plenum::Record> record = recordOf(plenum);
    record->data.faces = faces;
    record->data.side2 = side2;
    plenum.kySetItemData(record.get());
  }

  /// Anything with an id will do as a chain here.
  OdDbObjectId chainA = append(make<KyHVACRSysNetworkStartNodeEntity>());
  OdDbObjectId chainB = append(make<KyHVACRSysNetworkStartNodeEntity>());
};

TEST_F(Plenums, ANewPlenumHasItsCommonOutletOnLateral2AndTwoBranchesOnLateral4) {
  const auto plenum = make<Plenum>();
  ASSERT_EQ(plenum->nr_outlets(), 3u);
  const std::array<OdGePoint3d, 3> at{OdGePoint3d(0.25, 0, 0), OdGePoint3d(-0.25, 0.25, 0),
                                      OdGePoint3d(-0.25, -0.25, 0)};
  // The common outlet measures 0.9 * 0.4375 = 0.39375, and each of the two branches half of that,
  // 0.196875.
  const std::array<double, 3> diameters{0.39375, 0.196875, 0.196875};
  for (std::uint64_t i = 0; i < 3; ++i) {
    const KyBaseNetworkNodeOutlet outlet = *plenum->getOutlet(i);
    EXPECT_TRUE(outlet.relativePlacement().location().isEqualTo(at[i], OdGeTol(1e-12))) << i;
    EXPECT_TRUE(outlet.relativePlacement().axis().isEqualTo(-OdGeVector3d::kXAxis)) << i;
    EXPECT_EQ(outlet.sectionShape(), PipeSectionShape::Circular);
    EXPECT_NEAR(outlet.sectionFirstDimension(), diameters[i], 1e-12) << i;
  }
  EXPECT_EQ(plenum->branchesCount(), 2);
  // Both start at 9, which is no valid index here, so the values below must have been written by
  // the call.
  std::uint64_t outlet = 9, face = 9;
  EXPECT_TRUE(plenum->getCommonOutletIndices(outlet, face));
  EXPECT_EQ(outlet, 0u);
  EXPECT_EQ(face, 3u);
  Plenum::BranchOutletIndices branches;
  EXPECT_TRUE(plenum->getBrancesOutletIndices(branches));
  // One entry for face 5, holding outlets 1 and 2; outlet 0 is the common one.
  EXPECT_THAT(branches, ElementsAre(Pair(ElementsAre(1u, 2u), 5u)));
}

TEST_F(Plenums, OutletsThatStayKeepTheirChainsAndThoseThatMoveLoseThem) {
  const auto plenum = make<Plenum>();
  ASSERT_TRUE(plenum->addLinkTo(0, chainA, true));
  ASSERT_TRUE(plenum->addLinkTo(2, chainB, false));

  PlenumFaceUsages faces = Plenum::kDefaultFaces;
  // Going from two branches to three turns 3 outlets into 4 and moves the branches. The common
  // outlet stays in place and keeps chainA, although its diameter changes.
  faces[5].count = 3;
  setFaces(*plenum, faces);
  ASSERT_EQ(plenum->nr_outlets(), 4u);
  EXPECT_EQ(plenum->linkedPipeChainIdOfOutlet(0), chainA);
  // Two thirds of the former 0.39375, which is 0.2625, as three branches now share the length that
  // two had.
  EXPECT_NEAR(plenum->getOutlet(0)->sectionFirstDimension(), 2 * 0.9 * 0.4375 / 6 * 2, 1e-12)
      << "a new diameter for the common outlet";
  for (std::uint64_t i = 1; i < 4; ++i) EXPECT_FALSE(plenum->isLinked(i)) << i;
  // The box is 1 m long in Y, so three branches stand 1/3 apart and the first is at 1/3 instead of
  // 0.25.
  EXPECT_NEAR(plenum->getOutlet(1)->relativePlacement().location().y, 1.0 / 3, 1e-12);
}

TEST_F(Plenums, OnlyARecordThatChangesTheBoxLaysTheOutletsOutAnew) {
  const auto plenum = make<Plenum>();
  ASSERT_TRUE(plenum->addLinkTo(1, chainA, true));
  const std::uint64_t stamp = plenum->changeStamp();
  // The record holds the same faces and the same side2, so the links stay, but the change stamp
  // still goes up.
  setFaces(*plenum, Plenum::kDefaultFaces);
  EXPECT_EQ(plenum->linkedPipeChainIdOfOutlet(1), chainA);
  EXPECT_GT(plenum->changeStamp(), stamp);

  // A section that the network logic gave an outlet stays until the outlets are laid out again.
  plenum->setOutletSectionData(0, PipeSectionShape::Rectangular, 0.3, 0.2);
  setFaces(*plenum, Plenum::kDefaultFaces);
  EXPECT_EQ(plenum->getOutlet(0)->sectionShape(), PipeSectionShape::Rectangular);
  // A side2 of 0.8 differs from 0.5 and causes a new layout, which replaces the section set by
  // hand with a computed round one.
  setFaces(*plenum, Plenum::kDefaultFaces, 0.8);
  EXPECT_EQ(plenum->getOutlet(0)->sectionShape(), PipeSectionShape::Circular);
  EXPECT_EQ(plenum->linkedPipeChainIdOfOutlet(1), chainA) << "its place is the same";
}

TEST_F(Plenums, AChainOnASecondBranchIsReportedWithItsFacesFirstOutlet) {
  const auto plenum = make<Plenum>();
  ASSERT_TRUE(plenum->addLinkTo(2, chainB, false));
  bool onFirst = true;
  std::uint64_t outlet = 0, face = 0;
  PlenumFaceUsage usage = PlenumFaceUsage::Unused;
  EXPECT_TRUE(plenum->isLinkedToPipeChain(chainB, onFirst, outlet, face, usage));
  EXPECT_FALSE(onFirst);
  // The chain hangs on outlet 2, but the answer names outlet 1, the first of face 5. The index
  // therefore tells the group of branches, not the exact outlet.
  EXPECT_EQ(outlet, 1u);
  EXPECT_EQ(face, 5u);
  EXPECT_EQ(usage, PlenumFaceUsage::Branches);
  EXPECT_FALSE(plenum->isLinkedToPipeChain(chainA, onFirst, outlet, face, usage));
  // A failed search overwrites the indices left by the successful one, so old values can't be
  // mistaken for a result.
  EXPECT_EQ(outlet, kNone);
  EXPECT_EQ(face, kNone);
}

TEST_F(Plenums, WithoutACommonFaceThereIsNoCommonOutlet) {
  const auto plenum = make<Plenum>();
  PlenumFaceUsages faces{};
  faces[0] = {PlenumFaceUsage::Branches, 1};
  setFaces(*plenum, faces);
  std::uint64_t outlet = 0, face = 0;
  EXPECT_FALSE(plenum->getCommonOutletIndices(outlet, face));
  EXPECT_EQ(outlet, kNone);
  EXPECT_EQ(face, kNone);
  // The common radius is then 1 cm, and a branch takes half of it.
  EXPECT_NEAR(plenum->getOutlet(0)->sectionFirstDimension(), 0.9 * KyThresholds::Cm, 1e-12);
  EXPECT_EQ(plenum->kyGetLegendPropertyValue(LegendEntityType::Table, 2, {}, 0).second, u"1");
}

// The outlets are centred on the faces at x = 0.25 and -0.25, so a connector built outwards from
// there would widen the extents.
TEST_F(Plenums, TheConnectorsStandInTheRecessesOfTheBox) {
  const auto plenum = make<Plenum>();
  const OdGeExtents3d box = plenum->kyGetBodyOCS().extents();
  // The connectors stand in the recesses; nothing reaches past the faces.
  EXPECT_NEAR(box.maxPoint().x, 0.25, 1e-9);
  EXPECT_NEAR(box.minPoint().x, -0.25, 1e-9);
  EXPECT_NEAR(box.maxPoint().y, 0.5, 1e-9);
  EXPECT_NEAR(box.maxPoint().z, 0.25, 1e-9);
}

}  // namespace
