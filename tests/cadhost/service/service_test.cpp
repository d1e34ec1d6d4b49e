/*
 * Starts and stops the CAD service as a host does, then tries its exported calls where they have
 * little to work on: no drawing, overlong texts, a process that ends without a stop.
 * KyInitializeCAD and KyTerminateCAD keep a count that the whole process shares, so each test has
 * to leave it balanced. Some do so by hand; the others let host::Application start the service and
 * stop it at the end of its scope.
 */
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <cadhost/service/trace_reactor.h>
#include <drawkit/graphics/device.h>
#include <drawkit/runtime/lifecycle.h>

#include <cstdlib>

#include "tests/support/drawing_test.h"

namespace {

using testing::HasSubstr;

TEST(Service, StartsAgainAfterAStop) {
  const support::TempDir dir;
  for (std::size_t run = 1; run <= 3; ++run) {
    host::Application app;
    host::Drawing drawing(app, dir / "plan.drawing");
    // The file is shared by the rounds and each adds one level, so round n finds n levels: the one
    // of a new drawing and n - 1 saved by the rounds before.
    EXPECT_EQ(drawing.levels().size(), run);
    drawing.addLevel(u"Another", 3);
    drawing.save();
  }
  EXPECT_FALSE(odIsInitialized());
}

TEST(Service, CountsStartsAndIgnoresAStopWithoutOne) {
  const support::TempDir dir;
  const KyZAMBaseServiceSettings first{.deviceKind = static_cast<KyDeviceKind>(7), .autoSaveInterval = 77};
  const KyZAMBaseServiceSettings second;
  const KyZAMBaseServiceCallbacks none;
  // Must leave the count at zero. If it went to -1, the two starts below would reach 1, and the
  // first stop would end the service before KyOpenDB is called.
  KyTerminateCAD();
  ASSERT_TRUE(KyInitializeCAD(&first, &none, nullptr));
  ASSERT_TRUE(KyInitializeCAD(&second, &none, nullptr));
  // The settings of the first start stay in force; the second start adds to the count and its
  // defaults are ignored.
  EXPECT_EQ(g_KyZAMBaseService.BaseServiceSettings().autoSaveInterval, 77);
  const OdGsModule* device = g_KyZAMBaseService.GuiManager();
  EXPECT_EQ(device, odrxDynamicLinker()->getModule(u"WinOpenGL.txv").get());
  // With no callback to translate it, a key comes back as its own text.
  EXPECT_EQ(g_KyZAMBaseService.kyGetLocalizedString(u"strKey"), u"strKey");

  KyDocument* document = KyCreateDocument(nullptr);
  KyTerminateCAD();
  // One of the two starts is still open, so the document can be used.
  EXPECT_TRUE(KyOpenDB(document, dir.wide("plan.drawing").c_str(), nullptr));
  KyTerminateCAD();
  EXPECT_FALSE(odIsInitialized());
  KyDestroyDocument(document);  // It went with the last stop.
}

TEST(Service, StopsByItselfWhenTheProcessEnds) {
  const support::TempDir dir;
  // Runs in a child process. std::exit runs the handlers and static destructors but does not
  // unwind this scope, so nothing here stops the service. Code 1 keeps a failed open from passing
  // for a good end.
  const auto leaveEverythingOpen = [&] {
    KyInitializeCAD(nullptr, nullptr, nullptr);
    std::exit(KyOpenDB(KyCreateDocument(nullptr), dir.wide("plan.drawing").c_str(), nullptr) ? 0 : 1);
  };
  EXPECT_EXIT(leaveEverythingOpen(), testing::ExitedWithCode(0), "");
}

TEST(Service, CutsLongTextsToTheHostsBuffers) {
  host::Application app;
  const OdString endless = std::u16string(1000, u'x');

  // One character longer than the capacity: the last # shows whether anything is written past the
  // end.
  std::u16string buffer(base::kTextCapacity + 1, u'#');
  // The conversions in the error's text must come out as they stand and not be formatted again.
  EXPECT_FALSE(g_KyZAMBaseService.TryOrWriteError(u"Test", buffer.data(), [&] { throw OdError(u"%n%s" + endless); }));
  EXPECT_TRUE(buffer.starts_with(u"Test: %n%sxxx"));
  // The last character, the terminator and the untouched #. The length is given because the
  // literal contains a null.
  EXPECT_EQ(buffer.substr(base::kTextCapacity - 2), std::u16string(u"x\0#", 3));
  g_KyZAMBaseService.TryOrWriteError(u"Test", buffer.data(), [] { throw 1; });
  EXPECT_EQ(base::ToUtf8String(buffer), "Test: Undefined Error!");

  g_KyZAMBaseService.kyShowMessageBox(endless, u"", MessageBoxButtons::Ok, MessageBoxIcon::Warning);
  EXPECT_EQ(app.takeMessageBoxes().at(0).text.size(), base::kTextCapacity - 1);
}

TEST(Service, ExportsDoNothingWithoutADrawing) {
  host::Application app;
  host::Drawing empty(app);
  const auto level = host::newRecord<KyBaseLevelObjectDataList>();
  const std::uint64_t handle = 1;
  char16_t text[base::kTextCapacity] = {};

  // Two ways of having no drawing: no document at all, and a document into which no database was
  // opened.
  for (KyDocument* document : {static_cast<KyDocument*>(nullptr), static_cast<KyDocument*>(empty)}) {
    KyStartTransaction(document, true, true);
    KyEndTransaction(document, false, true);
    KyUndo(document);
    KyCommitAppObjDocumentsChanges(document);
    KySetDocumentCurrentLevelId(document, handle);
    KySelectEntity(document, handle);
    KyZoomAndSelectEntities(document, &handle, 1);
    // The first call that returns something ends the chain, but by then the expectation has failed
    // anyway.
    EXPECT_FALSE(KyCreateObject(document, level.get(), BulkControlOperators::Single) ||
                 KyDeleteObject(document, handle, BulkControlOperators::Single) ||
                 KyCopyLevelObjectsFromTo(document, handle, handle) || KyCheckLevelsDataConsistences(document, text));
    EXPECT_FALSE(KyGetDocumentLevels(document, true) || KyGetDocumentLayers(document) ||
                 KyGetDocumentViewports(document) || KyGetDocumentSections(document) ||
                 KyGetSelectedEntities(document) || KyGetItemData1(document, handle) ||
                 KyGetDocumentRoomAppObjsRoomIGRelationships(document) || KyGetDocumentCurrentLevelId(document) ||
                 KyGetAppObjDocumentData(document, KyZAMModuleType::BaseObjects));
  }
  EXPECT_FALSE(KyIsRequestActive());
  EXPECT_EQ(support::hostErrorOf([&] { empty.saveCopy("x"); }), "SaveDB: Invalid database handler!");
  EXPECT_EQ(support::hostErrorOf([&] { empty.exportDxf("x"); }), "ExportToDXF: Invalid database handler!");
}

using Trace = support::DrawingTest;

TEST_F(Trace, WritesALineForEachEventWhileItIsAttached) {
  KyDbDatabase* database = static_cast<KyDocument*>(drawing)->Database();
  KyTraceDbReactor::attachTo(database);
  const host::Handle level = drawing.addLevel(u"Roof", 3);
  drawing.erase({level});
  KyTraceDbReactor::detach(database);

  const std::string object = OdString::format(u"KyBaseLevelObject, %u (x%X)>\n", level, level).toUtf8();
  // Taking the output also empties it, so whatever the undo below wrote would stand alone. After
  // the detach it must write nothing.
  const std::string lines = base::ToUtf8String(app.takeDebugOutput());
  EXPECT_THAT(lines, HasSubstr("<objectAppended         : " + object));
  EXPECT_THAT(lines, HasSubstr("<objectErased\tTRUE : " + object));
  KyUndo(drawing);
  EXPECT_TRUE(app.takeDebugOutput().empty());
}

}  // namespace
