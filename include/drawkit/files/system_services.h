#pragma once

#include <base/export.h>
#include <drawkit/files/stream.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

/// The kit's way to the file system; odInitialize takes one.
class DUCT_API OdRxSystemServices : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdRxSystemServices, OdRxObject);

  /// Opens a file, whose path may have either separator. Throws OdError(kCannotOpenFile).
  ///
  /// Nothing reaches the disk before flush, which replaces the file in one step. So no reader ever sees half a file and
  /// nothing needs a lock, whatever `share` says; and a stream that is dropped unflushed leaves the old file as it was.
  virtual OdStreamBufPtr createFile(const OdString& path, std::uint32_t access = Oda::kFileRead,
                                    Oda::FileShareMode share = Oda::kShareDenyNo,
                                    Oda::FileCreationDisposition disposition = Oda::kOpenExisting);
};

/// The base for an application's services. The defaults are all it needs.
using ExSystemServices = OdRxSystemServices;
