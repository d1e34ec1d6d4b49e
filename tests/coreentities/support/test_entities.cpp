/*
 * Registers the test classes and works out how far a chain is cut back at a point: a junction
 * answers for an end, an elbow for a point between. The module also makes the application objects
 * for their item types.
 */
#include "tests/coreentities/support/test_entities.h"

namespace support {

DRAWKIT_DEFINE_CLASS(TestChain);
DRAWKIT_DEFINE_CLASS(TestJunction);
DRAWKIT_DEFINE_CLASS(TestGuest);
DRAWKIT_DEFINE_CLASS(TestLeaf);
DRAWKIT_DEFINE_CLASS(TestStartNode);
DRAWKIT_DEFINE_CLASS(TestAdvancedNode);
DRAWKIT_DEFINE_CLASS(TestRoom);

double TestChain::computePipeChainPointJunctionOffset(std::size_t index, const OdGeTol& tol) const {
  if (index == 0 || index + 1 == nr_points()) {
    const auto junction = (index == 0 ? nodeIdOnStartPoint() : nodeIdOnEndPoint()).openAs<TestJunction>();
    // An end without a TestJunction is not cut back.
    return junction ? junction->computePipeChainJunctionOffsetFor(objectId(), tol) : 0.0;
  }
  // Here the index is at least 1 and below the last, so a segment lies on both sides: of four
  // points, point 2 joins segments 1 and 2.
  KyPipeChainElbow elbow;
  KyNetworkElementUtilities::computePipeChainSegmentsCurvatureRadius(
      segmentAt(index - 1), segmentAt(index), locationLine(), sectionShape(), sectionFirstDimension(),
      sectionSecondDimension(), getPointAt(index).absolutePlacement(), curvatureRatio, elbow, tol);
  return elbow.offset;
}

void TestJunction::subViewportDraw(OdGiViewportDraw* draw) const {
  KyNetElementDrawer::drawBody(draw, KyNetElementDrawer::computePipeChainJunctionDrawableBodyForViewportDraw(
                                         this, draw, KyThresholds::zero_CmTol));
}

void TestEntitiesModule::initApp() {
  // Parents are registered before their subclasses: the base module's classes first, and TestLeaf
  // before TestStartNode.
  KyZAMObjectsModule::initApp();
  TestChain::rxInit();
  TestJunction::rxInit();
  TestGuest::rxInit();
  TestLeaf::rxInit();
  TestStartNode::rxInit();
  TestAdvancedNode::rxInit();
  TestRoom::rxInit();
}

std::unique_ptr<KyBaseAppObj> TestEntitiesModule::kyCreateAppObj(std::uint16_t itemType) const {
  if (itemType == TestComponent::Record::KY_ITEMTYPE) return std::make_unique<TestComponent>();
  if (itemType == TestAppRoom::Record::KY_ITEMTYPE) return std::make_unique<TestAppRoom>();
  // Entities are not made here, so an item type such as 1, that of TestChain, gives null.
  return nullptr;
}

}  // namespace support
