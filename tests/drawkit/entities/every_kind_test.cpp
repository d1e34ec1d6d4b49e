/*
 * Runs the same promises over a database filled with sample entities: saving, cloning, undo,
 * transforming, flattening, drawing, exploding and painting. The fixture builds the database and
 * its sample ids, and forEach opens the entities one by one and names the class in any failure.
 * Two views of an entity serve as evidence: bytesOf gives its stored fields, and Trace gives what
 * it sketches. Checks that change an entity work on clones, except the undo test, which needs the
 * stored object itself.
 */
#include <drawkit/database/filer.h>
#include <drawkit/graphics/recording.h>
#include <gtest/gtest.h>

#include "tests/drawkit/entities/trace.h"
#include "tests/drawkit/support/sample_entities.h"
#include "tests/support/geometry.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes the object's fields to a filer in memory, so equal strings mean equal stored state,
// including fields that no drawing shows.
std::string bytesOf(const OdDbObject& object) {
  OdDbDwgFiler filer;
  object.dwgOutFields(&filer);
  return filer.data().bytes;
}

class EveryKind : public testing::Test {
 protected:
  // The check runs as a function of its own, so a return or a failed ASSERT in it ends the work on
  // one entity and the loop goes on with the next.
  template <class Check>
  void forEach(Check check) {
    for (const OdDbObjectId id : ids) {
      const OdDbSketchedEntityPtr entity = id.openObject();
      SCOPED_TRACE(OdString(entity->isA()->name()).toUtf8());
      check(*entity);
    }
  }

  /// These keep their text readable, or stay upright, instead of following a turn.
  static bool laysItselfOut(const OdDbEntity& entity) {
    // A dimension that has a block is not counted here, so it must follow transforms like other
    // entities.
    const auto dimension = OdDbDimension::cast(&entity);
    return (dimension && !dimension->dimBlockId()) || OdDbMLeader::cast(&entity) || OdDbTable::cast(&entity);
  }

  // The members are built in this order and each needs the one before: the kit makes the database,
  // and the samples are appended to it.
  support::Kit kit;
  OdDbDatabasePtr db = kit.createDatabase();
  OdDbObjectIdArray ids = support::SampleEntities(*db).append();
};

TEST_F(EveryKind, SavesReloadsAndClonesEqual) {
  const support::TempDir folder;
  support::saveDrawing(*db, folder.wide("all.dwg"));
  const OdDbDatabasePtr read = kit.readFile(folder.wide("all.dwg"));

  forEach([&](const OdDbSketchedEntity& entity) {
    // Object ids belong to one database, so the counterpart in the file read back is found by its
    // handle, which the saved drawing keeps.
    const OdDbSketchedEntityPtr reloaded = read->getOdDbObjectId(entity.getDbHandle()).safeOpenObject();
    for (const OdDbSketchedEntityPtr& copy : {reloaded, OdDbSketchedEntityPtr(entity.clone())}) {
      EXPECT_EQ(copy->isA(), entity.isA());
      EXPECT_TRUE(Trace(*copy) == Trace(entity));
      EXPECT_EQ(bytesOf(*copy), bytesOf(entity));
    }
  });
}

TEST_F(EveryKind, IsRestoredByUndoAndRedo) {
  for (const OdDbObjectId id : ids) {
    // Opens the object anew on each call, so it reads what the database holds at that moment.
    const auto state = [&] { return bytesOf(*id.openObject()); };
    const std::string before = state();
    // Marks where undo goes back to. Without a record for each entity, one undo could reach past
    // this single change.
    db->startUndoRecord();
    id.openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::rotation(1, {1, 2, 3}, {4, 5, 6}));
    const std::string after = state();
    // If the transform changed nothing, the checks of undo and redo below would pass without
    // proving anything.
    EXPECT_NE(after, before);
    db->undo();
    EXPECT_EQ(state(), before);
    db->redo();
    EXPECT_EQ(state(), after);
  }
}

TEST_F(EveryKind, FollowsATransformOrRefusesItUnchanged) {
  // Halves first, then turns, so angles and proportions are kept. The mirror flips handedness, and
  // the stretch halves y alone, which may turn a circle into an ellipse.
  const OdGeMatrix3d similar = OdGeMatrix3d::rotation(2, {1, 2, 3}, {4, 5, 6}) * OdGeMatrix3d::scaling(0.5);
  const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane({1, 0, 0}, {1, 1, 0}));
  const OdGeMatrix3d stretch = OdGeMatrix3d::scaling({1, 0.5, 1});

  forEach([&](const OdDbSketchedEntity& entity) {
    if (laysItselfOut(entity)) return;
    for (const OdGeMatrix3d& matrix : {similar, mirror, stretch}) {
      const OdDbSketchedEntityPtr copy = entity.clone();
      if (copy->transformBy(matrix) != OdResult::kOk) {
        // Only the uneven stretch may be refused, and a refusal must leave the stored fields as
        // they were.
        EXPECT_EQ(matrix, stretch);
        EXPECT_EQ(bytesOf(*copy), bytesOf(entity));
        continue;
      }
      // Aligned text stays square to its alignment point, even when it is sheared.
      if (matrix == stretch && OdDbText::cast(&entity)) continue;
      // Sketching and then moving the points must match moving the entity and then sketching it.
      Trace expected(entity);
      expected.transformBy(matrix);
      const Trace actual(*copy);
      // Both directions are measured, because one alone would miss a part that only the other
      // trace has. The tolerance leaves room for curves that are sampled at different points.
      EXPECT_LT(std::max(actual.strayFrom(expected), expected.strayFrom(actual)), 2e-3);
    }
  });
}

TEST_F(EveryKind, CanBeFlattened) {
  forEach([&](const OdDbSketchedEntity& entity) {
    const OdDbEntityPtr copy = entity.clone();
    // Lifted to z = 7 first, so that a z of 0 afterwards can come only from the flattening.
    copy->transformBy(OdGeMatrix3d::translation({0, 0, 7}));
    ASSERT_EQ(copy->transformBy(OdGeMatrix3d::scaling({1, 1, 0})), OdResult::kOk);
    OdGeExtents3d before;
    OdGeExtents3d after;
    entity.getGeomExtents(before);
    copy->getGeomExtents(after);
    EXPECT_TRUE(isNear(after.minPoint(), {before.minPoint().convert2d(), 0}));
    EXPECT_TRUE(isNear(after.maxPoint(), {before.maxPoint().convert2d(), 0}));
  });
}

TEST_F(EveryKind, DrawsWithinItsExtents) {
  forEach([&](const OdDbSketchedEntity& entity) {
    OdGeExtents3d extents;
    ASSERT_EQ(entity.getGeomExtents(extents), OdResult::kOk);
    const OdGiRecording drawn = odgiRecord(entity);
    ASSERT_FALSE(drawn.primitives.empty());
    for (const auto& primitive : drawn.primitives) {
      // The bounds of a clipped primitive may reach past the part that shows, so they say nothing
      // about the extents.
      if (primitive.clip) continue;
      EXPECT_TRUE(extents.contains(primitive.bounds, OdGeTol(1e-6)));
    }
  });
}

TEST_F(EveryKind, ExplodesIntoPartsThatLookTheSame) {
  forEach([&](const OdDbSketchedEntity& entity) {
    Trace parts;
    // All parts sketch into one trace, so their chains and words add up in the order in which they
    // come out of explode.
    for (const OdDbSketchedEntityPtr part : entity.explode()) part->sketch(parts);
    const Trace whole(entity);
    EXPECT_EQ(parts.words(), whole.words());
    EXPECT_LT(std::max(parts.strayFrom(whole), whole.strayFrom(parts)), 2e-3);
  });
}

TEST_F(EveryKind, IsPaintedWithItsHolesAndClips) {
  const support::Screen screen(*db);
  screen.showPlan({17, -10, 0}, 48);
  screen.savePicture("every_entity");

  // Reads the colour at an offset from the lower left corner of the first entity of a kind. The
  // samples must hold one of that kind.
  const auto colorWithin = [&](const OdRxClass* kind, double x, double y) {
    const auto found = std::ranges::find_if(ids, [&](OdDbObjectId id) { return id.openObject()->isKindOf(kind); });
    OdGeExtents3d extents;
    found->openObject()->getGeomExtents(extents);
    return screen.colorAt(extents.minPoint() + OdGeVector3d(x, y, 0));
  };
  EXPECT_EQ(colorWithin(OdDbHatch::desc(), 0.5, 0.5), odRgb(0, 255, 0));
  // Two units into the hatch lies its hole, where the background shows.
  EXPECT_EQ(colorWithin(OdDbHatch::desc(), 2, 2), odRgb(0, 0, 0));
  EXPECT_EQ(colorWithin(OdDbRasterImage::desc(), 0.5, 2.5), odRgb(255, 0, 0));
  // Half a unit below the image's extents, so nothing of it may be painted there.
  EXPECT_EQ(colorWithin(OdDbRasterImage::desc(), 0.5, -0.5), odRgb(0, 0, 0));
  EXPECT_EQ(colorWithin(OdDbPolyFaceMesh::desc(), 2, 2), odRgb(0, 0, 0)) << "a wireframe shows no faces";

  screen.showShaded({1, -1.6, 1.2});
  screen.savePicture("every_entity_shaded");
  const OdRgb ball = colorWithin(OdDbPolyFaceMesh::desc(), 2, 2);
  // Shading changes how bright a colour is, so the channels are compared with each other and not
  // with a fixed value.
  EXPECT_GT(odRed(ball), odBlue(ball) + 50) << "a shaded ball is filled in its own colour";
}

TEST_F(EveryKind, IsHarmlessWhenFresh) {
  forEach([&](const OdDbSketchedEntity& entity) {
    const OdDbSketchedEntityPtr fresh = entity.isA()->create();
    OdGeExtents3d extents;
    const OdResult result = fresh->getGeomExtents(extents);
    // An entity without content may have no extents, but the result code and the box must tell the
    // same story.
    EXPECT_EQ(result == OdResult::kOk, extents.isValidExtents());
    EXPECT_EQ(fresh->transformBy(OdGeMatrix3d::translation({1, 2, 3})), OdResult::kOk);
    // The results of these two calls do not matter; the test asks only that an empty entity gets
    // through them.
    odgiRecord(*fresh);
    fresh->explode();
  });
}

}  // namespace
