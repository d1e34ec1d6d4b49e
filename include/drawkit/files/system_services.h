#pragma once

#include <base/export.h>
#include <drawkit/files/stream.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

/// The kit's way to the file system; odInitialize takes one.
class DUCT_API OdRxSystemServices : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdRxSystemServices, OdRxObject);

  /// Opens a file, whose path may have either separator. Throws OdError(kCannotOpenFile), also for a path that is not
  /// valid UTF-16.
  ///
  /// Nothing reaches the disk before flush, which replaces the file in one step. So no reader ever sees half a file and
  /// nothing needs a lock, whatever `share` says; and a stream that is dropped unflushed leaves the old file as it was.
  virtual OdStreamBufPtr createFile(const OdString& path, std::uint32_t access = Oda::kFileRead,
                                    Oda::FileShareMode share = Oda::kShareDenyNo,
                                    Oda::FileCreationDisposition disposition = Oda::kOpenExisting);
};

/// The base for an application's services. The defaults are all it needs.
using ExSystemServices = OdRxSystemServices;

namespace drawkit {

/// Throws OdError(kCannotOpenFile) for a path that names no file as it stands: one that is not valid UTF-16.
DUCT_API void requireValidPath(const OdString& path);

/// Throws OdError(kCannotOpenFile) unless createFile could make a file at the path: the path is empty, not valid
/// UTF-16, a folder, or in a folder that does not exist. Touches nothing.
DUCT_API void requirePlaceForFile(const OdString& path);

}  // namespace drawkit
