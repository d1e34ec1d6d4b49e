#include <base/text.h>
#include <cadhost/document/document.h>
#include <cadhost/service/service.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_commands.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/records/view_records.h>
#include <coreentities/viewports/viewport_extension.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/user_io.h>

#include "cadhost/views/view_commands/view_of_viewport.h"

namespace {

constexpr char16_t kKeywords[] = u"Create3DView Clone3DView";
enum Keyword { kCreate, kClone };

// The camera that a new 3D view looks from: above, from the south-east.
constexpr ViewType3D kNewViewPreset = ViewType3D::TopSouthEast;

}  // namespace

OdDbObjectId KyBase3DViewCommand::create3DViewport(KyDocument* document, const OdString& name) {
  if (!document) return {};
  KyRecordPtr<KyBaseViewportObjectDataList> viewport = makeRecord<KyBaseViewportObjectDataList>();
  KyBaseViewportObjectData& aids = viewport->data;
  aids.gridOn = 1;
  aids.gridIncrementX = aids.gridIncrementY = 1.0;
  aids.gridMajor = 5;
  aids.snapOn = 0;
  aids.snapIncrementX = aids.snapIncrementY = 1.0;
  aids.spare = 0;

  KyRecordPtr<KyBaseViewportExtDicObjectDataList> extension = makeRecord<KyBaseViewportExtDicObjectDataList>();
  // A longer name is cut: the field keeps its terminator.
  base::copyText(extension->data.viewName, name);
  extension->data.viewType = ViewType::View3D;
  extension->data.sectionHandle = 0;
  viewport->childs = extension.release();

  const OdDbObjectPtr created = g_KyZAMBaseService.CreateObject(document, viewport.get());
  return created ? created->objectId() : OdDbObjectId();
}

void KyBase3DViewCommand::cloneView(KyDocument* document, const OdDbObjectId& viewportId) {
  KyViewsManager& views = document->viewsManager();
  const KyView* source = views.GetKyView(viewportId);
  if (!source) return;
  OdString name = kyLocalized(u"strDefault3DViewName");
  if (const auto record = viewportId.openAs<OdDbViewportTableRecord>()) {
    if (const auto extension = KyBaseViewportExtDicObject::kyGetExtDicObject(record.get()))
      name = extension->viewName() + u" (1)";
  }
  const OdDbObjectId copyId = create3DViewport(document, name);
  KyView* copy = copyId.isNull() ? nullptr : views.GetKyView(copyId);
  // Making the viewport may have cost the source its view.
  if (!copy || !views.contains(source)) return;
  copy->SetViewParameters(source->gsView());
  views.SetActiveView(copy);
}

void KyBase3DViewCommand::execute(OdEdCommandContext* context) {
  auto* dbContext = dynamic_cast<OdDbCommandContext*>(context);
  if (!dbContext) throw OdError(OdResult::kNotThatKindOfClass);
  auto* io = dynamic_cast<OdDbUserIO*>(dbContext->userIO());
  if (!io) throw OdError(OdResult::kNotThatKindOfClass);
  OdDbDatabase* database = dbContext->database();
  const auto* drawing = KyDbDatabase::cast(database).get();
  KyDocument* document = drawing ? drawing->document() : nullptr;

  switch (io->getKeyword({}, kKeywords, OdEdUserIO::kNoDefaultKeyword, 0, nullptr)) {
    case kCreate: {
      const OdDbObjectId id = create3DViewport(document, kyLocalized(u"strDefault3DViewName"));
      if (KyView* view = id.isNull() ? nullptr : document->viewsManager().GetKyView(id)) {
        view->SetViewType3D(kNewViewPreset);
        document->viewsManager().SetActiveView(view);
        view->ZoomExtents();
      }
      break;
    }
    case kClone: {
      const int handle = io->getInt({}, 0, 0, {}, nullptr);
      const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(static_cast<std::uint64_t>(handle)));
      if (!id.isNull() && document) cloneView(document, id);
      break;
    }
    default: break;
  }
  io->putString({});
}
