#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <cadhost/views/legend_preview.h>
#include <coreentities/helpers/utilities.h>
#include <coreentities/modules/coreentities_module.h>
#include <drawkit/graphics/device.h>
#include <drawkit/runtime/lifecycle.h>

#include <algorithm>
#include <utility>

OdStaticRxObject<KyZAMBaseService> g_KyZAMBaseService;

namespace {

const char16_t* deviceModuleName(KyDeviceKind kind) {
  switch (kind) {
    case KyDeviceKind::DirectX: return u"WinDirectX.txv";
    case KyDeviceKind::GDI: return u"WinGDI.txv";
    case KyDeviceKind::GLES2: return u"WinGLES2.txv";
    default: return u"WinOpenGL.txv";
  }
}

}  // namespace

KyZAMBaseService::KyZAMBaseService() = default;

KyZAMBaseService::~KyZAMBaseService() {
  if (IsInitialized()) {
    // The process is ending, and the host's code may be gone already.
    callbacks_ = {};
    counter_ = 1;
    Terminate();
  }
  odCleanUpStaticData();
}

bool KyZAMBaseService::Initialize(const KyZAMBaseServiceSettings& settings, const KyZAMBaseServiceCallbacks& callbacks,
                                  char16_t* errorBuffer) {
  if (!IsInitialized()) {
    settings_ = settings;
    callbacks_ = callbacks;
    if (!TryOrWriteError(u"InitCAD", errorBuffer, [this] { start(); })) return false;
  }
  ++counter_;
  return true;
}

void KyZAMBaseService::Terminate() {
  if (!IsInitialized() || --counter_ > 0) return;
  try {
    stop();
  } catch (const OdError& error) {
    OutputDebugStringW(error.description().c_str());
  }
}

void KyZAMBaseService::start() {
  odInitialize(this);
  for (const char16_t* name : {u"GripPoints", u"ExFieldEvaluator", u"RasterProcessor"}) requireModule(name, false);
  requireModule(u"ThreadPool", true);

  KyDbDatabase::rxInit();
  KyDbSimpleDatabase::rxInit();
  requireModule(u"coreentities", false);
  coreentitiesModule::kySetGetStringFz(
      [this](KyZAMModuleType module, const OdString& key) { return kyGetLocalizedString(key, module); });
  cadhostModule::Instance()->kyInitModule();

  setPICKADD(0);
  setOSMODE(KySettings().osnapMode);
}

void KyZAMBaseService::stop() {
  while (!documents_.empty()) DestroyDocument(documents_.back().get());
  while (!simpleDocuments_.empty()) DestroySimpleDocument(simpleDocuments_.back().get());
  for (KyZAMLogicModule* module : KyZAMLogicModule::kyLogicModules()) module->kyUninitModule();
  databaseClass_ = nullptr;
  KyDbDatabase::rxUninit();
  KyDbSimpleDatabase::rxUninit();
  graphicsModule_.reset();
  odUninitialize();
}

OdRxModulePtr KyZAMBaseService::requireModule(const OdString& name, bool silent) const {
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(name, silent);
  if (!module) throw OdError(OdString::format(kyGetLocalizedString(u"strKyCadErrCantLoadModule"), name));
  return module;
}

KyDocument* KyZAMBaseService::CreateDocument(char16_t* errorBuffer) {
  std::unique_ptr<KyDocument> document = KyDocument::CreateDocument(errorBuffer);
  return document ? documents_.emplace_back(std::move(document)).get() : nullptr;
}

void KyZAMBaseService::DestroyDocument(KyDocument* document) {
  const auto found = std::ranges::find(documents_, document, &std::unique_ptr<KyDocument>::get);
  if (found == documents_.end()) return;
  // Out of the list first: its destructor may call the host, and the host us.
  const std::unique_ptr<KyDocument> doomed = std::move(*found);
  documents_.erase(found);
}

KySimpleDocument* KyZAMBaseService::CreateSimpleDocument(char16_t* errorBuffer) {
  std::unique_ptr<KySimpleDocument> document(KySimpleDocument::Create(errorBuffer));
  return document ? simpleDocuments_.emplace_back(std::move(document)).get() : nullptr;
}

void KyZAMBaseService::DestroySimpleDocument(KySimpleDocument* document) {
  const auto found = std::ranges::find(simpleDocuments_, document, &std::unique_ptr<KySimpleDocument>::get);
  if (found == simpleDocuments_.end()) return;
  const std::unique_ptr<KySimpleDocument> doomed = std::move(*found);
  simpleDocuments_.erase(found);
}

bool KyZAMBaseService::IsRequestActive(KyDocument* /*document*/) const {
  return std::ranges::any_of(documents_, [](const auto& open) { return open->CommandController().IsRequestActive(); });
}

OdGsModule* KyZAMBaseService::GuiManager() {
  if (!graphicsModule_) graphicsModule_ = OdGsModulePtr(requireModule(deviceModuleName(settings_.deviceKind), true));
  return OdGsModulePtr(graphicsModule_);
}

OdStreamBufPtr KyZAMBaseService::newUndoStream() { return drawkit::create<OdMemFileStreamImpl>(); }

OdDbUndoControllerPtr KyZAMBaseService::newUndoController() {
  const auto controller = drawkit::create<ExFileUndoController>();
  controller->setStorage(newUndoStream());
  return controller;
}

OdString KyZAMBaseService::kyGetLocalizedString(const OdString& key, KyZAMModuleType module) const {
  if (!callbacks_.getLocalizedString) return key;
  char16_t text[base::kTextCapacity] = {};
  callbacks_.getLocalizedString(module, key.c_str(), text);
  return base::textOf(text);
}

DialogResult KyZAMBaseService::kyShowMessageBox(const OdString& text, const OdString& caption,
                                                MessageBoxButtons buttons, MessageBoxIcon icon) const {
  if (!callbacks_.showMessageBox) return DialogResult::None;
  MessageBoxData box{};
  base::copyText(box.caption, caption);
  base::copyText(box.text, text);
  box.buttons = buttons;
  box.icon = icon;
  callbacks_.showMessageBox(&box);
  return box.result;
}

void KyZAMBaseService::WriteError(const OdString& text, char16_t* errorBuffer) {
  if (!errorBuffer) return;
  KyUtilities::MapString(text, errorBuffer);
  warning(text);
}

bool KyZAMBaseService::TryOrWriteError(std::u16string_view operation, char16_t* errorBuffer,
                                       const std::function<void()>& work) {
  OdString description = u"Undefined Error!";
  try {
    work();
    return true;
  } catch (const OdError& error) {
    description = error.description();
  } catch (...) {
  }
  WriteError(OdString::format(u"%s: %s", operation, description), errorBuffer);
  return false;
}
