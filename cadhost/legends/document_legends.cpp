#include <cadhost/document/document.h>
#include <cadhost/legends/legend_manager.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/legends/legend_layout.h>

#include <exception>
#include <functional>

namespace {

// One undo step that is committed even when `work` fails, so that the host can undo what was done; the failure then
// travels on.
void runCommitted(KyDocument& document, const std::function<void()>& work) {
  document.StartTransaction(true, true);
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  document.EndTransaction(true, true, true);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void KyDocument::LegendLayoutUpdate(const KyBaseLegendLayoutAppObjDataList* layout, bool recreate) {
  requireDrawing();
  // A relabelled or shortened record changes nothing, not even the legends drawn from the layout as it is.
  if (!KyBaseLegendLayoutAppObj::kyTakesRecord(layout)) return;
  runCommitted(*this, [&] {
    database_->kyGetCurrentLegendLayout()->kySetItemData(layout);
    KyBaseLegendManager::CreateOrUpdateLegends(*this, recreate);
    views_->RegenAllViews();
  });
}

void KyDocument::LegendLayoutDelete() {
  requireDrawing();
  runCommitted(*this, [&] { KyBaseLegendManager::DeleteLegends(*this); });
}
