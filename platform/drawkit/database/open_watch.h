#pragma once

#include <drawkit/database/object_id.h>

#include <utility>
#include <vector>

namespace drawkit {

/// Notes the ids that this thread opens, or tries to, for as long as it lives. That tells a cache which objects went
/// into a result. Watches nest; an inner one keeps what it sees to itself.
class OpenWatch {
 public:
  OpenWatch() : outer_(std::exchange(current_, this)) {}
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;
  ~OpenWatch() { current_ = outer_; }

  /// An id may come more than once.
  const std::vector<OdDbObjectId>& opened() const { return opened_; }

  static void note(OdDbObjectId id) {
    if (!current_ || !id) return;
    std::vector<OdDbObjectId>& opened = current_->opened_;
    if (opened.empty() || opened.back() != id) opened.push_back(id);
  }

 private:
  static inline thread_local OpenWatch* current_ = nullptr;

  OpenWatch* outer_;
  std::vector<OdDbObjectId> opened_;
};

}  // namespace drawkit
