#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/drawkit/database/database_header.h"
#include "platform/drawkit/database/object_store.h"
#include "platform/drawkit/files/container.h"

namespace drawkit::container {
namespace {

constexpr std::size_t kNumberSize = sizeof(std::uint32_t);
constexpr std::size_t kSmallestFrame = kFrameMarker.size() + 6 * kNumberSize;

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

struct Frame {
  std::uint32_t handle = 0;
  std::uint32_t owner = 0;
  std::string_view className;
  std::string_view references;
  std::string_view fields;
  std::string_view payload;
  std::uint32_t checksum = 0;
  OdDbStub* stub = nullptr;

  OdString wideClassName() const {
    std::u16string name(className.size() / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), className.data(), className.size());
    return name;
  }

  OdString description() const { return u"object " + OdDbHandle(handle).ascii() + u" (" + wideClassName() + u")"; }
};

Frame takeFrame(Cursor& file, bool verify) {
  if (file.take(kFrameMarker.size()) != kFrameMarker) failDamaged(u"an object is not where it should be");
  const std::uint32_t size = file.number();
  const std::uint32_t checksum = file.number();
  Cursor payload(file.take(size));
  if (verify && checksumOf(payload.rest()) != checksum) failDamaged(u"the checksum of an object is wrong");

  Frame frame;
  frame.payload = payload.rest();
  frame.checksum = checksum;
  frame.handle = payload.number();
  frame.owner = payload.number();
  frame.className = payload.list(sizeof(char16_t));
  frame.references = payload.list(kNumberSize);
  frame.fields = payload.rest();
  return frame;
}

class Reader {
 public:
  Reader(OdDbDatabase& database, const LossReport& reportLoss)
      : store_(ObjectStore::of(database)), reportLoss_(reportLoss) {}

  // Without a recovery, the checksum of the whole file is first worked out from those that its frames give, and each
  // of these is checked as its object is read, while its bytes are still at hand: a walk of the whole file for its
  // checksum alone was a quarter of what an open of a large drawing waited for memory. Whenever anything is wrong the
  // whole file is checked after all, so that a damaged file is refused for its checksum, as before anything else.
  void read(std::string_view file) {
    file_ = file;
    checkedByFrames_ = !reportLoss_ && file.size() >= kMagic.size() + 4 * kNumberSize;
    try {
      readChecked(file);
    } catch (const OdError&) {
      if (checkedByFrames_) requireRightChecksum();
      throw;
    }
  }

 private:
  void requireRightChecksum() {
    checkedByFrames_ = false;
    if (!hasRightChecksum(file_)) lose(u"its checksum is wrong");
  }

  void readChecked(std::string_view file) {
    const bool intact = checkedByFrames_ || hasRightChecksum(file);
    if (!intact) lose(u"its checksum is wrong");

    Cursor body(intact ? file.substr(0, file.size() - kNumberSize) : file);
    body.take(kMagic.size());
    const std::uint32_t version = body.number();
    const std::uint32_t objectCount = body.number();
    const std::uint32_t nextHandle = body.number();
    if (intact && version > kFormatVersion) {
      throw OdError(OdResult::kNewerVersion, u"The drawing was saved by a newer version of the program.");
    }

    FileChecksum whole;
    whole.add(file.substr(0, kMagic.size() + 3 * kNumberSize));
    std::vector<Frame> frames =
        reportLoss_ ? salvageFrames(body.rest()) : takeFrames(body, objectCount, checkedByFrames_ ? &whole : nullptr);
    if (checkedByFrames_ && whole.value() != Cursor(file.substr(file.size() - kNumberSize)).number()) {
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

  static bool hasRightChecksum(std::string_view file) {
    if (file.size() < kNumberSize) return false;
    const std::size_t covered = file.size() - kNumberSize;
    return checksumOf(file.substr(0, covered)) == Cursor(file.substr(covered)).number();
  }

  // The checksum of the whole has vouched for these, or is worked out into `whole` from their heads, as each is
  // taken: a second walk over the heads of a large drawing's frames found them out of the caches.
  static std::vector<Frame> takeFrames(Cursor body, std::size_t expected, FileChecksum* whole) {
    constexpr std::size_t kFrameHead = kFrameMarker.size() + 2 * kNumberSize;
    std::vector<Frame> frames;
    frames.reserve(std::min(expected, body.rest().size() / kSmallestFrame));
    while (!body.rest().empty()) {
      const Frame& frame = frames.emplace_back(takeFrame(body, false));
      if (!whole) continue;
      whole->add({frame.payload.data() - kFrameHead, kFrameHead});
      whole->addChecked(frame.checksum, frame.payload.size());
    }
    return frames;
  }

  static std::vector<Frame> salvageFrames(std::string_view rest) {
    std::vector<Frame> frames;
    for (auto at = rest.find(kFrameMarker); at != std::string_view::npos; at = rest.find(kFrameMarker)) {
      Cursor candidate(rest.substr(at));
      try {
        frames.push_back(takeFrame(candidate, true));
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

  // Handles ascend and owners come first, so ownership cannot run in a circle.
  void reserve(Frame& frame) {
    if (frame.handle < store_.nextHandle() || frame.handle >= handleBound_) {
      return lose(frame.description() + u" has a wrong handle");
    }
    OdDbStub* owner = store_.find(frame.owner);
    const bool isRoot = frame.owner == 0 && store_.handleCount() == 0;
    if (!owner && !isRoot) return lose(frame.description() + u" has no owner");
    frame.stub = &store_.reserve(owner, frame.handle);
  }

  void load(const Frame& frame) {
    if (checkedByFrames_ && checksumOf(frame.payload) != frame.checksum) requireRightChecksum();
    OdDbStub& stub = *frame.stub;
    if (stub.owner && !stub.owner->object) return lose(frame.description() + u" has no owner");
    const OdDbObjectPtr object = decode(frame);
    if (!object) return;
    store_.adoptLoaded(stub, *object);
    if (!stub.owner) hasHeader_ = object->isA() == DatabaseHeader::desc();
  }

  OdDbObjectPtr decode(const Frame& frame) {
    OdResult code = OdResult::kDamagedFile;
    OdString reason;
    try {
      const OdDbObjectPtr object = classOf(frame).create();
      fields_.bytes.assign(frame.fields);
      fillReferencesOf(frame);
      fillFromReused(*object, fields_, OdDbDwgFiler::kFileFiler);
      return object;
    } catch (const OdError& error) {
      if (error.code() == OdResult::kNewerVersion || error.code() == OdResult::kUnsupportedFormat) code = error.code();
      reason = error.description();
    } catch (const std::exception& error) {
      reason = OdString::fromUtf8(error.what());
    }
    const OdString text = u"Cannot read " + frame.description() + u" of the drawing: " + reason;
    if (!reportLoss_) throw OdError(code, text);
    reportLoss_(text);
    return nullptr;
  }

  OdRxClass& classOf(const Frame& frame) {
    OdRxClass*& rxClass = classes_[frame.className];
    if (!rxClass) rxClass = OdRxClass::find(frame.wideClassName());
    if (!rxClass || !rxClass->isDerivedFrom(OdDbObject::desc())) {
      throw OdError(OdResult::kUnsupportedFormat, u"Its class is not known.");
    }
    return *rxClass;
  }

  void fillReferencesOf(const Frame& frame) {
    std::vector<OdDbFiledData::Reference>& references = fields_.references;
    references.clear();
    for (Cursor list(frame.references); !list.rest().empty();) {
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

  std::string_view file_;
  bool checkedByFrames_ = false;
  ObjectStore& store_;
  std::uint32_t handleBound_ = kHandleLimit;
  const LossReport& reportLoss_;
  std::unordered_map<std::string_view, OdRxClass*> classes_;
  // One for all objects: a copy of each one's fields, made and let go between the objects themselves, would scatter
  // them through memory, and every later walk of the drawing would pay for it.
  OdDbFiledData fields_;
  bool hasHeader_ = false;
};

}  // namespace

void read(OdDbDatabase& database, std::string_view file, const LossReport& reportLoss) {
  Reader(database, reportLoss).read(file);
}

}  // namespace drawkit::container
