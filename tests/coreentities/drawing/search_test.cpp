/*
 * Holds the spatial search of the database against a slow reference and against small cases worked
 * out by hand. The fixture's bruteForce() reads the extents of every entity in model space, and
 * searchEntities() must give the same ids in the same order after random moves, erasures, appends,
 * aborts and undos. The random numbers come from a generator with a fixed seed, so that a failing
 * run can be repeated. The other tests cover concurrent readers, filters, appends still pending in
 * a transaction and erasures that are aborted.
 */
#include <coreentities/entities/pipe_chain_entity.h>
#include <gmock/gmock.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "tests/coreentities/support/cube_entity.h"
#include "tests/coreentities/support/drawing.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Search : public testing::Test, protected TestDrawing {
 protected:
  // The two empty lists are the excluded ids and the wanted classes, so nothing is filtered out.
  OdDbObjectIdArray near(const OdGePoint3d& point) const { return db->searchEntities(point, 0.1, {}, {}); }

  OdDbObjectIdArray liveIds() const { return OdDbBlockTableRecordPtr(db->getModelSpaceId().openObject())->ids(); }

  OdDbObjectIdArray bruteForce(const OdGeExtents3d& box) const {
    OdDbObjectIdArray found;
    for (const OdDbObjectId id : liveIds()) {
      OdGeExtents3d extents;
      id.openAs<OdDbEntity>()->getGeomExtents(extents);
      if (extents.intersects(box)) found.append(id);
    }
    return found;
  }

  OdGePoint3d anywhere() {
    std::uniform_real_distribution<double> across(0.0, 12.0);
    // Braces evaluate the three draws from left to right, which keeps the points the same from run
    // to run. Heights stay below 6, the sum of the two level heights.
    return {across(random), across(random), across(random) / 2.0};
  }

  void editAtRandom() {
    const OdDbObjectIdArray ids = liveIds();
    const OdDbObjectId id = ids[random() % ids.size()];
    // Of eight equal chances one erases, two append, one moves a level and four move an entity.
    switch (random() % 8) {
      case 0: writable<OdDbEntity>(id)->erase(); break;
      case 1:
      // Inserted by hand because the append may be pending in a transaction, and until that ends
      // the search would not find the cube.
      case 2: db->spatialIndex().insertToSpatialIndex(append(CubeEntity::at(anywhere())).openObject()); break;
      case 3: writable<KyBaseLevelObject>(levels[1])->setElevation(2.0 + static_cast<double>(random() % 3)); break;
      default: writable<KyBaseEntity>(id)->setLocation(anywhere());
    }
  }

  void expectAgreement() {
    const auto box = OdGeExtents3d::around(anywhere(), 3.0);
    EXPECT_EQ(db->searchEntities(box, {}, {}), bruteForce(box));
  }

  const OdDbObjectIdArray levels = addLevels({3.0, 3.0});
  std::mt19937 random{7};
};

TEST_F(Search, AgreesWithBruteForceThroughEditsAbortsAndUndos) {
  for (int i = 0; i < 80; ++i) append(CubeEntity::at(anywhere()));
  // Forgets the set-up, so that no undo in the loop can take the 80 cubes away.
  db->clearUndo();

  for (int step = 0; step < 250 && !HasFailure(); ++step) {
    SCOPED_TRACE(step);
    if (const auto choice = random() % 6; choice == 0) {
      db->undo();
    } else if (choice == 1) {
      db->undo();
      expectAgreement();
      db->redo();
    } else {
      db->startUndoRecord();
      db->startTransaction();
      editAtRandom();
      editAtRandom();
      // Asked while the transaction is still open, so the index must already know the edits that
      // an abort may take back a line later.
      expectAgreement();
      choice == 2 ? db->abortTransaction() : db->endTransaction();
    }
    expectAgreement();
  }
}

TEST_F(Search, ReadersOnSeveralThreadsAgreeEvenWhenTheIndexIsStale) {
  for (int i = 0; i < 200; ++i) append(CubeEntity::at(anywhere()));
  std::atomic<int> disagreements = 0;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 6; ++i) editAtRandom();
    std::vector<std::pair<OdGeExtents3d, OdDbObjectIdArray>> cases;
    for (int i = 0; i < 10; ++i) {
      const auto box = OdGeExtents3d::around(anywhere(), 2.0);
      // The expected answers come from bruteForce(), which never asks the index, so the first
      // searches after the edits are those of the readers.
      cases.emplace_back(box, bruteForce(box));
    }

    db->setMultiThreadedMode(OdDb::kConcurrentReaders);
    std::vector<std::jthread> readers;
    for (int i = 0; i < 4; ++i) {
      readers.emplace_back([&] {
        for (const auto& [box, expected] : cases) disagreements += db->searchEntities(box, {}, {}) != expected;
      });
    }
    // Destroying the threads joins them, which has to happen before the database leaves the mode
    // for concurrent readers.
    readers.clear();
    db->setMultiThreadedMode(OdDb::kSingleThreaded);
  }
  EXPECT_EQ(disagreements, 0);
}

TEST_F(Search, FiltersByClassAndLeavesOutTheExcluded) {
  const OdDbObjectId first = append(CubeEntity::at({1, 1, 1}));
  const OdDbObjectId second = append(CubeEntity::at({1.5, 1, 1}));
  const OdGePoint3d between(1.25, 1, 1);

  EXPECT_THAT(db->searchEntities(between, 0.0, {}, {KyBaseNetworkElementEntity::desc()}), ElementsAre(first, second));
  // The null id among the excluded has no effect; only the first cube is left out.
  EXPECT_THAT(db->searchEntities(between, 0.0, {OdDbObjectId(), first}, {}), ElementsAre(second));
  EXPECT_THAT(db->searchEntities(between, 0.0, {}, {KyBasePipeChainEntity::desc()}), IsEmpty());
  EXPECT_THAT(db->searchEntities(OdGeExtents3d(), {}, {}), IsEmpty());
  EXPECT_THAT(near(OdGePoint3d::kInvalid), IsEmpty());
}

TEST_F(Search, AnEntityWhoseAppendIsPendingIsFoundOnlyWhenInsertedByHand) {
  db->startTransaction();
  const OdDbObjectId waiting = append(CubeEntity::at({1, 1, 1}));
  const OdDbObjectId inserted = append(CubeEntity::at({1, 1, 1}));
  db->spatialIndex().insertToSpatialIndex(inserted.openObject());
  // This cube belongs to no database, so inserting it must not add a result.
  db->spatialIndex().insertToSpatialIndex(CubeEntity::at({1, 1, 1}));
  EXPECT_THAT(near({1, 1, 1}), ElementsAre(inserted));

  db->endTransaction();
  // The end of the transaction brings in the waiting cube and does not list the other one twice.
  EXPECT_THAT(near({1, 1, 1}), ElementsAre(waiting, inserted));
}

TEST_F(Search, AnAbortBringsBackWhatWasErasedAndRemoved) {
  const OdDbObjectId id = append(CubeEntity::at({1, 1, 1}));
  // Two transactions are nested so that the abort of the inner one must restore the index while
  // the outer one is still open.
  db->startTransaction();
  db->startTransaction();
  {
    const auto entity = writable<OdDbEntity>(id);
    entity->erase();
    db->spatialIndex().removeFromSpatialIndex(entity);
  }
  EXPECT_THAT(near({1, 1, 1}), IsEmpty());
  db->abortTransaction();
  EXPECT_THAT(near({1, 1, 1}), ElementsAre(id));
  db->endTransaction();
}

}  // namespace
