// Legends, as a host lays them out: the script's label styles and tables become the drawing's legend layout, which
// each level takes in turn.

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/legends.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/item_types.h>
#include <fmt/format.h>

#include <cstddef>

#include "host/script/arguments.h"
#include "host/script/player.h"

namespace script {

namespace {

// Scans the entities of the whole document and adds 1 for each whose level matches, so the cost
// grows with the drawing and not with the level. Legend must be the record type that belongs to
// itemType, as the records are read through it.
template <class Legend>
std::size_t countOnLevel(KyDocument* document, std::uint16_t itemType, host::Handle level) {
  std::size_t count = 0;
  for (const Legend* legend : host::Records<Legend>(KyGetEntities(document, KyZAMModuleType::BaseObjects, itemType))) {
    count += legend->data.levelHandle == level;
  }
  return count;
}

}  // namespace

void Player::label(const Statement& statement) { legends_.addLabel(statement, legendPropertiesOf(drawing())); }

void Player::table(const Statement& statement) { legends_.addTable(statement, legendPropertiesOf(drawing())); }

void Player::legends(const Statement& statement) {
  const Arguments arguments(statement, {"recreate"});
  arguments.noMoreWordsThan(0);
  if (legends_.empty()) throw Problem("there is nothing to lay out: give a \"label\" or a \"table\" first");
  const bool recreate = arguments.flag("recreate").value_or(false);
  // One layout serves every level of the loop, and this variable holds it while the raw pointer is
  // passed on.
  const auto layout = legends_.record();
  const host::Handle current = KyGetDocumentCurrentLevelId(drawing());
  for (const auto* level : drawing().levels()) {
    // The update call takes no level, so the level must be made current first.
    KySetDocumentCurrentLevelId(drawing(), level->objectHandle);
    windows_->pumpMessages();
    KyLegendLayoutUpdate(drawing(), layout.get(), recreate);
    // Counted after the update, so legends that were already on the level and are still there
    // count as well.
    const std::size_t labels =
        countOnLevel<KyBaseLabelLegendEntityDataList>(drawing(), KyBaseItemType::LabelLegend, level->objectHandle);
    const std::size_t tables =
        countOnLevel<KyBaseTableLegendEntityDataList>(drawing(), KyBaseItemType::TableLegend, level->objectHandle);
    out_ << fmt::format("legends on level \"{}\": {} label{}, {} table{}\n",
                        base::ToUtf8String(base::textOf(level->data.name)), labels, labels == 1 ? "" : "s", tables,
                        tables == 1 ? "" : "s");
  }
  // Gives the drawing back the level that was current before the loop.
  KySetDocumentCurrentLevelId(drawing(), current);
  windows_->pumpMessages();
}

}  // namespace script
