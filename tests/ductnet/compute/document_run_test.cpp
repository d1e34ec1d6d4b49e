/*
 * Checks the document side of a calculation on a real drawing: which documents are refused, what a
 * run leaves behind when it is undone or committed, and where its store goes. EmptyRun fills in
 * the network steps with nothing, so what remains is the transaction and the reset of the base
 * class. Changes made between beginRun() and endRun() stand or fall with the flag given to
 * endRun().
 */
#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <drawkit/database/block_table.h>
#include <drawkit/entities/lines.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ductnet/compute/document_run.h"
#include "tests/support/drawing_test.h"

namespace {

// The document side without any network: only its transaction and its reset.
class EmptyRun : public compute::DocumentRun {
 public:
  using DocumentRun::DocumentRun;
  void buildNetworkInputs(compute::RunRecords&, const compute::RunSettings&) override {}
  void writeBackResults(const compute::RunRecords&, const compute::RunIndex&) override {}
  bool hasDuctCatalogue() const override { return false; }
  void describePostAnalysis(compute::RunRecords&) override {}
  void writeNodeNumbers(const compute::RunRecords&) override {}
  void buildReportData(compute::RunRecords&, const compute::RunSettings&) override {}
};

class DocumentRunTest : public support::DrawingTest {
 protected:
  // Adds a line to model space, a change that has nothing to do with ducts. Called between
  // beginRun() and endRun(), it becomes part of that run.
  OdDbObjectId addLine() const {
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    return document()
        .Database()
        ->getModelSpaceId()
        .openAs<OdDbBlockTableRecord>(OdDb::kForWrite)
        ->appendOdDbEntity(line);
  }
};

// A refusal comes back as the message to show, and an accepted document as nullopt.
TEST_F(DocumentRunTest, ADrawingWithoutTheNetworksModuleIsRefused) {
  EXPECT_EQ(compute::refuseDocument(nullptr), u"Compute: there is no drawing to calculate");
  EXPECT_EQ(compute::refuseDocument(&document()), std::nullopt);
  // Taken away, as for a drawing opened without the networks module.
  std::unique_ptr<KyLogicDocument> networks =
      document().kyDelLogicDocument(document().kyGetLogicDocumentById(KyZAMModuleType::HVACRLogic));
  ASSERT_TRUE(networks);
  EXPECT_EQ(compute::refuseDocument(&document()), u"Compute: the drawing has no duct networks module");
  // Removing the module handed its ownership to this test, so it is moved back and the document
  // ends the test with the modules it began with.
  document().kyAddLogicDocument(std::move(networks));
}

// Uses one run object twice, so beginRun() must work again after an undone run.
TEST_F(DocumentRunTest, ARunThatIsNotCommittedLeavesTheDrawingAsItWas) {
  EmptyRun run(document());
  run.beginRun();
  const OdDbObjectId line = addLine();
  run.endRun(false);
  // The id outlives the undone line, but there is no object left to open behind it.
  EXPECT_FALSE(line.openObject().get());

  run.beginRun();
  const OdDbObjectId kept = addLine();
  run.resetProperties(-1);  // Nothing of ours to reset; the line stays as it is.
  run.endRun(true);
  EXPECT_TRUE(kept.openObject().get());
}

// Goes through the whole driver with the real document side, so the path from the drawing's
// directory to a store on disk is covered without any duct.
TEST_F(DocumentRunTest, TheStoreGoesBesideTheDrawing) {
  EmptyRun run(document());
  EXPECT_FALSE(run.storeDirectory().empty());
  std::u16string error;
  // A run of no network completes, and only the shared records are written.
  EXPECT_EQ(compute::runCompute(run, run.storeDirectory(), compute::RunSettings{}, error), compute::RunResult::Done);
  EXPECT_TRUE(KyHVACREngineModelDatabase::Exists(run.storeDirectory()));
}

}  // namespace
