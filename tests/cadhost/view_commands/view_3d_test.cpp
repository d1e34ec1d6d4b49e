/*
 * Checks the command that makes and clones viewports of 3D views. Creation is called directly and
 * its result read back from the extension object of the new record; cloning runs as a command on
 * scripted answers, a keyword and then a viewport handle.
 */
#include <cadhost/views/view_commands.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/viewport_table.h>

#include <string>

#include "tests/cadhost/view_commands/view_command_test.h"

namespace {

using Context = support::ScriptedContext;
using View3D = support::ViewCommandTest;

// Gives null when the id does not open as a viewport record, so callers assert before they read
// from it.
KyBaseViewportExtDicObjectPtr extensionOf(const OdDbObjectId& viewportId) {
  const auto record = viewportId.openAs<OdDbViewportTableRecord>();
  return record ? KyBaseViewportExtDicObject::kyGetExtDicObject(record.get()) : nullptr;
}

TEST_F(View3D, MakesAViewportOfA3DView) {
  const OdDbObjectId id = KyBase3DViewCommand::create3DViewport(&document(), u"Riser");
  ASSERT_FALSE(id.isNull());
  const auto extension = extensionOf(id);
  ASSERT_TRUE(extension);
  EXPECT_EQ(extension->viewName(), u"Riser");
  EXPECT_EQ(extension->viewType(), ViewType::View3D);
  EXPECT_TRUE(KyBase3DViewCommand::create3DViewport(nullptr, u"Riser").isNull());
}

TEST_F(View3D, ALongNameIsCut) {
  // Of 300 characters the first 255 are kept, and the viewport is still made.
  const OdString name(std::u16string(300, u'a'));
  const OdDbObjectId id = KyBase3DViewCommand::create3DViewport(&document(), name);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(extensionOf(id)->viewName(), OdString(std::u16string(255, u'a')));
}

TEST_F(View3D, CloningAViewportThatNoViewShowsDoesNothing) {
  const std::size_t before = drawing.viewports().size();
  // The handle is typed as a number, so it passes through a double on its way to the request.
  context.answer(Context::Keyword{1})
      .answer(
          Context::Number{static_cast<double>(static_cast<std::uint64_t>(database()->activeViewportId().getHandle()))});
  KyBase3DViewCommand().execute(&context);
  context.answer(Context::Keyword{1}).answer(Context::Number{999999});
  KyBase3DViewCommand().execute(&context);
  EXPECT_EQ(drawing.viewports().size(), before);
  // Two runs, two texts.
  ASSERT_EQ(context.output.size(), 2u);
  EXPECT_TRUE(context.output[1].isEmpty());
}

}  // namespace
