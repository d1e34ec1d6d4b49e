/*
 * Gives tests of the document a duct without item data, a logic module they can script, and a
 * fixture that adds entities to the drawing. A test creates the module as a local object, sets its
 * callback and objections, and then works on the drawing; the module reports operations through
 * the callback while it is alive. The fixture returns handles, which tests use to look objects up
 * again.
 */
#pragma once

#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>
#include <coreentities/entities/pipe_chain_entity.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/drawing_test.h"

namespace support {

// A duct that no network logic cares about.
class PlainDuct : public KyBasePipeChainEntity {
  DRAWKIT_DECLARE_CLASS(PlainDuct, KyBasePipeChainEntity);

  // A test may set this before the duct is appended, to make it belong to another module.
  KyZAMModuleType module = KyZAMModuleType::BaseObjects;

  KyZAMModuleType kyModuleId() const override { return module; }
  // Having neither an item type nor item data is what keeps network logic away from the duct.
  std::uint16_t kyItemType() const override { return kNoItemType; }
  KyItemDataList* kyGetItemData() const override { return nullptr; }
};

// A logic module, running while it lives, that does what a test tells it to.
class ScriptedModule : public KyZAMLogicModule {
 public:
  // The members are initialised before this body runs, so the type, the callback and the
  // objections are ready if kyInitModule calls back into the module.
  explicit ScriptedModule(std::uint8_t type = 0x90) : type_(static_cast<KyZAMModuleType>(type)) { kyInitModule(); }
  // This has to happen here and not in the base class: by then the overrides and the members they
  // use would be gone.
  ~ScriptedModule() override { kyUninitModule(); }

  // Hears the name of each operation that is called.
  std::function<void(const std::string& operation)> onCall = [](const std::string&) {};
  // Keyed by the handle of the object whose deletion is to be answered with the given result.
  std::map<host::Handle, DeleteObjectCheckResultData> objections;

  KyZAMModuleType kyModuleId() const override { return type_; }
  void* kyGetHModule() const override { return nullptr; }
  // The module keeps no item data and no logic document, so callers get null or false from the
  // functions that deal with them.
  KyItemDataList* kyAllocItemData(std::uint16_t) const override { return nullptr; }
  void kyFreeItemData(KyItemDataList*) const override {}
  KyItemDataList* kyCloneItemData(const KyItemDataList*) const override { return nullptr; }
  bool kyCopyItemData(const KyItemDataList*, KyItemDataList*) const override { return false; }
  std::unique_ptr<KyLogicDocument> kyCreateLogicDocument(KyDocument*) override { return nullptr; }
  KyLogicDocument* kyGetLogicDocument(KyDocument*) override { return nullptr; }
  KyBaseComponentPropertyForLegendAppObjDataList* kyGetComponentPropertiesForLegend(const KyDocument*) override {
    return nullptr;
  }
  // The callback is called without a check, which works because its default does nothing.
  // Assigning an empty function would make these calls throw std::bad_function_call.
  void kyUpgradeDatabase(KyDbDatabase*) override { onCall("upgrade"); }
  void kyInitDatabase(KyDbDatabase*) override { onCall("init"); }
  void kyInitStructures(KyDbDatabase*) override { onCall("structures"); }
  void kyInitEntity(OdDbEntity*) override { onCall("entity"); }
  void kyFinalize(KyDbDatabase*) override { onCall("finalize"); }
  DefaultEntityCmdParams kyInitDefaultEntityCmdParams(KyDbDatabase*, std::uint16_t) const override { return {}; }
  // Every transformation is allowed, so this module never narrows what another one permits.
  bool IsObjectAllowed4Transformations(const OdDbObject*, TransformationTypes) const override { return true; }
  double ObjectZCoord4VerticalMoveTransformation(const OdDbObject*) const override { return kNoValue; }
  void ConfigureClonedEntitiesMapping(const OdDbObjectIdArray&, OdDbIdMapping&) const override {}
  DeleteObjectCheckResultData kyCanDeleteObject(KyDocument*, const OdDbObject* object) const override;
  void kyCopyLevelObjectsFromTo(KyDocument*, const OdDbObjectId&, const OdDbObjectId&) const override {
    onCall("copy");
  }
  void kyDbReactorObjectAppend(KyDbDatabase*, const OdDbObject* object) override;

 private:
  KyZAMModuleType type_;
};

// For tests that also look behind the exported functions.
class DocumentTest : public DrawingTest {
 protected:
  // The duct class has to be registered before the first one is created or cast to.
  explicit DocumentTest(const host::Options& options = {}) : DrawingTest(options) { PlainDuct::rxInit(); }

  // This asks the document anew, so it tells whether the handle still leads to an object.
  bool isAlive(host::Handle handle) const { return document().objectIdOf(handle).isValid(); }

  host::Handle append(OdDbEntity* entity);
  // 4 m along X.
  host::Handle addDuct(const OdGePoint3d& start, KyZAMModuleType module = KyZAMModuleType::BaseObjects);
  host::Handle addSection(const OdGePoint3d& start);
};

}  // namespace support
