/*
 * Sets up a drawing with its windows and scripted answers, and turns points of the model into
 * mouse input in the level view. `hover` and `click` act at once, while `moveTo` and `clickAt`
 * queue the same actions in `answers`, to be carried out when a running command asks for input. So
 * a test queues its input first and calls `run` last.
 */
#include "tests/cadhost/object_commands/object_command_fixture.h"

#include <base/text.h>
#include <cadhost/api/commands.h>
#include <cadhost/views/views_manager.h>
#include <drawkit/entities/lines.h>
#include <drawkit/graphics/view.h>

#include <cmath>

namespace support {

ObjectCommandTest::ObjectCommandTest() : drawing(app), windows(std::make_unique<host::Windows>(drawing)) {
  drawing.open(dir / "plan.drawing");
  windows->pumpMessages();
  answers = std::make_unique<host::Answers>(drawing);
  document().viewsManager().SetActiveView(levelView());
  z = levelView()->UcsPlane().origin().z;
  const double width = 40.0;
  // The height follows the window's proportions, so a pixel measures the same both ways: a window
  // of 800 by 600 would show 40 by 30.
  levelView()->gsView()->setView({0, 0, z + 10}, {0, 0, z}, OdGeVector3d::kYAxis, width,
                                 width * windows->height() / windows->width());
}

ObjectCommandTest::~ObjectCommandTest() {
  // The answers were made last, on top of the open drawing and its windows, and go first.
  answers.reset();
  windows.reset();
  for (const std::u16string& key : app.missingTexts()) ADD_FAILURE() << "No text for " << base::ToUtf8String(key);
}

void ObjectCommandTest::run(std::uint16_t commandType) const {
  EXPECT_TRUE(KyExecuteCommandObject(drawing, KyZAMModuleType::BaseLogic, commandType, 0));
}

namespace {

// Rounds to the nearest whole pixel, so a click can miss the exact point by up to half a pixel
// each way.
OdGsDCPoint pixelOf(const KyView& view, const OdGePoint3d& point) {
  const OdGePoint3d pixel = view.gsView()->worldToDeviceMatrix() * point;
  return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
}

}  // namespace

void ObjectCommandTest::hover(const OdGePoint3d& point) const {
  const OdGsDCPoint pixel = pixelOf(*levelView(), point);
  windows->mouseMove(levelView(), pixel.x, pixel.y);
}

void ObjectCommandTest::click(const OdGePoint3d& point) const {
  hover(point);
  const OdGsDCPoint pixel = pixelOf(*levelView(), point);
  windows->click(levelView(), pixel.x, pixel.y);
}

void ObjectCommandTest::clickAt(const OdGePoint3d& point) {
  // The point is copied, and its pixel is worked out only when the answer is due, with the view as
  // it is then.
  answers->then([this, point] { click(point); });
}

void ObjectCommandTest::moveTo(const OdGePoint3d& point) {
  answers->then([this, point] { hover(point); });
}

std::vector<std::u16string> ObjectCommandTest::messages() {
  std::vector<std::u16string> texts;
  for (const host::MessageBox& box : app.takeMessageBoxes()) texts.push_back(box.text);
  return texts;
}

OdDbObjectId ObjectCommandTest::addLine(const OdGePoint3d& start, const OdGePoint3d& end) const {
  const auto line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return OdDbBlockTableRecordPtr(database().getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
}

}  // namespace support
