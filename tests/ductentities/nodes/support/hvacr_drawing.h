#pragma once

#include <coreentities/modules/module.h>
#include <coreentities/modules/objects_module.h>
#include <ductentities/records/record_types.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/coreentities/support/drawing.h"

namespace support {

/// The part of the HVACR objects module that the nodes, the terminal diffusers and the rooms need: their classes,
/// their records and the application objects of diffuser products and rooms. For ducts it has the plain chain and
/// duct components of the base module's tests.
class HVACRNodesModule : public KyModuleWithRecords<KyZAMObjectsModule, KyHVACRRecordTypes> {
 public:
  void initApp() override;
  void uninitApp() override;
  KyZAMModuleType kyModuleId() const override { return KyZAMModuleType::HVACRObjects; }
  void* kyGetHModule() const override { return nullptr; }
  std::unique_ptr<KyBaseAppObj> kyCreateAppObj(std::uint16_t itemType) const override;
  std::unique_ptr<KyAppObjDocument> kyCreateAppObjDocument(KyDbDatabase* database) const override;
};

/// A drawing with one level of 3 m, with that module running.
class HVACRDrawing : public testing::Test, public TestDrawing {
 protected:
  HVACRDrawing();
  ~HVACRDrawing() override;

  /// A fresh record of the entity, which the caller frees.
  template <class Entity>
  static KyRecordPtr<typename Entity::Record> recordOf(const Entity& entity) {
    return KyRecordPtr<typename Entity::Record>(static_cast<typename Entity::Record*>(entity.kyGetItemData()));
  }

  OdStaticRxObject<HVACRNodesModule> module;
  OdDbObjectId ground;
};

/// The record's bytes, and those of its children in place of their addresses.
std::string describeRecord(const KyItemDataList& record);

}  // namespace support
