// Moving a level up or down among the others.

#include <base/scope_exit.h>
#include <cadhost/backgrounds/level_commands.h>
#include <cadhost/base_module/base_logic_document.h>
#include <cadhost/base_module/cadhost_module.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <coreentities/database/database.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/user_io.h>

#include <cstdint>

namespace {

const OdString kKeywords = u"CloneAndAddLevelAbove MoveLevelDown MoveLevelUp";

enum Keyword : int { CloneAndAddLevelAbove = 0, MoveLevelDown = 1, MoveLevelUp = 2 };

// One undo step: the levels exchanged, then every module's objects re-levelled. Any failure undoes all of it, also one
// that a module reports only by its result: levels moved without their ducts would be worse than no move.
void moveLevel(KyDocument& document, const OdDbObjectId& levelId, bool up) {
  bool success = true;
  document.StartTransaction(true, true);
  KyLevelsManager& levels = cadhostModule::Instance()->kyLogicDocumentForDb(&document)->levelsManager();
  const base::ScopeExit end([&] {
    char16_t error[base::kTextCapacity];
    g_KyZAMBaseService.TryOrWriteError(u"LevelCmds", error, [&] { document.EndTransaction(success, true, true); });
    levels.InhibitDatabaseReactorEvents(false);
  });
  try {
    const KyLevelElevations before = document.Database()->kyGetSortedLevelElevations(true);
    levels.InhibitDatabaseReactorEvents(true);
    if (levels.MoveLevel(levelId, up) && !document.PostProcessingLevelsOrderChange(before)) success = false;
  } catch (...) {
    success = false;
  }
}

}  // namespace

void KyBaseLevelObjectsCommands::execute(OdEdCommandContext* context) {
  // Each checked cast throws for an object of another class.
  const OdDbCommandContextPtr dbContext = context;
  const OdSmartPtr<OdDbUserIO> userIO = dbContext->userIO();
  OdDbUserIO& io = *userIO;
  const KyDbDatabasePtr database = dbContext->database();

  const int keyword = io.getKeyword(OdString::kEmpty, kKeywords, OdEdUserIO::kNoDefaultKeyword, 0, nullptr);
  if (keyword == MoveLevelDown || keyword == MoveLevelUp) {
    // The host sends the handle as a signed 32-bit number.
    const std::int64_t handle = io.getInt(OdString::kEmpty, 0, 0, OdString::kEmpty, nullptr);
    const OdDbObjectId levelId = database->getOdDbObjectId(static_cast<std::uint64_t>(handle));
    if (!levelId.isNull()) moveLevel(*database->document(), levelId, keyword == MoveLevelUp);
  }
  io.putString(OdString::kEmpty);
}
