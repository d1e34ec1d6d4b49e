#pragma once

#include <cadhost/api/documents.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/view.h>
#include <coreentities/database/database.h>
#include <drawkit/database/block_table.h>
#include <drawkit/graphics/view.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/answers.h"
#include "host/windows.h"
#include "tests/support/temp_dir.h"

namespace support {

// A new drawing in windows, whose level view shows 8 by 5 m around the origin at a centimetre a pixel, with a command
// line that answers from a list. The HVACR logic runs, as in the product.
class UtilitiesTest : public testing::Test {
 protected:
  UtilitiesTest();
  ~UtilitiesTest() override;

  KyDocument& document() const { return *static_cast<KyDocument*>(drawing); }
  KyDbDatabase& database() const { return *document().Database(); }
  KyEditorObject& editor() const { return document().CommandController().editorObject(); }
  KyView* levelView() const { return windows->view(ViewType::Level); }
  double levelElevation() const { return levelView()->UcsPlane().origin().z; }

  /// In an edit of its own.
  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to);
  OdDbObjectId append(OdDbEntity* entity);
  OdGePoint3d startOf(const OdDbObjectId& line) const;
  /// The entities of model space, in order.
  OdDbObjectIdArray entities() const;
  void select(const OdDbObjectIdArray& ids) const;
  OdDbObjectIdArray selected() const;

  /// The pixel of the level view that shows the point.
  OdGsDCPoint pixelOf(const OdGePoint3d& point) const;
  void clickAt(const OdGePoint3d& point) const;
  void moveTo(const OdGePoint3d& point) const;

  TempDir dir;
  host::Application app;
  host::Drawing drawing;
  std::unique_ptr<host::Windows> windows;
  std::unique_ptr<host::Answers> answers;
};

}  // namespace support
