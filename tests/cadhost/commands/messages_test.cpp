// The texts and error boxes that commands show, asked of the host.

#include <cadhost/commands/messages.h>

#include "tests/support/drawing_test.h"

namespace {

using support::DrawingTest;

TEST_F(DrawingTest, ACommandErrorIsShownAsItStandsUnderTheCommandCaption) {
  // A percent sign is no conversion: the text is the user's, never a format.
  cadhost::showCommandError(u"100% of %s is taken");
  const std::vector<host::MessageBox> boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"100% of %s is taken");
  EXPECT_EQ(boxes[0].caption, app.text(u"strCommandExecute_Caption"));
  EXPECT_FALSE(boxes[0].caption.empty());
  EXPECT_EQ(boxes[0].buttons, MessageBoxButtons::Ok);
  EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Error);
}

TEST_F(DrawingTest, LocalizedAsksTheHostForTheKeysText) {
  for (const char16_t* key : {u"strCommandExecute_Caption", u"strCmdZoom_GetFirstPnt"}) {
    EXPECT_EQ(std::u16string(cadhost::localized(key).c_str()), app.text(key));
    EXPECT_FALSE(app.text(key).empty());
  }
}

}  // namespace
