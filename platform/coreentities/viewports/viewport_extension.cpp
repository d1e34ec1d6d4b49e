#include <coreentities/records/view_records.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/viewport_table.h>

#include "platform/coreentities/records/record_values.h"

namespace {

constexpr std::int16_t kVersion = 1;
constexpr char16_t kDictionaryKey[] = u"KY_VIEW";

}  // namespace

DRAWKIT_DEFINE_CLASS(KyBaseViewportExtDicObject, .appName = u"coreentities");

OdDbObjectId KyBaseViewportExtDicObject::kyGetExtDicObjectId(const OdDbViewportTableRecord* viewport) {
  static const OdString key = kDictionaryKey;
  const auto dictionary = viewport ? viewport->extensionDictionary().openAs<OdDbDictionary>() : nullptr;
  return dictionary ? dictionary->getAt(key) : OdDbObjectId();
}

KyBaseViewportExtDicObjectPtr KyBaseViewportExtDicObject::kyGetExtDicObject(const OdDbViewportTableRecord* viewport,
                                                                            OdDb::OpenMode mode, bool create) {
  auto extension = kyGetExtDicObjectId(viewport).openAs<KyBaseViewportExtDicObject>(mode);
  if (extension || !create || !viewport || !viewport->objectId().isValid()) return extension;

  const OdDbObjectPtr writable = viewport->objectId().openObject(OdDb::kForWrite);
  const OdDbDictionaryPtr dictionary = writable->createExtensionDictionary().safeOpenObject(OdDb::kForWrite);
  extension = createObject();
  dictionary->setAt(kDictionaryKey, extension);
  return extension;
}

OdDbObjectId KyBaseViewportExtDicObject::viewportId() const {
  const OdDbObjectPtr dictionary = ownerId().openObject(OdDb::kForRead, /*openErased=*/true);
  return dictionary ? dictionary->ownerId() : OdDbObjectId();
}

void KyBaseViewportExtDicObject::setViewType(ViewType type) { setField(viewType_, type); }
void KyBaseViewportExtDicObject::setSectionId(const OdDbObjectId& sectionId) { setField(sectionId_, sectionId); }
void KyBaseViewportExtDicObject::setViewName(const OdString& name) { setField(viewName_, name); }

void KyBaseViewportExtDicObject::setLevelsOffset(bool enable, double offset) {
  setField(enableLevelsOffset_, enable);
  setField(levelsOffset_, offset);
}

std::optional<KyBackgroundsVisibility> KyBaseViewportExtDicObject::levelBackgroundVisibility(
    const OdDbObjectId& levelId) const {
  const auto found = backgrounds_.find(levelId);
  return found == backgrounds_.end() ? std::nullopt : std::optional(found->second);
}

void KyBaseViewportExtDicObject::setLevelBackgoundVisibiity(const OdDbObjectId& levelId,
                                                            KyBackgroundsVisibility visibility) {
  if (levelBackgroundVisibility(levelId) == visibility) return;
  assertWriteEnabled();
  backgrounds_[levelId] = visibility;
}

void KyBaseViewportExtDicObject::removeLevelBackgound(const OdDbObjectId& levelId) {
  if (!backgrounds_.contains(levelId)) return;
  assertWriteEnabled();
  backgrounds_.erase(levelId);
}

KyItemDataList* KyBaseViewportExtDicObject::kyGetItemData() const {
  return kyMakeFilledRecord<KyBaseViewportExtDicObjectDataList>();
}

void KyBaseViewportExtDicObject::kyFillItemData(KyItemDataList* record) const {
  auto* own = KyBaseViewportExtDicObjectDataList::cast(record);
  if (!own) return;
  own->objectHandle = getDbHandle();
  base::copyText(own->data.viewName, viewName_);
  own->data.viewType = viewType_;
  own->data.sectionHandle = sectionId_.getHandle();
  own->data.enableLevelsOffset = enableLevelsOffset_;
  own->data.levelsOffset = levelsOffset_;
}

void KyBaseViewportExtDicObject::kySetItemData(const KyItemDataList* record) {
  const auto* own = KyBaseViewportExtDicObjectDataList::cast(record);
  if (!own) return;
  const KyBaseViewportExtDicObjectData& data = own->data;
  nonNegativeValue(data.levelsOffset, u"levels offset");

  // This record comes along with every change of the grid, and an event here would set the view up anew.
  if (data.enableLevelsOffset != enableLevelsOffset_ || data.levelsOffset != levelsOffset_) {
    setLevelsOffset(data.enableLevelsOffset, data.levelsOffset);
  }
  if (const OdString name = base::textOf(data.viewName); name != viewName_) setViewName(name);
}

void KyBaseViewportExtDicObject::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->writeFields(kVersion, viewType_, sectionId_, viewName_, enableLevelsOffset_, levelsOffset_, backgrounds_);
}

OdResult KyBaseViewportExtDicObject::dwgInFields(OdDbDwgFiler* filer) {
  return filer->readFields(OdDbObject::dwgInFields(filer), kVersion, viewType_, sectionId_, viewName_,
                           enableLevelsOffset_, levelsOffset_, backgrounds_);
}
