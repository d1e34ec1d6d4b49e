/*
 * Sets up the drawing that one seed's random actions work on, offers those actions random choices,
 * handles and mouse input, and judges the result. The constructor first reads the catalogue and
 * then opens the drawing, because opening asks for that data through a listener. Windows and
 * answers are built on the drawing, so they go before it, both at the end and when the file is
 * reopened. The random choices draw on one generator, so the order of the calls decides what a
 * seed replays. Reopening compares dumps from before and after, while the fault check reads the
 * live drawing and its views.
 */
#include "tests/monkey/workplace.h"

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <cadhost/document/document.h>
#include <cadhost/views/editor_object.h>
#include <cadhost/views/grip_manager.h>
#include <cadhost/views/view.h>
#include <coreentities/entities/pipe_chain_entity.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/view_records.h>
#include <drawkit/graphics/view.h>
#include <ductentities/records/item_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>

#include <algorithm>
#include <cmath>

#include "host/script/script.h"
#include "tests/ductnet/network/hvacr_invariants.h"
#include "tests/support/network_invariants.h"

namespace monkey {
namespace {

// Two duct products, a diffuser, a room type and project values that a calculation could use.
constexpr std::string_view kCatalogue = R"(
duct-product 1 "Spiral duct" shape=round sizes=0.1,0.125,0.16,0.2,0.25,0.315,0.4 thickness=0.0006 roughness=0.00015
duct-product 2 "Sheet duct" shape=rectangular sizes=0.2,0.3,0.4,0.5,0.6 thickness=0.0008 roughness=0.00015 size=0.4x0.2
diffuser-product 1 "Swirl diffuser" shape=round size=0.25 flow=300 drop=25
room-type 1 "Office" supply=600 extraction=500
project surrounding-temperature=295.15 supply-temperature=289.15 supply=on extraction=on
project supply-sizing=constant-pressure-drop supply-friction=1 supply-velocity=7 supply-end-velocity=4
project extraction-sizing=constant-pressure-drop extraction-friction=0.8 extraction-velocity=6 extraction-end-velocity=3.5
project mass-increase=1.1 pressure-drop-increase=1.1
)";

// The element list is gathered type by type in this order, and random picks index into it.
// Reordering the types changes what a seed does, and a type left out is not picked from that list.
constexpr std::uint16_t kElementTypes[] = {
    KyHVACRItemType::DuctChain,   KyHVACRItemType::Junction, KyHVACRItemType::ChainDiffuser, KyHVACRItemType::StartNode,
    KyHVACRItemType::AirDiffuser, KyHVACRItemType::Fan,      KyHVACRItemType::Plenum,        KyHVACRItemType::Tool,
    KyHVACRItemType::Room,        KyHVACRItemType::Blockage,
};

// Rounds to the nearest pixel after limiting each coordinate to a million either way, so that the
// cast to int cannot overflow: 1234.6 gives 1235, and 3e9 gives 1000000.
OdGsDCPoint pixelOf(const KyView& view, const OdGePoint3d& point) {
  const OdGePoint3d pixel = view.gsView()->worldToDeviceMatrix() * point;
  const auto round = [](double value) { return static_cast<int>(std::lround(std::clamp(value, -1e6, 1e6))); };
  return {round(pixel.x), round(pixel.y)};
}

// Only the height comes from the view's plane. The coordinates x and y stay those of the drawing,
// not of the view's own axes.
OdGePoint3d onWorkingPlane(const KyView& view, double x, double y) { return {x, y, view.UcsPlane().origin().z}; }

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The grips that the views may show besides previews: those of the selected entities.
std::size_t gripsShown(const KyGripManager& grips) {
  // An entity can hold grips directly and in groups, and both are drawn. Counting one kind alone
  // would make a plain selection look like a leftover preview.
  std::size_t count = 0;
  for (const auto& [id, entry] : grips.gripMap()) {
    count += entry.grips.size();
    for (const auto& group : entry.groups) count += group.grips.size();
  }
  return count;
}

// The cross-hair and the grid in every view, and the current level's footprint in a 3D or section view; the 3D
// cube draws in a view of its own.
std::size_t overlaysOf(const KyView& view) { return view.ViewType() == ViewType::Level ? 2 : 3; }

}  // namespace

// The path is built from the directory, so the directory must stay declared before it. A catalogue
// statement with a verb other than these four is passed over without notice.
Workplace::Workplace(std::uint32_t seed) : random_(seed), path_(dir_ / "monkey.drawing") {
  for (const script::Statement& statement : script::parseScript(kCatalogue, "catalogue")) {
    if (statement.verb == "duct-product") project_.addDuctProduct(statement);
    if (statement.verb == "diffuser-product") project_.addDiffuserProduct(statement);
    if (statement.verb == "room-type") project_.addRoomType(statement);
    if (statement.verb == "project") project_.setValues(statement);
  }
  // The catalogue must be complete by now, since the listener hands it over during this call.
  open();
  drawing_->addLevel(u"First floor", 3.0);
  drawing_->addLevel(u"Second floor", 3.0);
  windows_->pumpMessages();
}

Workplace::~Workplace() {
  answers_.reset();
  windows_.reset();
  drawing_.reset();
}

void Workplace::open() {
  // A reopening has already emptied this pointer. Assigning over a live drawing would build the
  // new one while the old one still had the file.
  drawing_ = std::make_unique<host::Drawing>(app_);
  // The catalogues are not in the file: the drawing asks for them while it opens.
  drawing_->addListener([this](const host::Notice& notice) {
    // Runs inside the call that opens the file, so the drawing pointer must be set before that
    // call. The notice's value tells which module wants its data.
    if (notice.kind == host::Notice::kProjectDataCreated) {
      project_.supply(*drawing_, static_cast<KyZAMModuleType>(notice.value));
    }
  });
  windows_ = std::make_unique<host::Windows>(*drawing_);
  answers_ = std::make_unique<host::Answers>(*drawing_);
  drawing_->open(path_);
  windows_->pumpMessages();
  // Discards the notices that opening produced, so that they are not mixed with those of later
  // actions.
  drawing_->takeNotices();
}

// Both ends are included, and `from` must not exceed `to`. Each call advances the generator, so
// one more or one fewer draw changes the rest of a seed's run. Standard libraries may also map the
// same generator output to different numbers.
int Workplace::step(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

std::u16string Workplace::typedPoint() {
  // Drawn in a statement of its own, because the operands of + have no fixed order of evaluation
  // and two draws in one expression could swap. Draws of 1 and then 3 give "2,6".
  const double x = coordinate();
  return base::ToWideString(std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(coordinate())));
}

std::vector<host::Handle> Workplace::entities(std::uint16_t itemType) const {
  return host::Records<>(KyGetEntities(document(), KyZAMModuleType::HVACRObjects, itemType)).handles();
}

std::vector<host::Handle> Workplace::elements() const {
  std::vector<host::Handle> handles;
  for (const std::uint16_t type : kElementTypes) {
    const std::vector<host::Handle> some = entities(type);
    handles.insert(handles.end(), some.begin(), some.end());
  }
  return handles;
}

std::vector<OdGePoint3d> Workplace::ductPoints(bool middles) const {
  std::vector<OdGePoint3d> points;
  const KyDocument& drawing = *static_cast<KyDocument*>(document());
  for (const host::Handle handle : entities(KyHVACRItemType::DuctChain)) {
    const auto duct = drawing.objectIdOf(handle).openAs<KyBasePipeChainEntity>();
    if (!duct) continue;
    // A duct with three points gives three vertices, or two middles. The last point starts no
    // segment, which the test of index + 1 sees to.
    for (std::size_t index = 0; index < duct->nr_points(); ++index) {
      if (!middles) points.push_back(duct->getPointAt(index).absoluteLocation());
      if (middles && index + 1 < duct->nr_points()) points.push_back(duct->axisSegmentAt(index).midPoint());
    }
  }
  return points;
}

// Projects the offset from the view's origin onto its axes; the third axis is the cross product of
// the other two. With the origin at (1, 1, 0) and unrotated axes, the point (3, 5, 0) becomes
// "2,4,0". Without view data the drawing's own axes serve.
std::u16string Workplace::typed(const OdGePoint3d& point) const {
  const host::Record<KyBaseViewParamsObjectDataList> view =
      host::adopt<KyBaseViewParamsObjectDataList>(KyGetViewParamData(activeView()));
  OdGeVector3d xAxis = OdGeVector3d::kXAxis, yAxis = OdGeVector3d::kYAxis;
  OdGePoint3d origin;
  if (view) {
    const KyBaseViewParamsObjectData& data = view->data;
    origin = {data.ucsOrigin.x, data.ucsOrigin.y, data.ucsOrigin.z};
    xAxis = {data.ucsXAxis.x, data.ucsXAxis.y, data.ucsXAxis.z};
    yAxis = {data.ucsYAxis.x, data.ucsYAxis.y, data.ucsYAxis.z};
  }
  const OdGeVector3d offset = point - origin;
  return base::format(u"%.9g,%.9g,%.9g", offset.dotProduct(xAxis), offset.dotProduct(yAxis),
                      offset.dotProduct(xAxis.crossProduct(yAxis)));
}

std::vector<host::Handle> Workplace::levels() const { return drawing_->levels().handles(); }

KyView* Workplace::activeView() const { return windows_->view(KyGetDocumentActiveViewportId(document())); }

KyView* Workplace::anyView() {
  const std::vector<host::Handle> shown = windows_->viewports();
  // An empty list must not reach the random pick, which would index before its start.
  return shown.empty() ? nullptr : windows_->view(pick(shown));
}

void Workplace::moveTo(KyView* view, double x, double y) {
  if (!view) return;
  const OdGsDCPoint pixel = pixelOf(*view, onWorkingPlane(*view, x, y));
  windows_->mouseMove(view, pixel.x, pixel.y);
}

void Workplace::clickAt(KyView* view, double x, double y) {
  if (!view) return;
  // Trackers see the move, not the click.
  const OdGsDCPoint pixel = pixelOf(*view, onWorkingPlane(*view, x, y));
  windows_->mouseMove(view, pixel.x, pixel.y);
  windows_->click(view, pixel.x, pixel.y);
}

// Replaces the drawing, windows and answers, so references and view pointers obtained earlier are
// dead afterwards.
std::string Workplace::reopen() {
  // Dumped from memory before the save, so that anything lost in writing or in reading shows up as
  // a difference.
  const support::DrawingDump before = support::dumpDrawing(*static_cast<KyDocument*>(document())->Database());
  // Must be asked before the drawing closes, because afterwards the added level hides the answer.
  const bool hadLevels = !levels().empty();
  drawing_->save();
  answers_.reset();
  windows_.reset();
  drawing_.reset();
  open();
  support::DrawingDump after = support::dumpDrawing(*static_cast<KyDocument*>(document())->Database());
  // Opening gives a drawing without levels the one level that every drawing starts with.
  if (!hadLevels) {
    // That level was not there before, so it would otherwise be reported as surplus.
    for (const host::Handle level : levels()) after.erase(level);
  }
  return joined(support::differences(before, after));
}

std::string Workplace::faults() const {
  std::vector<std::string> lines;
  if (KyIsRequestActive()) lines.push_back("A command still waits for input");
  KyDocument& document = *static_cast<KyDocument*>(this->document());
  const KyHVACRSysNetworkManager& network =
      ductnetModule::Instance()->kyLogicDocumentForDb(&document)->networkManager();
  for (std::string& fault : support::networkFaults(document, network)) lines.push_back(std::move(fault));
  for (std::string& fault : support::hvacrFaults(*document.Database())) lines.push_back(std::move(fault));

  // A preview is a transient drawable of a view. Between commands a view shows none but its own overlays and the
  // grips of the selection.
  for (const host::Handle viewport : windows_->viewports()) {
    const KyView* view = windows_->view(viewport);
    const KyGripManager& grips = view->Editor().gripManager();
    const std::size_t shown = view->gsView()->numTransientDrawables();
    // Fewer drawables than allowed is no fault, since the allowance is an upper limit. A level
    // view with five grips may show 2 + 5 = 7, and an eighth is reported.
    const std::size_t allowed = overlaysOf(*view) + gripsShown(grips);
    if (!grips.drags().empty()) lines.push_back("A grip drag is left over");
    if (shown > allowed) {
      lines.push_back("The view of viewport #" + std::to_string(viewport) + " shows " + std::to_string(shown) +
                      " drawables, and its overlays and grips are only " + std::to_string(allowed));
    }
  }
  std::string text = joined(lines);
  // The levels and networks are added only to a report that has a fault, because callers take an
  // empty text to mean a sound drawing.
  if (text.empty()) return text;
  for (const KyBaseLevelObjectDataList* level : drawing_->levels()) {
    text += base::ToUtf8String(base::format(u"level #%llu from %g, %g high\n",
                                            static_cast<unsigned long long>(level->objectHandle), level->data.elevation,
                                            level->data.height));
  }
  return text + support::describeNetworks(*document.Database());
}

}  // namespace monkey
