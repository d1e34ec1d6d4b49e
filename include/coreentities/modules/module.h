#pragma once

#include <base/export.h>
#include <coreentities/common/enumerations.h>
#include <coreentities/records/record_types.h>
#include <drawkit/runtime/string.h>

#include <cstdint>

/// The base of every module. An objects module defines a family of drawing objects, and the logic module of the same
/// type keeps them consistent. Each owns the records that carry its type.
class DUCT_API KyZAMModule {
 public:
  virtual ~KyZAMModule();

  virtual KyZAMModuleType kyModuleId() const = 0;
  /// The dynamic linker's handle of the module's library, or null.
  virtual void* kyGetHModule() const = 0;

  // One record each, with its children. Null or false for a record that is not the module's.
  virtual KyItemDataList* kyAllocItemData(std::uint16_t itemType) const = 0;
  virtual void kyFreeItemData(KyItemDataList* record) const = 0;
  virtual KyItemDataList* kyCloneItemData(const KyItemDataList* record) const = 0;
  virtual bool kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const = 0;

  /// The host's text for a key of this module, or the key when it has none.
  virtual OdString kyGetLocalizedString(const OdString& key) const;

  /// Enter and leave the registry. Either may be called twice.
  virtual void kyInitModule();
  virtual void kyUninitModule();

  /// Whether a record is one of the module's and states the sizes of its type, so that an object may read it
  /// (`KyRecordTypes::accepts`). False by default: objects read the records of objects modules only.
  virtual bool kyAcceptsItemData(const KyItemDataList* record) const;

  bool isLogicModule() const { return logicModuleOf(kyModuleId()) == kyModuleId(); }
  bool isObjectsModule() const { return !isLogicModule(); }
};

/// Gives a module its four record operations from the list of its record types:
///
///     class ductentitiesModule : public KyModuleWithRecords<KyZAMObjectsModule, KyRecordTypes<A, B, C>> {
template <class Module, class RecordTypes>
class KyModuleWithRecords : public Module {
 public:
  KyItemDataList* kyAllocItemData(std::uint16_t itemType) const override { return RecordTypes::alloc(itemType); }
  void kyFreeItemData(KyItemDataList* record) const override { RecordTypes::free(record); }
  KyItemDataList* kyCloneItemData(const KyItemDataList* record) const override { return RecordTypes::clone(record); }

  bool kyCopyItemData(const KyItemDataList* source, KyItemDataList* target) const override {
    return RecordTypes::copy(source, target);
  }

  bool kyAcceptsItemData(const KyItemDataList* record) const override { return RecordTypes::accepts(record); }
};
