#pragma once

#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <coreentities/common/enumerations.h>
#include <drawkit/graphics/color.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/shown_drawing_test.h"

namespace support {

// A drawing shown in its windows, with the HVACR logic running, whose commands a test runs through
// KyExecuteCommandObject as a host does.
class HvacrCommandTest : public ShownDrawingTest {
 protected:
  HvacrCommandTest() { elevation = levelView()->UcsPlane().origin().z; }

  KyHVACRSysLogicDocument& logic() const { return *ductnetModule::Instance()->kyLogicDocumentForDb(&document()); }
  KyHVACRSysNetworkManager& network() const { return logic().networkManager(); }

  /// Runs an HVACR command type on an object (null for none), and tells whether the core ran it.
  bool run(std::uint16_t commandType, const OdDbObjectId& objectId = {});
  /// Draws one duct through the typed points (x,y in the level's plane) and gives its id.
  OdDbObjectId drawDuct(const std::vector<std::u16string>& points);

  /// What the network and HVACR invariants find, with a picture of the networks; empty for a sound drawing.
  std::string faults() const;

  /// The ids of the entities of a class in model space, in the order they were appended.
  template <class Entity>
  std::vector<OdDbObjectId> idsOf() const;

  /// A point of the level's working plane.
  OdGePoint3d onLevel(double x, double y) const { return {x, y, elevation}; }

  // The mouse in the level view, at a point of its working plane.

  /// Looks down on the point of the level, with `width` units across the view.
  void showPlan(double x, double y, double width) const { lookDownOn(onLevel(x, y), width); }
  void moveTo(double x, double y) const { moveMouseTo(*windows, levelView(), onLevel(x, y)); }
  void clickAt(double x, double y) const { support::clickAt(*windows, levelView(), onLevel(x, y)); }
  /// Answers the next request with the mouse as a person does: it comes from aside, stops there and clicks.
  void clickNext(double x, double y);
  /// What the level view shows besides the drawing.
  std::size_t previewsShown() const;
  /// What the level view shows, as pixels: every second one of every second row.
  std::vector<OdRgb> screen() const;
  /// Paints the level view and leaves the picture for a person to look at.
  void savePicture(const char* name) const;

  double elevation = 0.0;  ///< Of the level's working plane.

 private:
  std::vector<OdDbObjectId> modelSpaceIds() const;
};

// What the host writes into the records that the commands hand over, from then on.

/// The network type of every element that the commands make.
void giveNetworkType(host::Answers& answers, NetworkType type);
/// The outlet of every fan that the commands make.
void giveFanOutlet(host::Answers& answers, double firstDimension, double secondDimension);

template <class Entity>
std::vector<OdDbObjectId> HvacrCommandTest::idsOf() const {
  std::vector<OdDbObjectId> ids;
  for (const OdDbObjectId& id : modelSpaceIds()) {
    if (id.openAs<Entity>()) ids.push_back(id);
  }
  return ids;
}

}  // namespace support
