/*
 * Answers questions about a drawing's visual styles from its visual style dictionary, which a
 * shared helper opens afresh for each query. A startup task attaches the two extension objects to
 * the class descriptors of databases and objects, and callers reach the methods through those.
 */
#include <drawkit/database/database.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/visual_styles.h>
#include <drawkit/runtime/lifecycle.h>

namespace {

OdDbDictionaryPtr visualStylesOf(OdDbDatabase* database) {
  // A null database gives a null dictionary, which the callers turn into an empty id, array or
  // string.
  return database ? database->getVisualStyleDictionaryId(false).openAs<OdDbDictionary>() : nullptr;
}

const drawkit::StartupTask kAddExtensions{[] {
  OdDbDatabase::desc()->addX(OdDbBaseDatabasePE::desc(), drawkit::create<OdDbBaseDatabasePE>());
  OdDbObject::desc()->addX(OdDbBaseVisualStylePE::desc(), drawkit::create<OdDbBaseVisualStylePE>());
}};

}  // namespace

DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbBaseDatabasePE);
DRAWKIT_DEFINE_BUILT_IN_CLASS(OdDbBaseVisualStylePE);

OdDbObjectId OdDbBaseDatabasePE::getVisualStyleId(OdDbDatabase* database, const OdString& name) const {
  const OdDbDictionaryPtr styles = visualStylesOf(database);
  return styles ? styles->getAt(name) : OdDbObjectId();
}

OdDbObjectIdArray OdDbBaseDatabasePE::visualStyleIds(OdDbDatabase* database) const {
  const OdDbDictionaryPtr styles = visualStylesOf(database);
  return styles ? styles->ids() : OdDbObjectIdArray();
}

OdString OdDbBaseVisualStylePE::name(const OdDbObject* visualStyle) const {
  // A null object becomes a null database here, so `styles` is null too and the next line never
  // dereferences the object.
  const OdDbDictionaryPtr styles = visualStylesOf(visualStyle ? visualStyle->database() : nullptr);
  return styles ? styles->nameAt(visualStyle->objectId()) : OdString();
}
