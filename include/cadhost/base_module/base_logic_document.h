#pragma once

#include <base/export.h>
#include <cadhost/backgrounds/level_objects_manager.h>
#include <cadhost/levels/levels_manager.h>
#include <cadhost/modules/logic_document.h>

class KyBaseAppObjDocument;

/// What the base logic module keeps for a drawing.
class DUCT_API KyBaseLogicDocument : public KyLogicDocument {
 public:
  KyBaseLogicDocument(KyDocument* document, KyZAMLogicModule* module);

  KyLevelsManager& levelsManager() { return levelsManager_; }
  const KyLevelsManager& levelsManager() const { return levelsManager_; }
  KyBaseLevelObjectsManager& levelObjectsManager() { return levelObjectsManager_; }
  const KyBaseLevelObjectsManager& levelObjectsManager() const { return levelObjectsManager_; }

  /// The project data of the base objects, or null.
  KyBaseAppObjDocument* kyAppObjDocument() const;

 private:
  KyLevelsManager levelsManager_;
  KyBaseLevelObjectsManager levelObjectsManager_;
};
