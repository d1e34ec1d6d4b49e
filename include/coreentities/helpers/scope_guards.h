#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/database/types.h>
#include <drawkit/graphics/draw_context.h>

#include <optional>

class OdDbDatabase;

/// Restores all drawing traits at the end of its scope.
class KySubEntityTraitsSaver {
 public:
  explicit KySubEntityTraitsSaver(OdGiTraits& traits) : traits_(traits), saved_(traits) {}
  explicit KySubEntityTraitsSaver(OdGiCommonDraw* draw) : KySubEntityTraitsSaver(draw->traits()) {}
  ~KySubEntityTraitsSaver() { traits_ = saved_; }
  KySubEntityTraitsSaver(const KySubEntityTraitsSaver&) = delete;
  KySubEntityTraitsSaver& operator=(const KySubEntityTraitsSaver&) = delete;

 private:
  OdGiTraits& traits_;
  OdGiTraits saved_;
};

/// Shows or hides an entity for the length of its scope. Neither a file nor the undo history learns of it, whatever
/// happens to the entity meanwhile, and the entity is not kept open.
class DUCT_API KyVisibilitySaver {
 public:
  KyVisibilitySaver(const OdDbObjectId& entityId, OdDb::Visibility visibility);
  ~KyVisibilitySaver();
  KyVisibilitySaver(const KyVisibilitySaver&) = delete;
  KyVisibilitySaver& operator=(const KyVisibilitySaver&) = delete;

 private:
  OdDbObjectId entityId_;
  std::optional<OdDb::Visibility> saved_;
};

/// Holds a database in a multi-threaded mode for the length of its scope.
class DUCT_API KyMultiThreadedModeSaver {
 public:
  KyMultiThreadedModeSaver(OdDbDatabase* database, OdDb::MultiThreadedMode mode);
  ~KyMultiThreadedModeSaver();
  KyMultiThreadedModeSaver(const KyMultiThreadedModeSaver&) = delete;
  KyMultiThreadedModeSaver& operator=(const KyMultiThreadedModeSaver&) = delete;

 private:
  OdDbDatabase* database_;
  OdDb::MultiThreadedMode saved_;
};
