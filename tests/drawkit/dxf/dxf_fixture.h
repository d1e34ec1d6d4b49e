#pragma once

#include <drawkit/database/block_table.h>
#include <drawkit/geometry/extents.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/drawing.h"
#include "tests/support/temp_dir.h"

/// The box around the shapes on each layer of model space, by the layer's name. Texts do not count.
using LayerBoxes = std::map<std::string, OdGeExtents3d>;

LayerBoxes layerBoxes(const OdDbDatabase& drawing);
void expectSameBoxes(const LayerBoxes& actual, const LayerBoxes& expected, double tolerance);

/// The entities of one class in model space.
template <class Entity>
std::vector<OdSmartPtr<Entity>> all(const OdDbDatabase& drawing) {
  std::vector<OdSmartPtr<Entity>> entities;
  for (const OdDbObjectId id : drawing.getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids()) {
    if (auto entity = id.openAs<Entity>()) entities.push_back(entity);
  }
  return entities;
}

/// Runs the kit, and moves drawings through one file.
class DxfTest : public testing::Test {
 protected:
  /// The file's name does not say what it holds.
  std::filesystem::path file() const { return folder_ / "plan.bkgr"; }
  OdDbDatabasePtr read();
  OdDbDatabasePtr read(std::string_view bytes);
  /// Gives the file's bytes.
  std::string write(OdDbDatabase& drawing);

  /// Every kind of entity, each shape on a layer of its own.
  OdDbDatabasePtr sampleDrawing();

  support::Kit kit;

 private:
  support::TempDir folder_;
};
