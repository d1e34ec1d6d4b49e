/*
 * Sets up a drawing with windows and scripted answers, and gives the tests short ways to add,
 * select and read entities and to work the mouse. Additions go through an edit of the drawing,
 * while selections go through the editor. Mouse positions are given as world points and turned
 * into pixels of the level view, so they depend on the camera that the constructor sets.
 */
#include "tests/cadhost/utilities/utilities_fixture.h"

#include <base/text.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/entities/lines.h>

#include <cmath>

namespace support {

UtilitiesTest::UtilitiesTest() : drawing(app), windows(std::make_unique<host::Windows>(drawing)) {
  drawing.open(dir / "plan.drawing");
  windows->pumpMessages();
  answers = std::make_unique<host::Answers>(drawing);
  const double z = levelElevation();
  // Looks straight down from 10 above the level with Y upwards. A hundredth of the window's size
  // as field makes 100 pixels a unit.
  levelView()->gsView()->setView({0, 0, z + 10}, {0, 0, z}, OdGeVector3d::kYAxis, windows->width() / 100.0,
                                 windows->height() / 100.0);
  drawing.takeNotices();
}

UtilitiesTest::~UtilitiesTest() {
  // Both go before the missing texts are read, so that texts asked for while they close are
  // counted too.
  answers.reset();
  windows.reset();
  for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
}

OdDbObjectId UtilitiesTest::append(OdDbEntity* entity) {
  OdDbObjectId id;
  drawing.edit([&] {
    id = database().getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(entity);
  });
  return id;
}

OdDbObjectId UtilitiesTest::addLine(const OdGePoint3d& from, const OdGePoint3d& to) {
  const auto line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return append(line);
}

OdGePoint3d UtilitiesTest::startOf(const OdDbObjectId& line) const { return line.openAs<OdDbLine>()->startPoint(); }

OdDbObjectIdArray UtilitiesTest::entities() const {
  OdDbObjectIdArray ids;
  const auto modelSpace = database().getModelSpaceId().openAs<OdDbBlockTableRecord>();
  for (const OdDbObjectId& id : modelSpace->ids()) {
    // Undone additions can stay in the table as erased records, which must not count as entities.
    if (!id.isErased()) ids.append(id);
  }
  return ids;
}

void UtilitiesTest::select(const OdDbObjectIdArray& ids) const {
  // Cleared first, so that the result is exactly `ids`, and an empty array leaves nothing
  // selected.
  editor().ClearSelection(false);
  editor().SelectEntities(ids);
}

OdDbObjectIdArray UtilitiesTest::selected() const {
  const OdDbSelectionSetPtr selection = document().CommandController().GetWorkingSelectionSet();
  return selection ? selection->objectIdArray() : OdDbObjectIdArray();
}

OdGsDCPoint UtilitiesTest::pixelOf(const OdGePoint3d& point) const {
  const OdGePoint3d pixel = levelView()->gsView()->worldToDeviceMatrix() * point;
  // Rounding can shift a point by up to half a pixel, 0.005 units, on each axis.
  return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
}

void UtilitiesTest::clickAt(const OdGePoint3d& point) const {
  const OdGsDCPoint pixel = pixelOf(point);
  windows->click(levelView(), pixel.x, pixel.y);
}

void UtilitiesTest::moveTo(const OdGePoint3d& point) const {
  const OdGsDCPoint pixel = pixelOf(point);
  windows->mouseMove(levelView(), pixel.x, pixel.y);
}

}  // namespace support
