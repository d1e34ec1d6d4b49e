#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/drawkit/database/database_header.h"
#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/files/container.h"

namespace drawkit::container {
namespace {

constexpr std::size_t kNumberSize = sizeof(std::uint32_t);
constexpr std::size_t kFileHead = kMagic.size() + 3 * kNumberSize;
constexpr std::size_t kFrameHead = kFrameMarker.size() + 2 * kNumberSize;
constexpr std::size_t kSmallestFrame = kFrameHead + 4 * kNumberSize;

[[noreturn]] void failDamaged(const OdString& detail) {
  throw OdError(OdResult::kDamagedFile, u"The drawing file is damaged: " + detail + u".");
}

// Takes things off the front of some bytes, and throws when they are not there.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : rest_(bytes) {}

  std::string_view rest() const { return rest_; }

  std::string_view take(std::size_t size) {
    if (size > rest_.size()) failDamaged(u"it ends too early");
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return taken;
  }

  std::uint32_t number() {
    std::uint32_t value = 0;
    std::memcpy(&value, take(kNumberSize).data(), kNumberSize);
    return value;
  }

  /// A count, then so many items.
  std::string_view list(std::size_t itemSize) { return take(number() * itemSize); }

 private:
  std::string_view rest_;
};

// The bytes of the file, taken a piece of the stream at a time into a room that is kept for the next: a frame that runs
// on past the end of a piece is read again from its start, with the next piece.
class Pieces {
 public:
  explicit Pieces(const OdStreamBuf& stream)
      : stream_(&stream), size_(stream.size()), pieceSize_(std::max<std::size_t>(stream.pieceSize(), 1)) {}
  explicit Pieces(std::string_view whole) : size_(whole.size()), pieceSize_(SIZE_MAX), piece_(whole) {}

  std::uint64_t size() const { return size_; }
  std::size_t pieceSize() const { return pieceSize_; }

  /// `count` bytes from `offset` on, fewer where the file ends before `end`. Valid until the next call.
  std::string_view at(std::uint64_t offset, std::size_t count, std::uint64_t end) {
    end = std::min(end, size_);
    if (offset >= end) return {};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, end - offset));
    if (offset < start_ || offset - start_ + count > piece_.size()) {
      start_ = offset;
      // A file that has shrunk since it was opened gives fewer.
      piece_ = stream_ ? stream_->readPiece(offset,
                                            std::min<std::uint64_t>(std::max(count, pieceSize_), size_ - offset), room_)
                       : std::string_view();
    }
    return piece_.substr(offset - start_, count);
  }

 private:
  const OdStreamBuf* stream_ = nullptr;
  std::uint64_t size_ = 0;
  std::size_t pieceSize_ = 0;
  std::uint64_t start_ = 0;
  std::string_view piece_;
  std::string room_;
};

// Where a frame is in the file, and what the reserving of its object needs; the rest is read again as it is loaded.
struct Frame {
  std::uint64_t payloadAt = 0;
  std::uint32_t size = 0;
  std::uint32_t checksum = 0;
  std::uint32_t handle = 0;
  std::uint32_t owner = 0;
  OdDbStub* stub = nullptr;
};

// A frame's payload, in bytes that last until the file is read again.
struct Payload {
  std::uint32_t handle = 0;
  std::uint32_t owner = 0;
  std::string_view className;
  std::string_view references;
  std::string_view fields;

  explicit Payload(std::string_view bytes) {
    Cursor payload(bytes);
    handle = payload.number();
    owner = payload.number();
    className = payload.list(sizeof(char16_t));
    references = payload.list(kNumberSize);
    fields = payload.rest();
  }

  OdString wideClassName() const {
    std::u16string name(className.size() / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), className.data(), className.size());
    return name;
  }

  OdString description() const { return u"object " + OdDbHandle(handle).ascii() + u" (" + wideClassName() + u")"; }
};

// Takes the frame off the front of `file`, whose first byte is at `at` in the file.
Frame takeFrame(Cursor& file, std::uint64_t at, bool verify) {
  if (file.take(kFrameMarker.size()) != kFrameMarker) failDamaged(u"an object is not where it should be");
  const std::uint32_t size = file.number();
  const std::uint32_t checksum = file.number();
  const std::string_view bytes = file.take(size);
  if (verify && checksumOf(bytes) != checksum) failDamaged(u"the checksum of an object is wrong");
  const Payload payload(bytes);
  return {at + kFrameHead, size, checksum, payload.handle, payload.owner};
}

class Reader {
 public:
  Reader(OdDbDatabase& database, const OdStreamBuf& stream, const LossReport& reportLoss)
      : file_(reportLoss ? Pieces(stream.bytes()) : Pieces(stream)),
        store_(ObjectStore::of(database)),
        reportLoss_(reportLoss) {}

  // Without a recovery, the checksum of the whole file is first worked out from those that its frames give, and each
  // of these is checked as its object is read, while its bytes are still at hand: a walk of the whole file for its
  // checksum alone was a quarter of what an open of a large drawing waited for memory. Whenever anything is wrong the
  // whole file is checked after all, so that a damaged file is refused for its checksum, as before anything else.
  // The file is read in pieces twice: for the frames' heads, and for their objects once all are reserved.
  void read() {
    checkedByFrames_ = !reportLoss_ && file_.size() >= kFileHead + kNumberSize;
    try {
      readChecked();
    } catch (const OdError&) {
      if (checkedByFrames_) requireRightChecksum();
      throw;
    }
  }

 private:
  void requireRightChecksum() {
    checkedByFrames_ = false;
    if (!hasRightChecksum()) lose(u"its checksum is wrong");
  }

  void readChecked() {
    const bool intact = checkedByFrames_ || hasRightChecksum();
    if (!intact) lose(u"its checksum is wrong");

    const std::uint64_t end = intact ? file_.size() - kNumberSize : file_.size();
    const std::string_view head = file_.at(0, kFileHead, end);
    Cursor body(head);
    body.take(kMagic.size());
    const std::uint32_t version = body.number();
    const std::uint32_t objectCount = body.number();
    const std::uint32_t nextHandle = body.number();
    if (intact && version > kFormatVersion) {
      throw OdError(OdResult::kNewerVersion, u"The drawing was saved by a newer version of the program.");
    }

    FileChecksum whole;
    whole.add(head);
    std::vector<Frame> frames =
        reportLoss_ ? salvageFrames(end) : takeFrames(end, objectCount, checkedByFrames_ ? &whole : nullptr);
    if (checkedByFrames_ && whole.value() != Cursor(file_.at(end, kNumberSize, file_.size())).number()) {
      requireRightChecksum();
    }
    if (frames.size() != objectCount) {
      lose(OdString::format(u"%d of its %d objects can be read", frames.size(), objectCount));
    }
    // A sound file's seed lies above all its handles. One handle beyond it could use up the handles left, so that
    // the drawing opens but takes no new object. A damaged seed is no guide to what can be salvaged.
    if (intact && nextHandle <= kHandleLimit) handleBound_ = nextHandle;
    store_.expectHandles(frames.size());
    for (Frame& frame : frames) reserve(frame);
    if (nextHandle <= kHandleLimit) store_.skipHandlesBelow(nextHandle);
    for (const Frame& frame : frames) {
      if (frame.stub) load(frame);
    }
    if (!hasHeader_ || !store_.header().standard.areSound()) failDamaged(u"its tables are incomplete");
  }

  bool hasRightChecksum() {
    if (file_.size() < kNumberSize) return false;
    const std::uint64_t covered = file_.size() - kNumberSize;
    std::uint32_t crc = 0;
    for (std::uint64_t at = 0; at < covered;) {
      const std::string_view piece = file_.at(at, file_.pieceSize(), covered);
      if (piece.empty()) return false;
      crc = continueChecksum(crc, piece);
      at += piece.size();
    }
    const std::string_view stored = file_.at(covered, kNumberSize, file_.size());
    return stored.size() == kNumberSize && Cursor(stored).number() == crc;
  }

  // The checksum of the whole has vouched for these, or is worked out into `whole` from their heads, as each is
  // taken: a second walk over the heads of a large drawing's frames found them out of the caches.
  std::vector<Frame> takeFrames(std::uint64_t end, std::size_t expected, FileChecksum* whole) {
    std::vector<Frame> frames;
    frames.reserve(std::min<std::uint64_t>(expected, (end - kFileHead) / kSmallestFrame));
    for (std::uint64_t at = kFileHead; at < end;) {
      Cursor head(file_.at(at, kFrameHead, end));
      if (head.take(kFrameMarker.size()) != kFrameMarker) failDamaged(u"an object is not where it should be");
      const std::string_view bytes = file_.at(at, kFrameHead + head.number(), end);
      Cursor frame(bytes);
      const Frame& taken = frames.emplace_back(takeFrame(frame, at, false));
      at = taken.payloadAt + taken.size;
      if (!whole) continue;
      whole->add(bytes.substr(0, kFrameHead));
      whole->addChecked(taken.checksum, taken.size);
    }
    return frames;
  }

  // A recovery reads the file whole.
  std::vector<Frame> salvageFrames(std::uint64_t end) {
    const std::string_view file = file_.at(0, end, end);
    std::string_view rest = file.substr(std::min<std::size_t>(kFileHead, file.size()));
    std::vector<Frame> frames;
    for (auto at = rest.find(kFrameMarker); at != std::string_view::npos; at = rest.find(kFrameMarker)) {
      Cursor candidate(rest.substr(at));
      try {
        frames.push_back(takeFrame(candidate, rest.data() + at - file.data(), true));
        rest = candidate.rest();
      } catch (const OdError&) {
        rest.remove_prefix(at + 1);  // What is skipped shows in the count of objects.
      }
    }
    return frames;
  }

  void lose(const OdString& detail) const {
    if (!reportLoss_) failDamaged(detail);
    reportLoss_(u"The drawing file is damaged: " + detail + u".");
  }

  OdString description(const Frame& frame) {
    return Payload(file_.at(frame.payloadAt, frame.size, file_.size())).description();
  }

  // Handles ascend and owners come first, so ownership cannot run in a circle.
  void reserve(Frame& frame) {
    if (frame.handle < store_.nextHandle() || frame.handle >= handleBound_) {
      return lose(description(frame) + u" has a wrong handle");
    }
    OdDbStub* owner = store_.find(frame.owner);
    const bool isRoot = frame.owner == 0 && store_.handleCount() == 0;
    if (!owner && !isRoot) return lose(description(frame) + u" has no owner");
    frame.stub = &store_.reserve(owner, frame.handle);
  }

  void load(const Frame& frame) {
    const std::string_view bytes = file_.at(frame.payloadAt, frame.size, file_.size());
    if (checkedByFrames_ && (bytes.size() != frame.size || checksumOf(bytes) != frame.checksum)) {
      requireRightChecksum();
      // What was read of it is not what its frame's head was read with: the file has changed in between.
      failDamaged(u"the checksum of an object is wrong");
    }
    const Payload payload(bytes);
    OdDbStub& stub = *frame.stub;
    if (stub.owner && !stub.owner->object) return lose(payload.description() + u" has no owner");
    const OdDbObjectPtr object = decode(payload);
    if (!object) return;
    store_.adoptLoaded(stub, *object);
    if (!stub.owner) hasHeader_ = object->isA() == DatabaseHeader::desc();
  }

  OdDbObjectPtr decode(const Payload& payload) {
    OdResult code = OdResult::kDamagedFile;
    OdString reason;
    try {
      const OdDbObjectPtr object = classOf(payload).create();
      fields_.bytes.assign(payload.fields);
      fillReferencesOf(payload);
      fillFromReused(*object, fields_, OdDbDwgFiler::kFileFiler);
      return object;
    } catch (const OdError& error) {
      if (error.code() == OdResult::kNewerVersion || error.code() == OdResult::kUnsupportedFormat) code = error.code();
      reason = error.description();
    } catch (const std::exception& error) {
      reason = OdString::fromUtf8(error.what());
    }
    const OdString text = u"Cannot read " + payload.description() + u" of the drawing: " + reason;
    if (!reportLoss_) throw OdError(code, text);
    reportLoss_(text);
    return nullptr;
  }

  OdRxClass& classOf(const Payload& payload) {
    auto known = classes_.find(payload.className);
    if (known == classes_.end()) {
      known = classes_.emplace(payload.className, OdRxClass::find(payload.wideClassName())).first;
    }
    OdRxClass* rxClass = known->second;
    if (!rxClass || !rxClass->isDerivedFrom(OdDbObject::desc())) {
      throw OdError(OdResult::kUnsupportedFormat, u"Its class is not known.");
    }
    return *rxClass;
  }

  void fillReferencesOf(const Payload& payload) {
    std::vector<OdDbFiledData::Reference>& references = fields_.references;
    references.clear();
    for (Cursor list(payload.references); !list.rest().empty();) {
      const std::uint32_t entry = list.number();
      references.push_back({idOf(entry & ~kOwnedBit), (entry & kOwnedBit) != 0});
    }
  }

  // An object that was erased before the save is not in the file, yet its id keeps its handle.
  OdDbObjectId idOf(std::uint32_t handle) {
    if (handle == 0) return {};
    OdDbStub* stub = store_.find(handle);
    return stub ? stub : &store_.reserve(nullptr, handle);
  }

  // Looked up by the bytes of a name, which do not outlast their piece.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };

  Pieces file_;
  bool checkedByFrames_ = false;
  ObjectStore& store_;
  std::uint32_t handleBound_ = kHandleLimit;
  const LossReport& reportLoss_;
  std::unordered_map<std::string, OdRxClass*, NameHash, std::equal_to<>> classes_;
  // One for all objects: a copy of each one's fields, made and let go between the objects themselves, would scatter
  // them through memory, and every later walk of the drawing would pay for it.
  OdDbFiledData fields_;
  bool hasHeader_ = false;
};

}  // namespace

void read(OdDbDatabase& database, const OdStreamBuf& stream, const LossReport& reportLoss) {
  Reader(database, stream, reportLoss).read();
}

}  // namespace drawkit::container
