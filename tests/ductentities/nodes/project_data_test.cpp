/*
 * Checks what start nodes and diffusers read from the project's document. The fixture commits a
 * project whose values can be told apart, and the tests change it, commit again and ask entities
 * for the result. A node finds its values by its network type and a diffuser finds its product by
 * a key, so each test must commit before it relies on new data.
 */
#include <base/text.h>
#include <coreentities/database/database.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/catalogue/project_document.h>
#include <ductentities/nodes/start_node_entity.h>
#include <gmock/gmock.h>

#include <cmath>

#include "tests/ductentities/nodes/support/hvacr_drawing.h"

namespace {

using namespace support;
using StartNode = KyHVACRSysNetworkStartNodeEntity;
using Diffuser = KyHVACRSysAirDiffuserEntity;

// The key that ties the diffusers below to the single product; kSwirl + 1 serves as a key without
// a product.
constexpr std::int64_t kSwirl = 31;

/// A project whose supply and return values all differ, with one round diffuser product.
class ProjectData : public HVACRDrawing {
 protected:
  // With different numbers on the supply and return sides, a getter that reads the wrong side
  // gives a wrong value at once.
  ProjectData() {
    project.data.supplySizingMode = AirDuctSizingMode::ConstantPressureDrop;
    project.data.isSupplyNetworkEnabled = true;
    project.data.supplyFlowVelocityMax = 6;
    project.data.supplyFlowVelocityMaxEndLinks = 3;
    project.data.supplyReferenceUnitLinearLossesPressureDrop = 1.0;
    project.data.returnSizingMode = AirDuctSizingMode::FixedDimensions;
    project.data.returnFlowVelocityMax = 5;
    project.data.returnFlowVelocityMaxEndLinks = 2;
    project.data.workingTime = 2000;
    project.data.systemLlifetime = 15;
    commit();
  }

  /// Hands the project to the drawing, with a fresh catalogue of one product unless asked otherwise.
  void commit(bool withProduct = true) {
    KyHVACRAirDiffuserAppObjDataList swirl;
    swirl.block<KyBaseAppObjData>().key = kSwirl;
    base::copyText(swirl.block<KyBaseAppObjData>().name, u"Swirl 250");
    swirl.data.outletShape = DiffuserGridShape::Circular;
    swirl.data.outletFirstDimension = 0.25;
    // The product is a local of this function, so the member project may point to it only during
    // the hand-over. The pointer is cleared afterwards, or the next use of project would follow it
    // to a dead object.
    project.data.airDiffuserComponents = withProduct ? &swirl : nullptr;
    db->kyCreateAppObjDocument(KyZAMModuleType::HVACRObjects)->kySetItemData(&project);
    project.data.airDiffuserComponents = nullptr;
  }

  OdSmartPtr<StartNode> node(NetworkType type) {
    const auto made = make<StartNode>();
    const KyRecordPtr<StartNode::Record> record = recordOf(*made);
    record->block<KyBaseNetworkElementEntityData>().networkType = type;
    made->kySetItemData(record.get());
    return made;
  }

  // The lite record is filled from the new entity first, so that writing it back changes the key
  // and nothing else.
  OdSmartPtr<Diffuser> diffuser(std::int64_t key) {
    const auto made = make<Diffuser>();
    Diffuser::LiteEditRecord record;
    made->kyFillItemData(&record);
    record.data.componentKey = key;
    made->kySetItemData(&record);
    return made;
  }

  KyHVACRSysAppObjDocumentDataList project;
};

TEST_F(ProjectData, ASupplyNodeHasALimitForEndLinksOnlyUnderConstantPressureDrop) {
  // Under constant pressure drop the end links have their own limit of 3. In the other two modes
  // tested below, a supply node answers with the general limit, 6.
  EXPECT_EQ(node(NetworkType::Supply)->flowVelocityMaxEndLinks(), 3);
  EXPECT_TRUE(node(NetworkType::Supply)->isEnabled());
  EXPECT_FALSE(node(NetworkType::Return)->isEnabled());
  for (const AirDuctSizingMode mode : {AirDuctSizingMode::FixedDimensions, AirDuctSizingMode::StaticRecovery}) {
    project.data.supplySizingMode = mode;
    project.data.returnSizingMode = mode;
    // The edits to project reach the drawing only through this call; the nodes made afterwards
    // then read the new modes.
    commit();
    EXPECT_EQ(node(NetworkType::Supply)->flowVelocityMaxEndLinks(), 6);
    EXPECT_EQ(node(NetworkType::Return)->flowVelocityMaxEndLinks(), 2) << "a return network has it in any mode";
    EXPECT_EQ(node(NetworkType::Return)->sizingMode(), mode);
  }
}

TEST_F(ProjectData, ANodeOfNoKindHasNoNetworkValuesButThoseOfTheProject) {
  const auto none = node(NetworkType::None);
  // NaN stands for no value. It is unequal even to itself, so the test needs isnan instead of a
  // comparison.
  EXPECT_TRUE(std::isnan(none->flowVelocityMax()));
  EXPECT_TRUE(std::isnan(none->flowVelocityMaxEndLinks()));
  EXPECT_TRUE(std::isnan(none->referenceUnitLinearLossesPressureDrop()));
  EXPECT_EQ(none->sizingMode(), AirDuctSizingMode::None);
  EXPECT_FALSE(none->isEnabled());
  // Working time and system life belong to the project as a whole, so they don't depend on the
  // network type.
  EXPECT_EQ(none->workingTime(), 2000);
  EXPECT_EQ(none->systemLlifetime(), 15);
}

TEST_F(ProjectData, ADiffuserShowsItsProductAndSitsOnItsCollar) {
  const auto swirl = diffuser(kSwirl);
  ASSERT_NE(swirl->appComponent(), nullptr);
  EXPECT_EQ(swirl->kyGetLegendPropertyValue(LegendEntityType::Label, 1, {}, 0).second, u"Swirl 250");
  // The outlet of 0.25 is shown in millimetres.
  EXPECT_EQ(swirl->kyGetLegendPropertyValue(LegendEntityType::Label, 3, {}, 0).second, u"250 mm");
  const OdGeExtents3d body = swirl->kyGetBodyOCS().extents();
  // The body starts at z = 0 and rises to 0.25, so the entity's origin lies at the bottom of the
  // collar.
  EXPECT_NEAR(body.minPoint().z, 0.0, 1e-12) << "the collar";
  EXPECT_NEAR(body.maxPoint().z, 0.25, 1e-12);
  EXPECT_EQ(diffuser(kSwirl + 1)->kyGetLegendPropertyValue(LegendEntityType::Label, 3, {}, 0).second, u"-");
}

TEST_F(ProjectData, ADiffuserWhoseProductLeavesTheCatalogueLosesItsKey) {
  const auto swirl = diffuser(kSwirl);
  // A notification while the product is still there must leave the key alone; this is the
  // counterpart to the loss below.
  swirl->kyNotifyAppObjDocumentChanges();
  EXPECT_EQ(swirl->appComponentKey(), kSwirl);
  commit(false);
  swirl->kyNotifyAppObjDocumentChanges();
  // After the commit without a product the key finds nothing, and the notification resets it to
  // -1, the value for no component.
  EXPECT_EQ(swirl->appComponentKey(), -1);
  EXPECT_EQ(swirl->appComponent(), nullptr);
}

}  // namespace
