/*
 * Previews legend styles in a small drawing of their own and inspects what was drawn, then saves,
 * reopens and shows that drawing. The fixture creates and opens one document before a test and
 * destroys it afterwards. A style is turned into a record, handed to the preview call and drawn
 * into model space, where the tests find the result by entity class. Creating, opening and saving
 * share the fixture's error buffer, so its text belongs to the latest failure. A document that a
 * test creates itself must also be destroyed there.
 */
#include <cadhost/api/legends.h>
#include <cadhost/views/legend_preview.h>
#include <coreentities/legends/legend_resources.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/entities/block_reference.h>
#include <drawkit/entities/text.h>

#include <filesystem>
#include <fstream>

#include <coreentities/database/database.h>

#include "tests/cadhost/legends/legend_fixture.h"
#include "tests/support/geometry.h"

namespace support {
namespace {

using testing::ElementsAre;

class LegendPreviews : public LegendTest {
 protected:
  // The document has to be opened here because db() dereferences its database, which is null as
  // long as no open has succeeded.
  LegendPreviews() : preview(KyCreateSimpleDocument(error)) { EXPECT_TRUE(KyOpenSimpleDocument(preview, u"", error)); }
  // May receive null: the test of the views destroys the document itself and clears the pointer.
  ~LegendPreviews() override { KyDestroySimpleDocument(preview); }

  OdDbDatabase& db() const { return *preview->Database(); }
  template <class Entity>
  std::vector<OdSmartPtr<Entity>> previewed() const {
    std::vector<OdSmartPtr<Entity>> found;
    const OdDbBlockTableRecordPtr modelSpace = db().getModelSpaceId().safeOpenObject();
    for (auto it = modelSpace->newIterator(); !it.done(); it.step()) {
      // The cast gives null for an entity of another class, so those are passed over while derived
      // classes are kept.
      if (auto entity = Entity::cast(it.open())) found.push_back(entity);
    }
    return found;
  }
  bool previewLabel(const WantedLabelStyle& wanted) {
    return KySimpleDocumentPreviewLabelLegend(preview, labelStyleRecord(wanted).get());
  }
  bool previewTable(const WantedTableStyle& wanted) {
    return KySimpleDocumentPreviewTableLegend(preview, tableStyleRecord(wanted).get());
  }

  // Must stay declared before preview: members are initialised in this order, and the call that
  // initialises preview already writes to this buffer.
  char16_t error[512] = {};
  KySimpleDocument* preview;
};

TEST_F(LegendPreviews, ALabelPreviewReusesItsLabelAndScaleBar) {
  ASSERT_TRUE(previewLabel({}));
  WantedLabelStyle bigger;
  bigger.showNames = true;
  bigger.textHeight = 0.5;
  // The second preview differs in names and text height, so the checks below can tell an updated
  // label from one left over from the first call.
  ASSERT_TRUE(previewLabel(bigger));

  const auto labels = previewed<KyBaseLabelLegendEntity>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->kyLegendLabelValue(), u"P1 : sample 7.1\nP3 : sample 7.3");
  EXPECT_TRUE(isNear(labels[0]->getBlockPosition(), OdGePoint3d(1.5, 1.5, 0)));
  // Counted after two previews: a second call that added its own references would raise this
  // number.
  ASSERT_EQ(previewed<OdDbBlockReference>().size(), 2u);

  const OdDbObjectId scaleBlock = db().getBlockTableId().openAs<OdDbBlockTable>()->getAt(u"_KY_LABEL_LEGEND_SCALE");
  const auto text = GetFirstObjectIdOfKind(scaleBlock, OdDbText::desc()).openAs<OdDbText>();
  EXPECT_EQ(text->textString(), u"1 m");
  // The text lives in the block definition, not in the reference. Height 0.5 comes from the second
  // style, so an existing definition must be updated too.
  EXPECT_DOUBLE_EQ(text->height(), 0.5);

  OdGeExtents3d extents;
  labels[0]->getGeomExtents(extents);
  const auto scale =
      GetFirstBlockReferenceIdOfName(db().getModelSpaceId(), u"_KY_LABEL_LEGEND_SCALE").openAs<OdDbBlockReference>();
  const double height = extents.maxPoint().y - extents.minPoint().y;
  // The bar hangs at the right edge of the label, half the label's height below its lower edge.
  // For a label from y 1 to y 2 that is y 0.5.
  EXPECT_TRUE(isNear(scale->position(),
                     OdGePoint3d(extents.maxPoint().x, extents.minPoint().y - 0.5 * height, extents.minPoint().z)));
}

TEST_F(LegendPreviews, AnEmptySampleLabelKeepsItsScaleBarNearBy) {
  WantedLabelStyle nothing;
  nothing.shape = KyLegendBoxShapes::None;
  nothing.properties = {kNote};
  nothing.leaderOn = false;
  ASSERT_TRUE(previewLabel(nothing));
  const auto scale =
      GetFirstBlockReferenceIdOfName(db().getModelSpaceId(), u"_KY_LABEL_LEGEND_SCALE").openAs<OdDbBlockReference>();
  // Without a drawn label there are no extents to hang the bar from. It stands at (2.5, 2.5)
  // instead, one unit right of and above the point (1.5, 1.5) that the test before this one
  // expects for the label.
  EXPECT_TRUE(isNear(scale->position(), OdGePoint3d(2.5, 2.5, 0)));
}

TEST_F(LegendPreviews, ATablePreviewReplacesTheLastAndNeedsAComponent) {
  WantedTableStyle two{{{kLegendItem, {kFlow, kNote, kSize}}, {kLegendItem + 1, {kSize}}}};
  two.entries.push_back({kLegendItem, {kNote}});  // a row with no cells
  ASSERT_TRUE(previewTable(two));
  // The same style is drawn twice on purpose: one table afterwards shows that the old one was
  // removed.
  ASSERT_TRUE(previewTable(two));
  const auto tables = previewed<KyBaseTableLegendEntity>();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_THAT(tables[0]->tableData().headers, ElementsAre(u"P1", u"P3"));
  // An entry gives one row. The note has no cell, so three properties leave two cells in the first
  // row, and the entry with nothing but the note leaves no row at all.
  EXPECT_EQ(tables[0]->tableData().rows,
            (std::vector<std::vector<OdString>>{{u"sample 7.1", u"sample 7.3"}, {u"sample 8.3"}}));

  EXPECT_FALSE(previewTable({}));
  // The refused call has still removed the table of the call before it, so no outdated preview
  // stays on show.
  EXPECT_TRUE(previewed<KyBaseTableLegendEntity>().empty());
}

TEST_F(LegendPreviews, APreviewIsSavedAndReadBack) {
  ASSERT_TRUE(previewLabel({}));
  const OdString path = dir.wide("preview.drawing");
  ASSERT_TRUE(KySaveSimpleDocument(preview, path.c_str(), 0, OdDb::kDrawingVersion, error))
      << base::ToUtf8String(error);

  // A second document reads the file, so the count below comes from the disk and not from the
  // drawing that preview still holds.
  KySimpleDocument* again = KyCreateSimpleDocument(error);
  ASSERT_TRUE(KyOpenSimpleDocument(again, path.c_str(), error)) << base::ToUtf8String(error);
  const OdDbBlockTableRecordPtr modelSpace = again->Database()->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(modelSpace->ids().size(), 3u);
  KyDestroySimpleDocument(again);
}

TEST_F(LegendPreviews, AMissingOrEmptyFileOpensAsANewMetricDrawing) {
  // Opening and closing the stream leaves a file of zero bytes. The other path is not created at
  // all, and both must open in the same way.
  std::ofstream(dir / "empty.drawing").close();
  for (const OdString& path : {OdString(dir.wide("missing.drawing")), OdString(dir.wide("empty.drawing"))}) {
    KySimpleDocument* document = KyCreateSimpleDocument(error);
    ASSERT_TRUE(KyOpenSimpleDocument(document, path.c_str(), error)) << base::ToUtf8String(error);
    EXPECT_EQ(document->Database()->getMEASUREMENT(), OdDb::kMetric);
    EXPECT_TRUE(KyDbSimpleDatabase::cast(document->Database()));
    // The database must lead back to the document that owns it, not just be of the right class.
    EXPECT_EQ(KyDbSimpleDatabase::cast(document->Database())->document(), document);
    KyDestroySimpleDocument(document);
  }
  std::ofstream(dir / "garbage.drawing") << "not a drawing";
  KySimpleDocument* document = KyCreateSimpleDocument(error);
  EXPECT_FALSE(KyOpenSimpleDocument(document, dir.wide("garbage.drawing").c_str(), error));
  EXPECT_TRUE(OdString(error).starts_with(u"OpenDB: "));
  // A failed open leaves the document without a database, but the document itself still has to be
  // destroyed.
  EXPECT_EQ(document->Database(), nullptr);
  KyDestroySimpleDocument(document);
}

TEST_F(LegendPreviews, ADocumentWithoutADrawingSavesNothing) {
  // Created but not opened, so there is no database. Saving reports that in the buffer, while the
  // preview, which takes no buffer, just returns false.
  KySimpleDocument* empty = KyCreateSimpleDocument(error);
  EXPECT_FALSE(KySaveSimpleDocument(empty, u"x.drawing", 0, OdDb::kDrawingVersion, error));
  EXPECT_EQ(OdString(error), u"SimpleDocument SaveDB: Invalid database handler!");
  EXPECT_FALSE(KySimpleDocumentPreviewLabelLegend(empty, labelStyleRecord({}).get()));
  KyDestroySimpleDocument(empty);
}

TEST_F(LegendPreviews, ViewsGoWithTheirDocument) {
  const HWND window = DesktopCreateWindow(nullptr, nullptr);
  KySimpleView* first = KyCreateSimpleView(preview, window, error);
  KySimpleView* second = KyCreateSimpleView(preview, window, error);
  ASSERT_TRUE(first && second) << base::ToUtf8String(error);
  EXPECT_EQ(preview->views().size(), 2u);
  KyDestroySimpleView(first);
  EXPECT_EQ(preview->views().size(), 1u);
  int repaints = 0;
  static int* counter = nullptr;
  // The callback captures nothing, so it reaches the local count through a static pointer, which
  // has to be set before the callbacks are installed.
  counter = &repaints;
  const KySimpleViewCallbacks callbacks{[] { ++*counter; }};
  KySetSimpleViewCallbacks(second, &callbacks);
  ASSERT_TRUE(previewLabel({}));
  const KyViewRectangle size(200, 100);
  KySimpleViewOnResize(second, &size);
  KySimpleViewZoomExtents(second);
  // The preview, the resize and the zoom together ask for one repaint.
  EXPECT_EQ(repaints, 1);
  // The callback only counts, so the test has to paint by itself before it looks at the window.
  KySimpleViewOnPaint(second);
  std::int32_t width = 0;
  std::int32_t height = 0;
  // No buffer is passed because only the size is wanted; the width must be the 200 given to the
  // resize.
  DesktopCopyPixels(window, nullptr, 0, &width, &height);
  EXPECT_EQ(width, 200);
  // The document deletes the view that is left; the sanitizers see if it does not.
  KyDestroySimpleDocument(preview);
  // Keeps the fixture's destructor from destroying the same document a second time.
  preview = nullptr;
  DesktopDestroyWindow(window);
}

}  // namespace
}  // namespace support
