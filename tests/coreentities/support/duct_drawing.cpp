/*
 * Sets up a drawing in which tests can place ducts and rooms. Construction registers the test
 * classes, stacks two levels and stores the project data. Chains refer to that data by component
 * key, so the keys written in setProjectData() and those set in makeChain() have to agree.
 */
#include "tests/coreentities/support/duct_drawing.h"

#include <coreentities/app_objects/document.h>
#include <coreentities/helpers/geometric_utilities.h>

namespace support {
namespace {

TestComponent::Record componentRecord(std::int64_t key, const KyPipeSection& section) {
  TestComponent::Record record;
  record.block<KyBaseAppObjData>().key = key;
  KyBasePipeAppObjData& pipe = record.block<KyBasePipeAppObjData>();
  pipe.sectionShape = section.shape;
  pipe.firstDimension = section.first;
  pipe.secondDimension = section.second;
  return record;
}

}  // namespace

DuctDrawing::DuctDrawing() {
  // The base class has already made the database; the test classes must be registered before
  // makeChain() or addRoom() creates objects of them.
  module.initApp();
  const OdDbObjectIdArray levels = addLevels({3.0, 3.0});
  ground = levels[0];
  upper = levels[1];
  setProjectData();
}

DuctDrawing::~DuctDrawing() {
  // The database belongs to the base class and would otherwise be released only after this body,
  // and so after uninitApp().
  db.reset();
  module.uninitApp();
}

void DuctDrawing::setProjectData(double diameter) {
  TestComponent::Record round = componentRecord(kRoundComponent, roundSection(diameter));
  TestComponent::Record rectangular = componentRecord(kRectangularComponent, rectangularSection(0.6, 0.3));
  // The records are locals joined by plain pointers, so the list is valid only until this function
  // returns.
  round.next = &rectangular;
  TestAppRoom::Record office;
  office.block<KyBaseAppObjData>().key = kOffice;
  base::copyText(office.block<KyBaseAppObjData>().name, u"Office");

  KyBaseAppObjDocumentDataList project;
  project.data.pipeComponents = &round;
  project.data.rooms = &office;
  EXPECT_TRUE(db->kyCreateAppObjDocument(KyZAMModuleType::BaseObjects)->kySetItemData(&project));
}

OdSmartPtr<TestChain> DuctDrawing::makeChain(const KyPipeSection& section, const std::vector<OdGePoint3d>& points,
                                             PipeLocationLine line) {
  const auto chain = make<TestChain>();
  chain->setAppComponentKey(section.isRectangular() ? kRectangularComponent : kRoundComponent);
  chain->SetUserForcedDimensions(true, section.first, section.second);
  chain->setLocationLine(line);
  // Needs at least two points. Each point first gets the direction of the first segment: for
  // (0,0,0), (2,0,0), (2,3,0) that is (2,0,0) throughout, even where the chain turns along y. The
  // consistency pass below then carries the frames on, so it has to follow the last appendPoint().
  const OdGeVector3d direction = points[1] - points[0];
  for (const OdGePoint3d& point : points) {
    chain->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(db, {point, direction, direction.perpVector()}));
  }
  KyNetworkElementUtilities::CheckPipeChainPointConsistence(chain, KyThresholds::zero_MicronTol);
  return chain;
}

OdDbObjectId DuctDrawing::addRoom(const FacetModeler::Profile2D& footprint, const OdDbObjectId& levelId) {
  // The room is located at a point within its footprint, outside any holes, at height 0 above its
  // level.
  OdGePoint2d marker;
  EXPECT_TRUE(KyGeometricUtilities::GetPointInsideClosedHoledProfile(footprint, marker));
  const auto room = make<TestRoom>();
  room->setOwnedLevelId(levelId);
  room->setRelativeLocation({marker, 0.0});
  room->setFootprint(footprint);
  room->setRelativeProfile(FacetModeler::Body::extrusion(footprint, OdGeVector3d::kZAxis * room->netHeight()));
  return append(room);
}

}  // namespace support
