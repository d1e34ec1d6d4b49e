#pragma once

#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/runtime/error.h>

class KyDbDatabase;
class KyDocument;

namespace cadhost {

/// What every tool of the utilities command works with. It throws OdError_NotThatKindOfClass for a context that is no
/// drawing's, or whose input is no drawing's.
struct UtilitiesInput {
  explicit UtilitiesInput(OdEdCommandContext* context);

  OdDbCommandContext& context;
  OdDbUserIO& io;
  OdDbDatabase& database;
  /// Null when the database belongs to no document.
  KyDocument* document;
};

}  // namespace cadhost
