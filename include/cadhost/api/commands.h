#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>

#include <cstdint>

// Running commands and answering them. The common rules are in documents.h, the conversation in docs/commands.md.

extern "C" {

/// May be called before the drawing is open.
DUCT_API void KySetCommandControllerCallbacks(KyDocument* document, const KyCommandControllerCallbacks* callbacks);

// Both return when the command has ended, and meanwhile dispatch the thread's messages whenever it waits for input.

/// The words after a command's name answer its prompts. True also for an unknown, cancelled or failed command.
/// The exact line "KYLASTOBJCMD" runs nothing here: it gives the answer of the host's `executeLastCommandObject`,
/// which is asked to repeat the last object command, and false without that callback.
DUCT_API bool KyExecuteCommand(KyDocument* document, const char16_t* line);
/// `handle` names the object to work on, or is 0. False when the module has no commands.
DUCT_API bool KyExecuteCommandObject(KyDocument* document, KyZAMModuleType module, std::uint16_t commandType,
                                     std::uint64_t handle);

// Answers. Give them from a message or from the wait hook: one that is given inside `textChanged` or
// `requestForAString` comes before the wait has begun, and is dropped.

/// A number, a keyword, "x,y[,z]" in the user coordinate system, or the empty text for Enter.
DUCT_API void KySetResponseCommand(KyDocument* document, const char16_t* text);
// These send a keyword each. A request that does not offer it takes it as any other text.
DUCT_API void KyConfirmCommand(KyDocument* document);
DUCT_API void KyCancelCommand(KyDocument* document);
DUCT_API void KyRequestReadCommandParameters(KyDocument* document);
DUCT_API void KyRequestReadCommandOptions(KyDocument* document);

/// The context menu, as `KyBaseCmdCtxActionDataList` records: a chain of groups while an object command runs, and
/// otherwise one root whose sub-actions are the groups.
DUCT_API KyItemDataList* KyGetCmdCtxActions(KyDocument* document);

}  // extern "C"
