/*
 * Copies entities, with all they own, into a block by way of their filed fields. Each original
 * gets a reserved stub and a pair in the mapping; then ownership is followed, references are
 * turned towards the copies, and the finished objects are appended. The work is done on a copy of
 * the caller's mapping, which is replaced only at the end.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/database/database.h>
#include <drawkit/database/id_mapping.h>

#include <utility>
#include <vector>

#include "platform/drawkit/database/object_store.h"

namespace {

using drawkit::ObjectStore;

// Makes all the copies before it appends any, so that a failure leaves the drawing and the mapping as they were.
class DeepClone {
 public:
  DeepClone(ObjectStore& destination, OdDbIdMapping mapping)
      : destination_(destination), mapping_(std::move(mapping)) {}

  void addEntity(OdDbObjectId original, OdDbObjectId block) {
    // An invalid id is passed over silently, while a valid one of something other than an entity
    // stops the whole clone.
    if (!original.isValid()) return;
    if (!drawkit::peek<OdDbEntity>(original)) throw OdError_NotThatKindOfClass();
    add(original, block, true);
  }

  OdDbIdMapping finish() && {
    // The list grows as it is walked.
    for (std::size_t i = 0; i < copies_.size(); ++i) addWhatIsOwnedBy(i);
    // By now each original has its pair, so two copies that refer to each other are both
    // translated, whichever is filled first.
    for (Copy& copy : copies_) fill(copy);
    for (Copy& copy : copies_) destination_.append(*copy.stub, *copy.object);
    return std::move(mapping_);
  }

 private:
  struct Copy {
    const OdDbObject* original;
    OdDbStub* stub;
    OdDbFiledData fields;
    OdDbObjectPtr object{};
  };

  void add(OdDbObjectId originalId, OdDbObjectId owner, bool primary) {
    // An original chosen twice, or already cloned under this mapping, is not copied again.
    if (OdDbIdPair known{originalId}; mapping_.compute(known) && known.isCloned) return;
    const OdDbObject* original = originalId.stub()->object;
    OdDbStub& stub = destination_.reserve(owner.stub());
    copies_.push_back({original, &stub, drawkit::fieldsOf(*original, OdDbDwgFiler::kDeepCloneFiler)});
    mapping_.assign({.key = originalId, .value = &stub, .isCloned = true, .isPrimary = primary, .isOwnerXlated = true});
  }

  void addWhatIsOwnedBy(std::size_t index) {
    // The references are copied first because add() may grow copies_ and move the element being
    // read.
    for (const auto& [id, owned] : std::vector(copies_[index].fields.references)) {
      if (owned && id.isValid()) add(id, copies_[index].stub, false);
    }
  }

  // A reference to a copied object leads to its copy. One that is not copied is kept if it is not
  // owned and lies in the destination drawing; otherwise it becomes null. So a layer reference
  // survives a clone within one drawing but not into another.
  OdDbObjectId translated(const OdDbFiledData::Reference& reference) const {
    if (OdDbIdPair pair{reference.id}; mapping_.compute(pair)) return pair.value;
    const bool reachable = !reference.owned && reference.id.database() == &destination_.database();
    return reachable ? reference.id : OdDbObjectId();
  }

  void fill(Copy& copy) const {
    for (auto& reference : copy.fields.references) reference.id = translated(reference);
    copy.object = drawkit::registeredClassOf(*copy.original).create();
    drawkit::fillFrom(*copy.object, std::move(copy.fields), OdDbDwgFiler::kDeepCloneFiler);
  }

  ObjectStore& destination_;
  OdDbIdMapping mapping_;
  std::vector<Copy> copies_;
};

}  // namespace

bool OdDbIdMapping::compute(OdDbIdPair& pair) const {
  const auto found = pairs_.find(pair.key);
  // On failure the pair is left untouched.
  if (found == pairs_.end()) return false;
  pair = found->second;
  return true;
}

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId ownerId, OdDbIdMapping& mapping,
                                    bool /*deferTranslation*/) {
  if (!ownerId.isValid() || !drawkit::peek<OdDbBlockTableRecord>(ownerId)) throw OdError(OdResult::kInvalidInput);
  if (mapping.destDb() && mapping.destDb() != ownerId.database()) throw OdError(OdResult::kWrongDatabase);

  ObjectStore& destination = ObjectStore::of(*ownerId.database());
  // Declared before the work starts, so events are held until the mapping has been handed back.
  const drawkit::EventQueue::Hold hold(destination.events());
  DeepClone clone(destination, mapping);
  for (const OdDbObjectId id : ids) clone.addEntity(id, ownerId);
  mapping = std::move(clone).finish();
  mapping.setDestDb(ownerId.database());
}
