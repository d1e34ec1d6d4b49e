// Drawing rooms, editing their footprints and asking for their diffuser flows, through KyExecuteCommandObject with
// typed points, clicks, keywords and the host's options, as a host does.

#include <base/text.h>
#include <cadhost/api/commands.h>
#include <cadhost/document/document.h>
#include <cadhost/views/view.h>
#include <cadhost/views/views_manager.h>
#include <coreentities/database/database.h>
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/levels/level_helpers.h>
#include <coreentities/placement/level_relative_placement.h>
#include <drawkit/database/block_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/graphics/view.h>
#include <ductentities/air/air_diffuser_entity.h>
#include <ductentities/air/room_entity.h>
#include <ductentities/nodes/start_node_entity.h>
#include <ductnet/command_types.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>
#include <ductnet/network_manager.h>
#include <ductnet/records.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ductnet/commands/hvacr_command_fixture.h"
#include "tests/support/network_invariants.h"
#include "tests/support/paths.h"

namespace {

using FacetModeler::Profile2D;

// Draws rooms, edits their footprints and asks for diffuser flows by queueing answers and then
// running the command, which uses them up one prompt at a time. Points are typed or clicked in a
// level view whose camera and snapping the fixture sets, so coordinates land exactly. The host's
// side is played by onRecord, which sees the records that a command passes out and may fill them
// in. Results are read back from the room entities, the message boxes, the undo history and, for
// cancelled commands, from a dump of the drawing and the screen.
constexpr std::uint16_t kCreateRoom = KyHVACRCommandType::Room;
constexpr std::uint16_t kEditFootprint = KyHVACRCommandType::EditRoomFootprint;
constexpr std::uint16_t kFlowRates = KyHVACRCommandType::RoomAirDiffuserFlowRates;
// Key of the application room in the project data; a room drawn there must come out carrying it.
constexpr std::int64_t kOffice = 7;
// Net height that the fixture gives the level, so a footprint of 12 has a volume of 12 * 2.7 =
// 32.4.
constexpr double kRoomHeight = 2.7;
// The Escape character, delivered to the view as a key press.
constexpr char16_t kEscape = 27;

// Prepares one level view and level for all the room tests and offers helpers that queue input,
// run commands and build network elements.
class RoomCommands : public support::HvacrCommandTest {
 protected:
  RoomCommands() {
    // Forwards to the handler of the running test, if there is one, so a test can swap or drop its
    // handler without touching the answers object.
    answers->onRecord = [this](const char* callback, KyItemDataList* record) {
      if (onRecord) onRecord(callback, record);
    };
    {
      // Clicks land on whole half metres.
      const auto viewport = levelView()->viewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
      viewport->setSnapEnabled(true);
      viewport->setSnapIncrements({0.5, 0.5});
    }
    // The ceiling is added on top because a room's net height leaves it out; the net height is
    // then kRoomHeight whatever the ceiling's thickness.
    drawing.modify<KyBaseLevelObjectDataList>(drawing.currentLevel(), [](KyBaseLevelObjectDataList& level) {
      level.data.height = kRoomHeight + level.data.ceilingWidth;
    });
    // Last, since a change of the viewport record reloads its camera. A pixel is 2 cm; the view shows x from -2 to
    // 14 and y from -3 to 7.
    levelView()->gsView()->setView({6, 2, elevation + 10}, {6, 2, elevation}, OdGeVector3d::kYAxis, 16, 10);
  }

  // The qualified name reaches the fixture's run; without it the function would call itself.
  bool run(std::uint16_t type, const OdDbObjectId& objectId = {}) { return HvacrCommandTest::run(type, objectId); }
  // The host names the room in the parameter record that the command hands it.
  bool runOn(std::uint16_t type, const OdDbObjectId& room) {
    onRecord = [room](const char* callback, KyItemDataList* record) {
      // Fills in the room only where the command has left the handle at zero, so an object already
      // named in the record is kept.
      if (std::string(callback) == "getCommandParameters" && record->objectHandle == 0) {
        record->objectHandle = std::uint64_t(room.getHandle());
      }
    };
    const bool done = run(type);
    // Cleared so that a later plain run() names no room. A handler that the test had set before is
    // lost as well.
    onRecord = nullptr;
    return done;
  }

  void typePoints(const std::vector<OdGePoint2d>& points) {
    for (const OdGePoint2d& point : points) answers->type(base::format(u"%g,%g", point.x, point.y));
  }
  // As a person does: the mouse goes there, then clicks.
  void clickAt(const OdGePoint2d& point) {
    // The step runs later, inside the command, when the caller's point may be gone; it is
    // therefore captured by value.
    answers->then([this, point] {
      moveTo(point.x, point.y);
      HvacrCommandTest::clickAt(point.x, point.y);
    });
  }
  void clickPoints(const std::vector<OdGePoint2d>& points) {
    for (const OdGePoint2d& point : points) clickAt(point);
  }
  // Goes through the window as a key of the level view, whereas press(KyCancelCommand) answers the
  // prompt directly.
  void pressEscape() {
    answers->then([this] { windows->keyPress(levelView(), kEscape); });
  }
  // Only the pointer is kept until the command runs, so the name has to outlive the call, as a
  // string literal does.
  void savePicture(const char* name) {
    answers->then([this, name] { windows->savePicture(levelView(), support::picturePath(name)); });
  }

  std::vector<OdDbObjectId> roomIds() const { return idsOf<KyHVACRSysRoomEntity>(); }
  // Goes round counterclockwise from the low corner: (0, 0) and (4, 3) give (0, 0), (4, 0), (4,
  // 3), (0, 3). The keyword closes the outline, and the run ends at the next prompt for want of
  // answers. Returns the last room listed, or a null id if none was made.
  OdDbObjectId drawRectangleRoom(const OdGePoint2d& low, const OdGePoint2d& high) {
    typePoints({low, {high.x, low.y}, high, {low.x, high.y}});
    answers->type(u"KYPROFILE2DFINALIZEOUTERCONTOUR");
    // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(run(kCreateRoom));
    EXPECT_EQ(answers->pending(), 0u);
    const std::vector<OdDbObjectId> rooms = roomIds();
    return rooms.empty() ? OdDbObjectId() : rooms.back();
  }

  // Elements of a network, built with the network manager's factories and appended one edit each.
  OdDbObjectId append(KyBaseEntity* entity) {
    // Set inside the edit and returned after it, when model space is no longer held open for
    // writing.
    OdDbObjectId id;
    drawing.edit([&] {
      const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      id = modelSpace->appendOdDbEntity(entity);
    });
    return id;
  }
  OdDbObjectId addAt(KyBaseEntity* entity, const OdGePoint3d& location) {
    entity->setOwnedLevelId(network().ComputeOwnedLevelIdOf(location));
    entity->setLocation(location);
    return append(entity);
  }
  // Both points share one direction, taken from the difference of the ends, and a perpendicular to
  // it as their cross direction. The ends must differ, or there would be no direction to take.
  OdDbObjectId addDuct(const OdGePoint3d& from, const OdGePoint3d& to) {
    const KyBasePipeChainEntityPtr duct = network().CreatePipeChain(nullptr);
    const OdGeVector3d direction = to - from;
    for (const OdGePoint3d& point : {from, to}) {
      duct->appendPoint(
          KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), {point, direction, direction.perpVector()}));
    }
    // Needs the complete list of points, so it comes after the loop and before the chain enters
    // the drawing.
    KyNetworkElementUtilities::CheckPipeChainPointConsistence(duct.get(), KyThresholds::zero_MicronTol);
    return append(duct.get());
  }

  // Handler of the running test; while it is empty, records pass through as the command wrote
  // them. runOn replaces it and leaves it empty.
  std::function<void(const char*, KyItemDataList*)> onRecord;
};

// The contours include the holes, and the area is what remains after them: a 4 by 3 room with a
// unit hole has two contours and an area of 11.
void expectFootprint(const Profile2D& footprint, std::size_t contours, double area) {
  EXPECT_EQ(footprint.size(), contours);
  EXPECT_NEAR(footprint.area(), area, 1e-9);
}

TEST_F(RoomCommands, ARoomDrawnByTypedPointsStandsOnItsLevelWithItsVolume) {
  const OdDbObjectId id = drawRectangleRoom({0, 0}, {4, 3});
  ASSERT_EQ(roomIds().size(), 1u);
  {
    const auto room = id.openAs<KyHVACRSysRoomEntity>();
    EXPECT_EQ(room->ownedLevelId(), database().kyGetCurrentLevelId());
    expectFootprint(room->footprint(), 1, 12.0);
    EXPECT_TRUE(room->footprint()[0].isCCW());
    EXPECT_NEAR(room->netHeight(), kRoomHeight, 1e-12);
    EXPECT_NEAR(room->netVolume(), 32.4, 1e-9);
    EXPECT_NEAR(room->profile().volume(), 32.4, 1e-9);
  }
  EXPECT_TRUE(app.takeMessageBoxes().empty());
  EXPECT_EQ(faults(), "");
}

TEST_F(RoomCommands, EachRoomOfOneRunIsAnUndoStepWithAnApplicationRoomOfItsOwn) {
  typePoints({{0, 0}, {4, 0}, {4, 3}});
  // The keyword closes the first outline but not the run, which goes on to the next room.
  answers->type(u"KYPROFILE2DFINALIZEOUTERCONTOUR");
  typePoints({{5, 0}, {8, 0}, {8, 3}});
  // With three corners down, confirming completes the second room too.
  answers->press(KyConfirmCommand);
  ASSERT_TRUE(run(kCreateRoom));
  ASSERT_EQ(roomIds().size(), 2u);

  // One undo takes away one room, although both came from a single run.
  KyUndo(drawing);
  EXPECT_EQ(roomIds().size(), 1u);
  EXPECT_EQ(faults(), "");
}

TEST_F(RoomCommands, AHoleIsAddedAndACornerDraggedByClicks) {
  const OdDbObjectId id = drawRectangleRoom({0, 0}, {4, 3});
  const OdGePoint3d location = id.openAs<KyHVACRSysRoomEntity>()->location();
  // The reference point has to lie outside the hole from 0.5 to 1.5, or the edit would be entitled
  // to move it and the later comparison would fail.
  ASSERT_TRUE(location.isEqualTo(onLevel(2, 1.5))) << "clear of the hole";

  // Into editing: add a hole by clicks and close it; pick the outline, pick its corner (4, 3), drag it to (5, 3).
  answers->type(u"KYPROFILE2DADDINNERCONTOUR");
  clickPoints({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}});
  savePicture("room_footprint_hole");
  clickAt({0.5, 1.5});
  answers->type(u"KYPROFILE2DFINALIZEINNERCONTOUR");
  // The first click at the corner picks the outline; the second one, below, picks the corner
  // itself.
  clickAt({4, 3});
  savePicture("room_footprint_selected");
  clickAt({4, 3});
  answers->then([this] { moveTo(5, 3); });
  savePicture("room_footprint_dragged");
  clickAt({5, 3});
  savePicture("room_footprint_dragged");
  clickAt({3, 0.5});  // on the room, away from every grip and edge: nothing is selected
  answers->press(KyConfirmCommand);
  ASSERT_TRUE(runOn(kEditFootprint, id));
  EXPECT_EQ(answers->pending(), 0u);

  {
    const auto room = id.openAs<KyHVACRSysRoomEntity>();
    // Moving the corner from (4, 3) to (5, 3) adds a triangle of 1 * 3 / 2 = 1.5 to the 12, and
    // the hole takes 1 away.
    expectFootprint(room->footprint(), 2, 13.5 - 1.0);
    EXPECT_NEAR(room->netVolume(), 12.5 * kRoomHeight, 1e-9);
    EXPECT_TRUE(room->location().isEqualTo(location)) << "the reference point is still inside";
    EXPECT_TRUE(room->visibility() == OdDb::kVisible);
  }
  EXPECT_TRUE(app.takeMessageBoxes().empty());
  EXPECT_EQ(faults(), "");

  // The hole and the dragged corner belong to one step, so a single undo restores the plain
  // rectangle.
  KyUndo(drawing);
  expectFootprint(id.openAs<KyHVACRSysRoomEntity>()->footprint(), 1, 12.0);
}

TEST_F(RoomCommands, TheRoomOfTheRequestIsEditedThoughTheHostNamesNone) {
  const OdDbObjectId id = drawRectangleRoom({0, 0}, {4, 3});
  answers->type(u"KYPROFILE2DADDINNERCONTOUR");
  typePoints({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 1.5}});
  answers->type(u"KYPROFILE2DFINALIZEINNERCONTOUR");
  answers->press(KyConfirmCommand);
  // The id travels with the request and no handler is installed, so the room can come from nowhere
  // else.
  ASSERT_TRUE(run(kEditFootprint, id));
  EXPECT_TRUE(app.takeMessageBoxes().empty());
  expectFootprint(id.openAs<KyHVACRSysRoomEntity>()->footprint(), 2, 12.0 - 1.0);
  EXPECT_EQ(faults(), "");
}

TEST_F(RoomCommands, AHoleThatCannotBeClosedIsRefusedWithAMessage) {
  const OdDbObjectId id = drawRectangleRoom({0, 0}, {4, 3});
  answers->type(u"KYPROFILE2DADDINNERCONTOUR");
  // These corners lie to the right of the room, which ends at x = 4, so they cannot form a hole in
  // it.
  typePoints({{5, 1}, {6, 1}, {6, 2}});
  answers->type(u"KYPROFILE2DFINALIZEINNERCONTOUR");
  answers->press(KyConfirmCommand);
  ASSERT_TRUE(runOn(kEditFootprint, id));
  const auto boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app.text(u"strCmdCreateRoom_Profile2DInvalid"));
  EXPECT_EQ(boxes[0].icon, MessageBoxIcon::Warning);
  // Refusing the hole leaves the rest of the footprint untouched.
  expectFootprint(id.openAs<KyHVACRSysRoomEntity>()->footprint(), 1, 12.0);
}

TEST_F(RoomCommands, TheHostsOptionsDriveTheEditor) {
  const OdDbObjectId id = drawRectangleRoom({0, 0}, {4, 3});
  std::vector<std::uint8_t> modes;
  // What the host will ask for at its next reading of the options; empty when it wants nothing.
  std::function<void(KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData&)> request;
  onRecord = [&](const char* callback, KyItemDataList* record) {
    auto* options = KyHVACRSysCreateEditRoomEntityCommandOptionsEntityDataList::cast(record);
    if (!options) {
      if (std::string(callback) == "getCommandParameters" && record->objectHandle == 0) {
        record->objectHandle = std::uint64_t(id.getHandle());
      }
      return;
    }
    if (std::string(callback) == "notifyCommandOptions") modes.push_back(options->data.mode);
    // Emptied before it is called, so one request is answered once; otherwise every later reading
    // would repeat it.
    if (std::string(callback) == "getCommandOptions" && request) std::exchange(request, nullptr)(options->data);
  };
  // Queues two steps whose order matters: the first stores the request, the second makes the
  // command read its options and find it. The field is copied because the step runs after this
  // call has returned.
  const auto ask = [&](auto field) {
    answers->then([&, field] { request = [field](auto& data) { (data.*field).requested = true; }; })
        .press(KyRequestReadCommandOptions);
  };
  using Data = KyHVACRSysCreateEditRoomEntityCommandOptionsEntityData;
  ask(&Data::addInnerContour);
  typePoints({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
  ask(&Data::removeLastPoint);
  ask(&Data::finalizeContour);
  answers->press(KyConfirmCommand);
  ASSERT_TRUE(run(kEditFootprint));

  const auto room = id.openAs<KyHVACRSysRoomEntity>();
  // Removing the last point, (1, 2), leaves the triangle (1, 1), (2, 1), (2, 2), whose area is
  // 0.5.
  expectFootprint(room->footprint(), 2, 12.0 - 0.5);
  // The reference point (2, 1.5) is on the border of the hole now, so the room has a new one.
  bool onBorder = true;
  EXPECT_TRUE(room->footprint().contains(room->location().convert2d(), &onBorder) && !onBorder);
  ASSERT_GE(modes.size(), 3u);
  // The editor reports editing, then drawing while the hole is open, then editing again once it is
  // closed.
  EXPECT_EQ(modes.front(), 2) << "editing";
  EXPECT_NE(std::find(modes.begin(), modes.end(), 1), modes.end()) << "drawing the hole";
  EXPECT_EQ(modes.back(), 2);
}

TEST_F(RoomCommands, CancellingAtAnyPromptLeavesTheDrawingAsItWas) {
  const OdDbObjectId id = drawRectangleRoom({0, 0}, {4, 3});
  ASSERT_TRUE(run(kCreateRoom));  // leaves nothing selected, as each of the commands below does
  const support::DrawingDump before = support::dumpDrawing(database());
  // Taken after a run that selects nothing, so any preview, grip or highlight left by a case shows
  // up as a difference.
  const std::vector<OdRgb> shown = screen();

  const struct {
    const char* what;
    std::uint16_t type;
    std::function<void()> answer;
  } cases[] = {
      {"first corner", kCreateRoom, [] {}},
      {"KYCANCEL after two corners", kCreateRoom,
       [&] {
         typePoints({{6, 0}, {8, 0}});
         answers->press(KyCancelCommand);
       }},
      {"Escape after two corners, then at the next room", kCreateRoom,
       [&] {
         typePoints({{6, 0}, {8, 0}});
         // The first Escape gives up the unfinished outline; the second ends the command at the
         // prompt for the next room.
         pressEscape();
         pressEscape();
       }},
      {"selecting", kEditFootprint, [] {}},
      {"KYCANCEL while selecting", kEditFootprint, [&] { answers->press(KyCancelCommand); }},
      {"dragging a corner", kEditFootprint,
       [&] {
         typePoints({{4, 3}});
         answers->press(KyCancelCommand);
       }},
      {"Escape out of a drag and a selection", kEditFootprint,
       [&] {
         typePoints({{4, 3}});
         // The first Escape leaves the drag, the second the selection.
         pressEscape();
         pressEscape();
       }},
      {"drawing a hole", kEditFootprint,
       [&] {
         answers->type(u"KYPROFILE2DADDINNERCONTOUR");
         typePoints({{1, 1}, {2, 1}, {2, 2}});
         answers->press(KyCancelCommand);
       }},
  };
  for (const auto& c : cases) {
    c.answer();
    EXPECT_TRUE(runOn(c.type, id)) << c.what;
    // An answer left over would mean that the command ended before the prompt this case is about.
    EXPECT_EQ(answers->pending(), 0u) << c.what;
    EXPECT_TRUE(support::differences(before, support::dumpDrawing(database())).empty()) << c.what;
    EXPECT_TRUE(screen() == shown) << c.what << ": something is left on the screen";
    EXPECT_TRUE(app.takeMessageBoxes().empty()) << c.what;
    EXPECT_EQ(faults(), "") << c.what;
  }
}

TEST_F(RoomCommands, RoomsAreDrawnAndEditedOnlyInTheLevelView) {
  // Clicking into the 3D view makes it the active one, and both commands then refuse with a
  // message of their own.
  windows->click(windows->view(ViewType::View3D), 10, 10);
  ASSERT_TRUE(run(kCreateRoom));
  ASSERT_TRUE(run(kEditFootprint));
  const auto boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, app.text(u"strCmdCreateRoom_NoLevelsViewActive"));
  EXPECT_EQ(boxes[1].text, app.text(u"strCmdEditRoom_NoLevelsViewActive"));
  EXPECT_TRUE(roomIds().empty());
}

TEST_F(RoomCommands, TheCommandsThatNeedARoomSayWhenTheyHaveNone) {
  const struct {
    std::uint16_t type;
    std::uint64_t handleInRecord;
    const char16_t* key;
  } cases[] = {
      {kEditFootprint, 0, u"strCmdEditRoom_RoomNotSelected"},
      {kFlowRates, 0, u"strCmdManageAirDiffuserFlowRates_RoomNotSelected"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(run(c.type));
    const auto boxes = app.takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.type;
    EXPECT_EQ(boxes[0].text, app.text(c.key));
  }
  // Model space is an existing object but not a room. Its message has a different key from the one
  // for no object at all; the two differ by a single letter.
  ASSERT_TRUE(runOn(kFlowRates, database().getModelSpaceId()));
  const auto boxes = app.takeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, app.text(u"strCmdManageAirDiffuserFlowRate_RoomNotSelected"));
}

TEST_F(RoomCommands, ARoomRatedForAThousandGivesEachOfItsTwoDiffusersHalf) {
  KyHVACRSysRoomAppObjDataList office;
  office.block<KyBaseAppObjData>().key = kOffice;
  base::copyText(office.block<KyBaseAppObjData>().name, u"Office");
  office.data.supplyAirFlowRated = 1000;
  KyBaseAppObjDocumentDataList project;
  // The project record only points to the office, so the office must still exist when the data is
  // handed over.
  project.data.rooms = &office;
  drawing.setProjectData(project);

  const double h = elevation + 2.5;
  KyHVACRSysNetworkManager& network = logic().networkManager();
  addDuct({0, 2, h}, {10, 2, h});
  addAt(network.CreateNetworkStartNode(nullptr).get(), {0, 2, h});
  // The branch leaves the main duct at (6, 2), giving the network two free ends, (10, 2) and (6,
  // 4), for the end nodes.
  addDuct({6, 2, h}, {6, 4, h});
  const OdDbObjectId first = addAt(network.CreateNetworkEndNode(nullptr).get(), {10, 2, h});
  const OdDbObjectId second = addAt(network.CreateNetworkEndNode(nullptr).get(), {6, 4, h});
  ASSERT_EQ(faults(), "");

  // The room spans x from 4 to 12 and y from -2 to 6, an area of 64. Both end nodes lie inside it,
  // the start node at x = 0 outside.
  clickPoints({{4, -2}, {12, -2}, {12, 6}});
  answers->then([this] { moveTo(4, 6); });
  savePicture("room_drawing_by_clicks");
  clickAt({4, 6});
  answers->type(u"KYPROFILE2DFINALIZEOUTERCONTOUR");
  ASSERT_TRUE(run(kCreateRoom));
  ASSERT_EQ(roomIds().size(), 1u);
  const OdDbObjectId room = roomIds().front();
  expectFootprint(room.openAs<KyHVACRSysRoomEntity>()->footprint(), 1, 64.0);
  EXPECT_EQ(room.openAs<KyHVACRSysRoomEntity>()->appRoomKey(), kOffice);
  EXPECT_EQ(first.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId(), room);
  EXPECT_EQ(second.openAs<KyHVACRSysAirDiffuserEntity>()->linkedRoomId(), room);

  // The host's dialog is shown the room with the share of each diffuser; the command changes nothing.
  std::vector<double> flows;
  onRecord = [&](const char* callback, KyItemDataList* record) {
    if (std::string(callback) != "getDialogCommandParameters") return;
    const auto* shown = KyHVACRSysRoomEntityDataList::cast(record);
    // Leaves just the callback, not the test, but keeps the loop below from reading a null record.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectHandle, std::uint64_t(room.getHandle()));
    for (const KyItemDataList* item = shown->data.airDiffusers; item; item = item->next) {
      flows.push_back(KyHVACRSysRoomAirDiffuserDataList::cast(item)->data.flowRate);
    }
  };
  const support::DrawingDump before = support::dumpDrawing(database());
  ASSERT_TRUE(run(kFlowRates, room));
  // The rated 1000 is shared by the two linked diffusers, 1000 / 2 = 500 for each.
  EXPECT_EQ(flows, (std::vector<double>{500.0, 500.0}));
  EXPECT_NEAR(first.openAs<KyHVACRSysAirDiffuserEntity>()->kyFlowRate(), 500.0, 1e-9);
  EXPECT_TRUE(support::differences(before, support::dumpDrawing(database())).empty());
  EXPECT_TRUE(app.takeMessageBoxes().empty());
  EXPECT_EQ(faults(), "");
}

}  // namespace
