#pragma once

#include <drawkit/database/object_id.h>
#include <drawkit/database/reactors.h>
#include <drawkit/graphics/model.h>
#include <drawkit/graphics/recording.h>

#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/drawkit/graphics/recording/look_resolver.h"
#include "platform/drawkit/graphics/tracing/clipping.h"
#include "platform/drawkit/graphics/view/box_tree.h"

namespace drawkit::graphics {

/// The graphics of a drawing's model space, as one view sees them. Bringing them up to date costs what has changed,
/// and entities that the view's clip planes leave out are never drawn at all.
///
/// An entity is drawn again when it changes, when another entity that it opened while drawing does, and when the
/// camera changes in a way that it asked about. Any change outside model space has everything drawn again, but for one
/// of an object that decides only how entities look, which has what is shown drawn again. While there are clip planes,
/// the cache keeps where each entity lies, so that new planes, or such a change, cost what the planes let through and
/// what they no longer do, not a look at every entity of the drawing.
class DrawingCache final : private OdDbChangeObserver {
 public:
  DrawingCache(OdDbDatabase& database, OdGsModel* model);
  DrawingCache(const DrawingCache&) = delete;
  DrawingCache& operator=(const DrawingCache&) = delete;
  ~DrawingCache();

  /// Null once the database is gone; the cache is then empty.
  OdDbDatabase* database() const { return database_; }

  /// Has everything drawn again: needed when something changes that entities may read while drawing or measuring
  /// themselves. New clip planes need nothing: the next refresh sees them.
  void invalidate() { complete_ = false; }
  /// Has what the clip planes let through drawn again, for a change that entities may read while drawing but that
  /// moves none of them.
  void redrawShown() { redrawShown_ = true; }
  void refresh(const OdGiRecordingSetup& setup, Planes clip);
  /// Where the graphics have changed since the last call: the world boxes of what was drawn there before and of what
  /// is drawn there now.
  struct Damage {
    bool everywhere = false;
    std::vector<OdGeExtents3d> boxes;
  };
  Damage takeDamage() { return std::exchange(damage_, {}); }

  /// The recordings whose boxes pass the test, in drawing order. They are valid until the next refresh.
  std::vector<const OdGiRecording*> find(const BoxTree::Test& test);

  /// The first exception that an entity has thrown since the last call. Such an entity shows nothing.
  std::exception_ptr takeFailure() { return std::exchange(failure_, nullptr); }

 private:
  struct Entry {
    OdDbObjectId id;
    std::uint64_t handle = 0;
    bool stale = false;
    bool listedDependent = false;
    /// Its box lay outside the clip planes when it was last looked at, so it has no recording.
    bool clippedAway = false;
    /// It gave no box when it was last looked at under clip planes, so that it is drawn whatever they are.
    bool unbounded = false;
    bool listedUnbounded = false;
    OdGiRecording recording = {};
  };

  /// What the clip planes made of an entity.
  struct Placed {
    OdGiRecording recording;
    OdGeExtents3d extents;  ///< Only while there are planes, and only when it gives a box.
    bool clippedAway = false;
    bool found = false;  ///< Not erased.
  };

  void objectChanged(const OdDbObject& object, Change change) noexcept override;
  void databaseClosing(const OdDbDatabase& database) noexcept override;

  void clear();
  void startOver();
  void noteDamage(const OdGiRecording& recording);
  void markStale(OdDbObjectId id);
  void markReadersStale(OdDbObjectId changed);
  void noteReads(OdDbObjectId reader, std::span<const OdDbObjectId> opened);
  void markDependentsStale(const OdGsProjection& before, const OdGsProjection& now);
  /// Brings the entries from the planes of the last refresh to these; neither is empty.
  void reclip(Planes clip);
  Placed recordEntity(OdDbObjectId id, const OdGiRecordingSetup& setup, Planes clip, LookResolver& looks);

  OdDbDatabase* database_;
  OdDbObjectId modelSpace_;
  OdGsModelPtr model_;

  std::vector<Entry> entries_;
  std::unordered_map<OdDbStub*, std::size_t> entryOf_;
  std::unordered_map<OdDbStub*, std::vector<OdDbObjectId>> readersOf_;
  std::vector<std::size_t> stale_;
  // The entries whose recordings asked about the camera, and some that no longer do: a change of the camera looks at
  // these alone, not at every entity of the drawing, most of which are clipped away or plain geometry.
  std::vector<std::size_t> dependents_;
  BoxTree boxes_;
  /// Where each entry lay under the clip planes when it was last looked at, while there are planes: what new planes
  /// let through and what they no longer do are found here. Those that gave no box are listed apart.
  BoxTree extents_;
  std::vector<std::size_t> unbounded_;
  std::vector<OdGiClipPlane> clip_;

  bool complete_ = false;
  bool redrawShown_ = false;
  std::uint64_t definitionStamp_ = 0;
  std::uint64_t looksStamp_ = 0;
  std::uint64_t modelGeneration_ = 0;
  std::optional<OdGsProjection> projection_;
  Damage damage_{.everywhere = true, .boxes = {}};
  std::exception_ptr failure_;
};

}  // namespace drawkit::graphics
