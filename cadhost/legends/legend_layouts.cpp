/*
 * Turns the current layout into drawing resources and runs the refresh and removal of all legend
 * kinds. Resources come before legends, because a label looks up its layer, leader style and block
 * by module and component.
 */
#include <cadhost/document/document.h>
#include <cadhost/legends/legend_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/legends/legend_layout.h>

void KyBaseLegendManager::CreateOrUpdateLegendLayout(const KyDocument& document) {
  KyDbDatabase* database = document.Database();
  const KyBaseLegendLayoutAppObj* layout = database->kyGetCurrentLegendLayout();
  // Without a layout no resources are made, yet CreateOrUpdateLegends goes on, and its label
  // refresh then erases labels that have no style.
  if (!layout) return;
  for (const auto& [component, style] : layout->labelStyles()) {
    const KyZAMModuleType module = style.moduleType();
    const std::uint16_t itemType = style.componentType();
    // The text style goes first: the leader style call below rebuilds the block, whose attribute
    // copies the text size.
    CreateOrUpdateLegendLabelTextStyle(database, module, itemType, style.fontName(), style.textHeight());
    CreateOrUpdateLegendLabelLayer(database, module, itemType, style.Color(), style.lineWeight());
    CreateOrUpdateLegendLabelMLeaderStyle(database, module, itemType, style.boxShape(), style.boxSize());
  }
}

void KyBaseLegendManager::InitLayout(const KyDocument& document) {
  CreateOrUpdateLegendLayout(document);
  CreateOrUpdateLegendTableLayer(document.Database());
}

void KyBaseLegendManager::CreateOrUpdateTableLayout(const KyDocument& document) {
  CreateOrUpdateLegendTableLayer(document.Database());
}

void KyBaseLegendManager::DestroyLayout(const KyDocument&) {}

void KyBaseLegendManager::DestroyLegendLayout(const KyDocument&) {}

void KyBaseLegendManager::DestroyTableLayout(const KyDocument&) {}

void KyBaseLegendManager::CreateOrUpdateLegends(const KyDocument& document, bool recreate) {
  CreateOrUpdateLegendLayout(document);
  CreateOrUpdateLegendTableLayer(document.Database());
  CreateOrUpdateLabelLegends(document, recreate);
  CreateOrUpdateTableLegends(document, recreate);
}

void KyBaseLegendManager::DeleteLegends(const KyDocument& document) {
  // Takes the labels of the current level only. Layers, styles and blocks remain for the next
  // refresh.
  DeleteLabelLegends(document);
  DeleteTableLegends(document);
}
