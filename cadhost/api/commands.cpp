#include <cadhost/api/commands.h>
#include <cadhost/commands/objects_command.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/service/export_guard.h>

#include "cadhost/api/handles.h"

using cadhost::hasDrawing;

namespace {

// The buttons are set whether or not a request waits, but every wait begins by clearing the answer: a press while
// nothing waits is lost.
void answer(KyDocument* document, const char16_t* keyword) {
  if (hasDrawing(document)) document->CommandController().setResponse(OdString(keyword));
}

}  // namespace

void KySetCommandControllerCallbacks(KyDocument* document, const KyCommandControllerCallbacks* callbacks) {
  cadhost::guardExport(__func__, [&] {
    if (document) document->CommandController().SetCallbacks(callbacks ? *callbacks : KyCommandControllerCallbacks{});
  });
}

bool KyExecuteCommand(KyDocument* document, const char16_t* line) {
  return cadhost::guardExport(__func__, false, [&] {
    return hasDrawing(document) && document->CommandController().ExecuteCommand(OdString(line));
  });
}

bool KyExecuteCommandObject(KyDocument* document, KyZAMModuleType module, std::uint16_t commandType,
                            std::uint64_t handle) {
  return cadhost::guardExport(__func__, false, [&] {
    return hasDrawing(document) && document->CommandController().ExecuteCommandObject(module, commandType, handle);
  });
}

void KySetResponseCommand(KyDocument* document, const char16_t* text) {
  cadhost::guardExport(__func__, [&] {
    if (!hasDrawing(document)) return;
    KyUserIO& userIO = document->CommandController();
    if (userIO.IsRequestActive()) userIO.setResponse(OdString(text));
  });
}

void KyConfirmCommand(KyDocument* document) {
  cadhost::guardExport(__func__, [&] { answer(document, KyObjectsCommand::CONFIRM_KEYWORD); });
}

void KyCancelCommand(KyDocument* document) {
  cadhost::guardExport(__func__, [&] { answer(document, KyObjectsCommand::CANCEL_KEYWORD); });
}

void KyRequestReadCommandParameters(KyDocument* document) {
  cadhost::guardExport(__func__, [&] { answer(document, KyObjectsCommand::READ_PARAMS_KEYWORD); });
}

void KyRequestReadCommandOptions(KyDocument* document) {
  cadhost::guardExport(__func__, [&] { answer(document, KyObjectsCommand::READ_OPTIONS_KEYWORD); });
}

KyItemDataList* KyGetCmdCtxActions(KyDocument* document) {
  return cadhost::guardExport(__func__, nullptr, [&]() -> KyItemDataList* {
    return hasDrawing(document) ? document->CommandController().GetCmdCtxActions() : nullptr;
  });
}
