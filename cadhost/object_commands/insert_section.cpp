// Placing a section: its start, its end and the side it looks to, then the view that shows it.

#include <cadhost/api/base_commands.h>
#include <cadhost/commands/messages.h>
#include <cadhost/document/document.h>
#include <cadhost/object_commands/base_objects_command.h>
#include <cadhost/object_commands/section_entity_tracker.h>
#include <cadhost/service/service.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/common/thresholds.h>
#include <coreentities/database/database.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/records/view_records.h>
#include <coreentities/sections/section_entity.h>
#include <drawkit/database/block_table.h>
#include <drawkit/editor/input_options.h>

namespace {

constexpr double kSectionGridIncrement = 10.0;
constexpr std::uint16_t kSectionGridMajor = 5;
// The end is asked in the level view's plane, with snapping and ortho from the start.
constexpr OdEd::Options kEndPointOptions = 0x4080;

// The records of the view of a new section: a grid of 10 m with no snap, showing the section.
KyRecordPtr<KyBaseViewportObjectDataList> sectionViewportRecord(const OdDbObjectId& sectionId) {
  auto viewport = makeRecord<KyBaseViewportObjectDataList>();
  viewport->data.gridOn = true;
  viewport->data.gridIncrementX = viewport->data.gridIncrementY = kSectionGridIncrement;
  viewport->data.gridMajor = kSectionGridMajor;
  viewport->data.snapOn = false;
  viewport->data.snapIncrementX = viewport->data.snapIncrementY = kSectionGridIncrement;
  viewport->data.spare = 0;
  auto extension = makeRecord<KyBaseViewportExtDicObjectDataList>();
  extension->data.viewType = ViewType::Section;
  extension->data.sectionHandle = sectionId.getHandle();
  viewport->childs = extension.release();
  return viewport;
}

}  // namespace

void KyBaseObjectsCommand::insertSection() {
  requireLevelView(u"strCmdCreateSection_NoLevelsViewActive");
  const OdDbObjectId levelId = getCurrentLevelId();
  if (levelId.isNull()) return;

  useDefaultParameters(KyBaseCommandType::InsertSection);
  auto* parameters = KyBaseSectionEntityDataList::cast(this->parameters());
  if (!parameters) throw OdError(OdResult::kInvalidInput);
  parameters->block<KyBaseEntityData>().levelHandle = levelId.getHandle();
  NotifyParameters();
  useDefaultOptions(KyBaseCommandType::InsertSection);
  NotifyOptions();

  KyDbDatabase* drawing = database();
  const OdDbObjectId dashedLineType = drawing->kyGetLineTypeIdByName(u"KyZAMBaseDashedLine");
  OdDbObjectId sectionId;
  OdDbObjectId viewportId;
  {
    const KyBaseSectionEntityPtr section = KyBaseSectionEntity::createObject();
    section->setDatabaseDefaults(drawing);
    section->kySetItemData(parameters);
    section->setDashedLineTypeId(dashedLineType);

    const OdString keywords = OdString::format(u"%s %s", CONFIRM_KEYWORD, CANCEL_KEYWORD);
    OdGePoint3d start;
    do {
      start = getPointWithReadParams(cadhost::localized(u"strCmdCreateSection_GetStartPoint"), 0, nullptr, keywords,
                                     nullptr, {});
    } while (!isLevelViewActive());
    section->setSectionLineLocation(OdGeLineSeg3d(start, start + OdGeVector3d::kXAxis * (2.0 * KyThresholds::Mm)));

    KyBaseSectionEntityTracker tracker(section.get(), parameters);
    const auto readParameters = [&] {
      section->kySetItemData(tracker.parameters());
      tracker.redraw();
    };
    // Each answer shapes the line as the cursor does, so that the line asked again for is the one that is kept.
    OdGePoint3d latest = start;
    for (;;) {
      userIO()->setLastPoint(latest);
      latest = getPointWithReadParams(cadhost::localized(u"strCmdCreateSection_GetEndPoint"), kEndPointOptions, nullptr,
                                      keywords, &tracker, readParameters);
      if (!isLevelViewActive()) continue;
      tracker.setValue(latest);
      if (!section->isDegenerate(KyThresholds::zero_CmTol)) break;
    }
    tracker.setDirectionPhase(true);

    bool invert = false;
    do {
      const OdGePoint3d side = getPointWithReadParams(cadhost::localized(u"strCmdCreateSection_GetViewDirection"), 0,
                                                      nullptr, keywords, &tracker, readParameters);
      invert = KyBaseSectionEntityTracker::invertViewDirectionForPoint(section.get(), side);
    } while (!isLevelViewActive());
    section->setInvertViewDirection(invert);

    MarkUndoRecord();
    const OdDbBlockTableRecordPtr modelSpace = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    sectionId = modelSpace->appendOdDbEntity(section);
    parameters->objectHandle = sectionId.getHandle();

    // The viewport is announced, and gets its view from the host, once it is closed.
    const OdDbObjectPtr viewport = g_KyZAMBaseService.CreateObject(document(), sectionViewportRecord(sectionId).get());
    if (viewport) viewportId = viewport->objectId();
    section->setViewportId(viewportId);
  }
  // The section is closed first, so that fitting its view to it comes before the zoom.
  if (viewportId.isNull()) return;
  KyViewsManager& views = document()->viewsManager();
  if (KyView* view = views.GetKyView(viewportId)) {
    views.SetActiveView(view);
    view->ZoomExtents();
  }
}
