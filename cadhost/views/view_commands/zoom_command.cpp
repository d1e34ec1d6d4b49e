#include <base/text.h>
#include <cadhost/commands/zoom.h>
#include <cadhost/views/view_commands.h>
#include <drawkit/database/database.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/user_io.h>
#include <drawkit/graphics/view.h>
#include "cadhost/views/view_commands/view_of_viewport.h"
#include "cadhost/views/view_commands/view_trackers.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr char16_t kKeywords[] = u"All Center Dynamic Extents Previous Scale Window Object QuickZoom";
enum Keyword { kAll, kCenter, kDynamic, kExtents, kPrevious, kScale, kWindow, kObject, kQuickZoom };

// The factor of a typed "2" or "2x"; nothing for anything else, "2xp" among it.
std::optional<double> typedFactor(const OdString& text) {
  const std::string typed = base::ToUtf8String(text);
  double factor = 0.0;
  const auto [rest, error] = std::from_chars(typed.data(), typed.data() + typed.size(), factor);
  if (error != std::errc() || !std::isfinite(factor)) return std::nullopt;
  const std::string_view suffix(rest, typed.data() + typed.size() - rest);
  if (!suffix.empty() && suffix != "x" && suffix != "X") return std::nullopt;
  return factor;
}

// Finds the view of the active viewport again: the host may have destroyed it during a request.
class ActiveViewport {
 public:
  explicit ActiveViewport(OdDbDatabase* database) : id_(database->activeViewportId()) {}

  OdGsView* view() const { return kyGsViewOf(id_.openObject().get()); }
  const OdDbObjectId& id() const { return id_; }
  void store() const {
    const OdDbObjectPtr viewport = id_.openObject(OdDb::kForWrite);
    kyStoreView(viewport.get(), kyGsViewOf(viewport.get()));
  }

 private:
  OdDbObjectId id_;
};

void zoomView(OdGsView* view, double factor) {
  if (view && factor > 0.0) view->zoom(factor);
}

// Zooms as the mouse moves, drag after drag, until Esc or Enter ends the command.
[[noreturn]] void zoomInRealTime(OdDbUserIO& io, const ActiveViewport& viewport) {
  const OdString prompt = kyLocalized(u"strCommandExecute_PressESC");
  try {
    for (;;) {
      const OdGePoint3d base = io.getPoint(prompt, kyDragBaseOptions, nullptr, {}, nullptr);
      RTZoomTracker tracker;
      if (!tracker.init(viewport.id(), base)) continue;
      io.getPoint(prompt, kyDragOptions, nullptr, {}, &tracker);
    }
  } catch (...) {
    viewport.store();
    throw;
  }
}

}  // namespace

void KyBaseZoomCommand::execute(OdEdCommandContext* context) {
  auto* dbContext = dynamic_cast<OdDbCommandContext*>(context);
  if (!dbContext) throw OdError(OdResult::kNotThatKindOfClass);
  auto* io = dynamic_cast<OdDbUserIO*>(dbContext->userIO());
  if (!io) throw OdError(OdResult::kNotThatKindOfClass);
  const ActiveViewport viewport(dbContext->database());

  try {
    const OdGePoint3d first =
        io->getPoint(kyLocalized(u"strCmdZoom_GetFirstPnt"), kyFirstCornerOptions, nullptr, kKeywords, nullptr);
    const OdGePoint3d second =
        io->getPoint(kyLocalized(u"strCmdZoom_GetSecondPnt"), kySecondCornerOptions, nullptr, {}, nullptr);
    zoomViewToWindow(first, second, viewport.view());
  } catch (const OdEdEmptyInput&) {
    zoomInRealTime(*io, viewport);
  } catch (const OdEdOtherInput& typed) {
    if (const std::optional<double> factor = typedFactor(typed.string())) zoomView(viewport.view(), *factor);
  } catch (const OdEdKeyword& keyword) {
    switch (keyword.keywordIndex()) {
      case kExtents: zoomViewToExtents(viewport.view(), viewport.id().openObject().get()); break;
      case kWindow: {
        const OdGePoint3d first =
            io->getPoint(kyLocalized(u"strCmdZoom_GetFirstPnt"), kyWindowFirstCornerOptions, nullptr, {}, nullptr);
        const OdGePoint3d second =
            io->getPoint(kyLocalized(u"strCmdZoom_GetSecondPnt"), kySecondCornerOptions, nullptr, {}, nullptr);
        zoomViewToWindow(first, second, viewport.view());
        break;
      }
      case kQuickZoom: zoomView(viewport.view(), io->getReal({}, 0, 0.0, {}, nullptr)); break;
      default: break;  // The others are offered, but change nothing.
    }
  }
  viewport.store();
  io->putString({});
}
