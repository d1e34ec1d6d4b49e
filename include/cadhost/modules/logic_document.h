#pragma once

#include <base/export.h>
#include <cadhost/modules/logic_module.h>

#include <cstdint>
#include <unordered_map>

/// What one logic module keeps for one open drawing. This base holds the values that its commands start from.
class DUCT_API KyLogicDocument {
 public:
  KyLogicDocument(KyDocument* document, KyZAMLogicModule* module) : document_(document), module_(module) {}
  KyLogicDocument(const KyLogicDocument&) = delete;
  KyLogicDocument& operator=(const KyLogicDocument&) = delete;
  virtual ~KyLogicDocument();

  KyDocument* kyDocument() const { return document_; }
  KyDbDatabase* kyDatabase() const;
  KyZAMLogicModule* kyModule() const { return module_; }
  KyZAMModuleType kyModuleId() const { return module_->kyModuleId(); }
  /// That of another module in the same drawing, or null.
  KyLogicDocument* kyGetLogicDocumentById(KyZAMModuleType module) const;

  // The module is asked once for each command type, by whichever getter comes first. The records may be null, and stay
  // the logic document's.
  KyItemDataList* GetDefaultEntityCmdParams(std::uint16_t commandType);
  KyItemDataList* GetDefaultEntityCmdOptions(std::uint16_t commandType);
  const OdString& GetDefaultEntityCmdTextKeyword(std::uint16_t commandType);

  // These replace the stored record. For a command type that nobody has asked for, the new one is dropped.
  void SetDefaultEntityCmdParams(std::uint16_t commandType, KyRecordPtr<> parameters);
  void SetDefaultEntityCmdOptions(std::uint16_t commandType, KyRecordPtr<> options);

  /// An edit and all reactions to it have been delivered: the moment for work that is due once per edit.
  virtual void kyDbEventsDrained() {}

 protected:
  /// The entry of a command type, made if need be.
  DefaultEntityCmdParams& initDefaultEntityCmd(std::uint16_t commandType);

 private:
  KyDocument* document_;
  KyZAMLogicModule* module_;
  std::unordered_map<std::uint16_t, DefaultEntityCmdParams> defaults_;
};
