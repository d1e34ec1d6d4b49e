#include <drawkit/database/object_iterator.h>

// Going backwards, the index wraps around from 0 to a number that no list reaches, and so ends the walk.

OdDbObjectIterator::OdDbObjectIterator(const std::vector<OdDbObjectId>& ids, bool atBeginning, bool skipErased)
    : ids_(&ids), index_(atBeginning ? 0 : ids.size() - 1), forwards_(atBeginning), skipErased_(skipErased) {
  if (skipErased_ && objectId().isErased()) step();
}

void OdDbObjectIterator::step() {
  if (done()) return;
  do {
    index_ = forwards_ ? index_ + 1 : index_ - 1;
  } while (skipErased_ && objectId().isErased());
}
