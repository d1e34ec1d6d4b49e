/*
 * Hands both managers `this` while the logic document is still being constructed, and reaches the
 * application object through the database.
 */
#include <cadhost/base_module/base_logic_document.h>
#include <coreentities/app_objects/document.h>

KyBaseLogicDocument::KyBaseLogicDocument(KyDocument* document, KyZAMLogicModule* module)
    : KyLogicDocument(document, module), levelsManager_(this), levelObjectsManager_(this) {}

KyBaseAppObjDocument* KyBaseLogicDocument::kyAppObjDocument() const { return kyDatabase()->kyGetBaseAppObjDocument(); }
