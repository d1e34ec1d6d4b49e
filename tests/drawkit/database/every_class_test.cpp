// Saves a drawing with an entity of each registered class, so that a new class is covered without being named here.

#include <drawkit/database/dictionary.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/conics.h>
#include <drawkit/entities/dimensions.h>
#include <drawkit/entities/hatch.h>
#include <drawkit/entities/lines.h>
#include <drawkit/entities/mesh.h>
#include <drawkit/entities/mleader.h>
#include <drawkit/entities/mtext.h>
#include <drawkit/entities/polylines.h>
#include <drawkit/entities/raster_image.h>
#include <drawkit/entities/splines.h>
#include <drawkit/entities/table.h>
#include <drawkit/entities/text.h>
#include <drawkit/graphics/recording.h>

#include "tests/drawkit/database/file_bytes.h"
#include "tests/drawkit/database/fixture.h"

namespace {

// Builds a drawing whose model space holds one entity of each registered class that can be
// created, along with the definitions those entities refer to. The definitions must come first,
// because giveContent hands their ids to the entities.
class EveryClass : public DatabaseTest {
 protected:
  EveryClass() {
    const OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    leaderStyle_ = named->setAt(u"leader", OdDbMLeaderStyle::createObject());
    tableStyle_ = named->setAt(u"table", OdDbTableStyle::createObject());
    const auto image = OdDbRasterImageDef::createObject();
    image->setSize({4, 3});
    image_ = named->setAt(u"image", image);
    block_ = addRecord<OdDbBlockTableRecord>(db->getBlockTableId(), u"block");
    const auto circle = OdDbCircle::createObject();
    circle->setRadius(2);
    block_.openAs<OdDbBlockTableRecord>()->appendOdDbEntity(circle);

    for (const OdRxClass* rxClass : OdRxClass::all()) {
      OdDbEntityPtr entity;
      // A class that cannot be created throws; errorOf absorbs that and the entity stays null,
      // which the next line skips.
      if (rxClass->isDerivedFrom(OdDbEntity::desc())) errorOf([&] { entity = rxClass->create(); });
      if (!entity) continue;  // Abstract, or no entity.
      support::appendToModelSpace(*db, entity);
      giveContent(entity);
      // The skewed axis turns flat entities out of the XY plane, so that planes and positions
      // other than the defaults have to survive the file as well.
      entity->transformBy(OdGeMatrix3d::translation({1, 2, 3}) * OdGeMatrix3d::rotation(0.5, {1, 2, 3}));
    }
  }

  static OdDbObjectIdArray entitiesOf(OdDbDatabase& database) {
    return database.getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids();
  }

  // Sums up an entity in values that can be compared across two databases: class, handle, its own
  // extents, and the bounds and number of primitives it draws.
  static auto lookOf(OdDbObjectId id) {
    const OdDbEntityPtr entity = id.safeOpenObject();
    OdGeExtents3d extents;
    entity->getGeomExtents(extents);
    const OdGiRecording drawn = odgiRecord(*entity);
    return std::tuple(entity->isA(), std::uint64_t{id.getHandle()}, extents, drawn.bounds, drawn.primitives.size());
  }

 private:
  // The casts are independent, not a chain of alternatives, so an entity receives the content of
  // every listed class it derives from. A class that matches none keeps the state it was created
  // with and is still saved.
  void giveContent(OdDbEntity* entity) const {
    const OdArray<OdGePoint3d> points{{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {4, 4, 0}};
    // The vertices set different numbers of fields, so both explicit and default values get
    // written.
    const OdArray<OdDbPolylineVertex> vertices{{{0, 0}, 0.5}, {{4, 0}}, {{4, 3}, 0, 0.1, 0.2}};
    if (const auto line = OdDbLine::cast(entity)) line->setEndPoint(points[1]);
    if (const auto circle = OdDbCircle::cast(entity)) circle->setRadius(3);
    if (const auto arc = OdDbArc::cast(entity)) arc->setRadius(3);
    if (const auto polyline = OdDbPolyline::cast(entity)) polyline->setVertices(vertices);
    if (const auto polyline = OdDb3dPolyline::cast(entity)) polyline->setPoints(points);
    if (const auto spline = OdDbSpline::cast(entity)) spline->setFitPoints(points);
    // The first character lies outside ASCII, which puts the text encoding to the test.
    if (const auto text = OdDbText::cast(entity)) text->setTextString(u"Ø 200");
    if (const auto text = OdDbMText::cast(entity)) text->setContents(u"a\\Pb");
    if (const auto reference = OdDbBlockReference::cast(entity)) reference->setBlockTableRecord(block_);
    if (const auto dimension = OdDbAlignedDimension::cast(entity)) dimension->setXLine2Point(points[3]);
    if (const auto mesh = OdDbPolyFaceMesh::cast(entity)) {
      OdGiShell shell;
      shell.vertices = points;
      // Each face is a corner count followed by indices into vertices: triangles 0, 1, 2 and 0, 2,
      // 3, which share the edge from 0 to 2.
      shell.faceList = {3, 0, 1, 2, 3, 0, 2, 3};
      mesh->setShell(shell);
    }
    if (const auto hatch = OdDbHatch::cast(entity)) {
      hatch->appendLoop(vertices);
      hatch->setPattern(u"lines", {{0.5, {0, 0}, {0, 1}, {1, -0.5}}});
    }
    if (const auto leader = OdDbMLeader::cast(entity)) {
      leader->setMLeaderStyle(leaderStyle_);
      leader->setBlockContentId(block_);
    }
    if (const auto table = OdDbTable::cast(entity)) {
      table->setTableStyle(tableStyle_);
      table->setRows({{OdDb::kDataRow, {u"a", u"b"}}});
    }
    if (const auto image = OdDbRasterImage::cast(entity)) {
      // The image definition comes before the boundary, which covers the whole image and thus
      // depends on the 4 by 3 size set there.
      image->setImageDefId(image_);
      image->setClipBoundaryToWholeImage();
    }
  }

  OdDbObjectId block_, leaderStyle_, tableStyle_, image_;
};

using SlowEveryClass = EveryClass;

TEST_F(EveryClass, ComesBackEqual) {
  const std::string bytes = bytesOf(*db);
  const OdDbDatabasePtr read = readBytes(kit, bytes);
  // Saving what was read must give the same bytes, so the writer's output may not depend on
  // anything that changes between runs of it. Comparing inside EXPECT_TRUE keeps the bytes out of
  // a failure message.
  EXPECT_TRUE(bytesOf(*read) == bytes);

  const OdDbObjectIdArray before = entitiesOf(*db), after = entitiesOf(*read);
  // Guards against a registry that is nearly empty, with which the comparisons would pass without
  // testing much. The size check below it must be fatal, since the loop indexes both arrays.
  ASSERT_GE(before.size(), 20U);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(lookOf(after[i]) == lookOf(before[i])) << before[i].openObject()->isA()->name().toUtf8();
  }
}

TEST_F(SlowEveryClass, IsRefusedWhenCutShortFlippedOrLengthened) {
  const std::string whole = bytesOf(*db);
  const auto isRefused = [&](const std::string& bytes) {
    OdDbDatabasePtr read;
    const OdResult error = errorOf([&] { read = readBytes(kit, bytes); });
    // Either outcome counts as a refusal: an error, or no drawing.
    return error != OdResult::kOk || read.isNull();
  };
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string flipped = whole;
    // Flips one bit per byte and moves through the bit positions: byte 10 has bit 2 flipped, as 10
    // % 8 = 2. The second check cuts the file to its first at bytes, starting with an empty one.
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << at % 8));
    ASSERT_TRUE(isRefused(flipped)) << at;
    ASSERT_TRUE(isRefused(whole.substr(0, at))) << at;
  }
  // Appends a real zero byte, which std::string counts, so data after the end must be noticed even
  // if it is a single zero.
  EXPECT_TRUE(isRefused(whole + '\0'));
  EXPECT_TRUE(isRefused(whole + whole));
}

// A wild number may land in a coordinate and pass. What is accepted must then draw and save without a crash.
TEST_F(SlowEveryClass, WildNumbersUnderARightChecksumGiveAnErrorOrAUsableDrawing) {
  const std::string whole = bytesOf(*db);
  const std::array<std::uint32_t, 5> wild{0xFFFF'FFFF, 0x7FFF'FFF0, 0x8000'0000, 0x4270'0000, 9};
  int refused = 0;
  // The numbers overlap, as the position advances by one byte, and the five values take turns:
  // position 7 gets wild[2].
  for (std::size_t at = 0; at + 8 <= whole.size(); ++at) {
    std::string bytes = whole;
    putNumber(bytes, at, wild[at % wild.size()]);
    // Without this the reader could refuse the file for its checksum alone, and the wild number
    // would never reach the code that interprets it.
    mendChecksum(bytes);
    OdDbDatabasePtr read;
    errorOf([&] { read = readBytes(kit, bytes); });
    if (!read) {
      ++refused;
      continue;
    }
    // Drawing may end in an error, so the result is ignored. Saving and reading again, below, must
    // succeed.
    errorOf([&] { odgiRecord(*read->getModelSpaceId().openObject()); });
    ASSERT_EQ(errorOf([&] { readBytes(kit, bytesOf(*read)); }), OdResult::kOk) << at;
  }
  // Shows that some wild numbers are caught by checks other than the checksum.
  EXPECT_GT(refused, 0);
}

}  // namespace
