#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <drawkit/database/host_app_services.h>
#include <drawkit/database/object.h>
#include <drawkit/files/system_services.h>
#include <drawkit/runtime/module.h>
#include <drawkit/runtime/string.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class OdGsModule;

/// Starts and stops the core, owns the open documents, and is everybody's way to the host's texts and message boxes.
/// There is one: `g_KyZAMBaseService`.
class DUCT_API KyZAMBaseService : public ExSystemServices, public ExHostAppServices {
 public:
  KyZAMBaseService();
  /// Stops the core if the host has not.
  ~KyZAMBaseService() override;

  // Start and stop are counted. A start that fails can be tried again; a stop without a start does nothing.
  bool Initialize(const KyZAMBaseServiceSettings& settings, const KyZAMBaseServiceCallbacks& callbacks,
                  char16_t* errorBuffer);
  void Terminate();
  int Counter() const { return counter_; }
  bool IsInitialized() const { return counter_ > 0; }
  const KyZAMBaseServiceSettings& BaseServiceSettings() const { return settings_; }

  KyDocument* CreateDocument(char16_t* errorBuffer);
  /// A pointer that is not one of the service's documents is left alone.
  void DestroyDocument(KyDocument* document);
  /// A legend preview document, kept until DestroySimpleDocument or the stop.
  KySimpleDocument* CreateSimpleDocument(char16_t* errorBuffer);
  /// A pointer that is not one of the service's preview documents is left alone.
  void DestroySimpleDocument(KySimpleDocument* document);

  /// Whether any document waits for input, whichever is given.
  bool IsRequestActive(KyDocument* document = nullptr) const;

  /// The graphics device module, loaded on first use. Throws OdError when there is none.
  OdGsModule* GuiManager();

  /// The class of the databases that are created or read from now on.
  void setDatabaseClass(OdRxClass* databaseClass) { databaseClass_ = databaseClass; }
  OdRxClass* databaseClass() const override { return databaseClass_; }
  OdDbUndoControllerPtr newUndoController() override;
  OdStreamBufPtr newUndoStream() override;

  // Records. An object handles its own if it can; otherwise the objects modules do. The caller frees what it gets.
  OdDbObjectPtr CreateObject(KyDocument* document, const KyItemDataList* record) const;
  KyItemDataList* GetItemData(const OdDbObject* object) const;
  KyItemDataList* GetItemData(const KyDocument* document, KyZAMModuleType module, std::uint16_t itemType) const;
  void FillItemData(const OdDbObject* object, KyItemDataList* record) const;
  /// False, and the object left alone, when it takes no record of that type, or the record does not state the sizes
  /// of its type.
  bool SetItemData(OdDbObject* object, const KyItemDataList* record) const;

  /// The key itself when the host has no callback for texts.
  OdString kyGetLocalizedString(const OdString& key, KyZAMModuleType module = KyZAMModuleType::BaseLogic) const;
  /// `None` when the host has no callback for it.
  DialogResult kyShowMessageBox(const OdString& text, const OdString& caption, MessageBoxButtons buttons,
                                MessageBoxIcon icon) const;

  /// Puts the text into the host's buffer and reports it as a warning. Does neither for a null buffer.
  void WriteError(const OdString& text, char16_t* errorBuffer);
  /// Runs `work`. When it throws, writes the error "<operation>: <description>" and gives false.
  bool TryOrWriteError(std::u16string_view operation, char16_t* errorBuffer, const std::function<void()>& work);

 private:
  void start();
  void stop();
  OdRxModulePtr requireModule(const OdString& name, bool silent) const;

  KyZAMBaseServiceSettings settings_;
  KyZAMBaseServiceCallbacks callbacks_;
  int counter_ = 0;
  OdRxModulePtr graphicsModule_;
  std::vector<std::unique_ptr<KyDocument>> documents_;
  std::vector<std::unique_ptr<KySimpleDocument>> simpleDocuments_;
  OdRxClass* databaseClass_ = nullptr;
};

extern DUCT_API OdStaticRxObject<KyZAMBaseService> g_KyZAMBaseService;
