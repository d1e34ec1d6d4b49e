#include <cadhost/document/document.h>
#include <cadhost/modules/logic_document.h>

#include <utility>

KyLogicDocument::~KyLogicDocument() = default;

KyDbDatabase* KyLogicDocument::kyDatabase() const { return document_->Database(); }

KyLogicDocument* KyLogicDocument::kyGetLogicDocumentById(KyZAMModuleType module) const {
  return document_->kyGetLogicDocumentById(module);
}

KyItemDataList* KyLogicDocument::GetDefaultEntityCmdParams(std::uint16_t commandType) {
  return initDefaultEntityCmd(commandType).parameters.get();
}

KyItemDataList* KyLogicDocument::GetDefaultEntityCmdOptions(std::uint16_t commandType) {
  return initDefaultEntityCmd(commandType).options.get();
}

const OdString& KyLogicDocument::GetDefaultEntityCmdTextKeyword(std::uint16_t commandType) {
  return initDefaultEntityCmd(commandType).textKeyword;
}

void KyLogicDocument::SetDefaultEntityCmdParams(std::uint16_t commandType, KyRecordPtr<> parameters) {
  const auto entry = defaults_.find(commandType);
  if (entry != defaults_.end()) entry->second.parameters = std::move(parameters);
}

void KyLogicDocument::SetDefaultEntityCmdOptions(std::uint16_t commandType, KyRecordPtr<> options) {
  const auto entry = defaults_.find(commandType);
  if (entry != defaults_.end()) entry->second.options = std::move(options);
}

DefaultEntityCmdParams& KyLogicDocument::initDefaultEntityCmd(std::uint16_t commandType) {
  const auto entry = defaults_.find(commandType);
  if (entry != defaults_.end()) return entry->second;
  return defaults_.emplace(commandType, module_->kyInitDefaultEntityCmdParams(kyDatabase(), commandType)).first->second;
}
