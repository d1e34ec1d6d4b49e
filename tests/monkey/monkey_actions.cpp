/*
 * Picks and performs one random action at a time: a command, mouse or key input, undo and redo, a
 * change of view, level or element, or a save and reopen. The act method chooses a kind by weight
 * and passes control to one method, which returns its line for the log. Commands may stop and wait
 * for input, so their answers are queued before the call that starts them. Choices are asked of
 * the workplace, handles are looked up anew for each action, and a fault that an action finds
 * itself goes out through `broken`.
 */
#include "tests/monkey/monkey_actions.h"

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/base_commands.h>
#include <cadhost/api/command_records.h>
#include <cadhost/api/commands.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <cadhost/api/views.h>
#include <cadhost/document/document.h>
#include <coreentities/records/drawing_records.h>
#include <coreentities/records/item_types.h>
#include <coreentities/records/level_entity_records.h>
#include <coreentities/records/view_records.h>
#include <desktop/desktop.h>
#include <drawkit/graphics/raster_image.h>
#include <ductentities/records/item_types.h>
#include <ductnet/command_types.h>

#include <base/files.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/network_invariants.h"

namespace monkey {
namespace {

std::string utf8(std::u16string_view text) { return base::ToUtf8String(text); }

std::string inQuotes(std::u16string_view text) { return "\"" + utf8(text) + "\""; }

// Six significant digits at most and no trailing zeros: 3.0 is logged as 3 and 2.50 as 2.5.
std::string number(double value) { return utf8(base::format(u"%g", value)); }

struct Named {
  std::uint16_t type;
  const char* name;
};

// The chain stands here three times among 18 entries, so an even pick draws one in six times; more
// ducts give the commands that work on ducts something to do.
constexpr Named kHvacrCommands[] = {
    {KyHVACRCommandType::NetworkStartNode, "start node"},
    {KyHVACRCommandType::AirDuctChain, "chain"},
    {KyHVACRCommandType::AirDuctChain, "chain"},
    {KyHVACRCommandType::AirDuctChain, "chain"},
    {KyHVACRCommandType::AirDiffuser, "diffuser"},
    {KyHVACRCommandType::NetworkFan, "fan"},
    {KyHVACRCommandType::NetworkPlenum, "plenum"},
    {KyHVACRCommandType::AirDuctChainDiffuser, "on-duct diffuser"},
    {KyHVACRCommandType::AirDuctChainTool, "tool"},
    {KyHVACRCommandType::Room, "room"},
    {KyHVACRCommandType::AirDuctChainBlockage, "blockage"},
    {KyHVACRCommandType::SplitAirDuctChain, "split"},
    {KyHVACRCommandType::EditAirDuctCurveChain, "curves"},
    {KyHVACRCommandType::MergeAirDuctChain, "merge"},
    {KyHVACRCommandType::RotateAirDuctChain, "rotate"},
    {KyHVACRCommandType::RepairAirDuctChain, "repair"},
    {KyHVACRCommandType::EditRoomFootprint, "room footprint"},
    {KyHVACRCommandType::RoomAirDiffuserFlowRates, "room flows"},
};

constexpr Named kBaseCommands[] = {
    {KyBaseCommandType::InsertSection, "section"},
    {KyBaseCommandType::InsertBlockRef, "drawing background"},
    {KyBaseCommandType::InsertRasterImage, "picture background"},
    {KyBaseCommandType::CalibrateRasterImage, "calibrate picture"},
    {KyBaseCommandType::ClearSelection, "clear selection"},
};

// Few of these suit whatever command is waiting: "1e999" is beyond the range of a double, and
// "x,y" has the shape of a point but no numbers.
constexpr std::u16string_view kWords[] = {
    u"", u"word", u"nan", u"1e999", u"x,y", u"45", u"-90", u"0", u"2.5", u"Extents", u"Window", u"ALL", u"Last",
};

// The answers of the context menu that the waiting command offers: a keyword to send, or a command line to run.
struct MenuEntry {
  std::u16string keyword;
  bool asAnswer = true;
};

// Flattens the menu tree into one list. The entries hold their own copies of the keywords, so they
// do not depend on the menu record, which goes away on return.
std::vector<MenuEntry> menuEntries(KyDocument* document) {
  std::vector<MenuEntry> entries;
  const host::Record<> menu(KyGetCmdCtxActions(document));
  // A stack of list heads stands in for recursion. Each list is walked to its end before a submenu
  // is opened: for A, B with the submenu C and D, and then E, the order is A, B, E, C, D.
  std::vector<const KyItemDataList*> open{menu.get()};
  while (!open.empty()) {
    const KyItemDataList* record = open.back();
    open.pop_back();
    for (; record; record = record->next) {
      const auto* action = KyBaseCmdCtxActionDataList::cast(record);
      if (!action) continue;
      // An action without a keyword gives no entry, but its submenu is still followed below.
      if (action->data.cmdKeyword[0] != 0) {
        entries.push_back(
            {std::u16string(base::textOf(action->data.cmdKeyword)), action->data.asResponseToCommand != 0});
      }
      if (action->data.subActions) open.push_back(action->data.subActions);
    }
  }
  return entries;
}

// Relies on the numbering of the command types: any type numbered from SplitAirDuctChain upward
// counts as working on an existing object. A new type placed there would be given a named target
// by hvacrCommand.
bool targetsARecord(std::uint16_t type) { return type >= KyHVACRCommandType::SplitAirDuctChain; }

// Of the commands that work on an existing object, these two take a room; hvacrCommand offers the
// others a duct chain.
bool targetsARoom(std::uint16_t type) {
  return type == KyHVACRCommandType::EditRoomFootprint || type == KyHVACRCommandType::RoomAirDiffuserFlowRates;
}

}  // namespace

std::string Actions::act(std::string& broken) {
  // The bounds below are cumulative, so a share is the distance to the bound before: commandLine,
  // from 40 to 54, gets 15 draws in 100, and reopen gets the last two. Moving a bound changes the
  // share of the next kind as well, and makes a known seed play other actions.
  const int kind = workplace_.step(1, 100);
  if (kind <= 34) return hvacrCommand();
  if (kind <= 39) return baseObjectCommand();
  if (kind <= 54) return commandLine();
  if (kind <= 62) return idleMouse();
  if (kind <= 67) return key();
  if (kind <= 78) return history(broken);
  if (kind <= 83) return viewChange();
  if (kind <= 89) return levelEdit();
  if (kind <= 97) return elementEdit();
  if (kind <= 98) return boxAnswer();
  return reopen(broken);
}

std::string Actions::hvacrCommand() {
  const Named command = workplace_.pick(std::vector(std::begin(kHvacrCommands), std::end(kHvacrCommands)));
  const std::vector<host::Handle> ducts = workplace_.entities(KyHVACRItemType::DuctChain);
  const std::vector<host::Handle> rooms = workplace_.entities(KyHVACRItemType::Room);
  const std::vector<host::Handle> elements = workplace_.elements();

  // The handle given with the command wins over the record's: mostly one of what the command works on.
  const std::vector<host::Handle>& worksOn =
      targetsARoom(command.type) ? rooms : (targetsARecord(command.type) ? ducts : elements);
  // Zero stands for no handle. The second draw may replace a fitting handle with that of any
  // element, so a command is now and then started on something it is not meant for.
  host::Handle given = 0;
  if (!worksOn.empty() && workplace_.chance(25)) given = workplace_.pick(worksOn);
  if (!elements.empty() && workplace_.chance(5)) given = workplace_.pick(elements);
  std::string text = utf8(base::format(u"hvacr %d (", int(command.type))) + command.name + ")";
  if (given != 0) text += " on #" + std::to_string(given);

  // The host names the target in the record it is asked for, as its property grid would.
  host::Handle target = 0;
  const std::vector<host::Handle>& targets = targetsARoom(command.type) ? rooms : ducts;
  // A command that works on an existing object goes without a named target in about 15 of 100
  // draws, and whenever the drawing has nothing of the fitting kind.
  if (targetsARecord(command.type) && !targets.empty() && workplace_.chance(85)) target = workplace_.pick(targets);
  if (target != 0) text += " naming #" + std::to_string(target);
  // The handler keeps copies of the target and the type, so it does not depend on this method's
  // locals. It writes a target of 0 too, which leaves the record naming no object.
  workplace_.answers().onRecord = [target, type = command.type](const char* callback, KyItemDataList* record) {
    if (record && targetsARecord(type) && std::string_view(callback) == "getCommandParameters") {
      record->objectHandle = target;
    }
  };
  workplace_.answers().dialogAnswer = workplace_.chance(80) ? DialogResult::Ok : DialogResult::Cancel;
  if (workplace_.answers().dialogAnswer != DialogResult::Ok) text += " dialog Cancel";
  // In 65 of 100 draws the answers follow a plan made for the command, with at most one random
  // answer besides; otherwise up to seven random ones are queued, whatever the command asks.
  text += workplace_.chance(65) ? planAnswers(command.type) + queueAnswers(1) : queueAnswers(7);
  KyExecuteCommandObject(workplace_.document(), KyZAMModuleType::HVACRLogic, command.type, given);
  return text;
}

// Runs a command of the base module. The two background commands first need a file, which is
// written here and then named in the dialog's record by the handler below.
std::string Actions::baseObjectCommand() {
  const Named command = workplace_.pick(std::vector(std::begin(kBaseCommands), std::end(kBaseCommands)));
  std::string text = utf8(base::format(u"base %d (", int(command.type))) + command.name + ")";
  std::filesystem::path file;
  if (command.type == KyBaseCommandType::InsertBlockRef) {
    // A copy of the drawing as it is now.
    file = workplace_.dir() / ("background-" + std::to_string(++files_) + ".drawing");
    workplace_.drawing().saveCopy(file);
  } else if (command.type == KyBaseCommandType::InsertRasterImage) {
    // Both kinds of background share the counter, so no name comes twice: background-1.drawing may
    // be followed by background-2.png, and an earlier background keeps its file unchanged.
    file = workplace_.dir() / ("background-" + std::to_string(++files_) + ".png");
    // Sides are multiples of 8: steps of 3 and 5 give 24 by 40, and so 960 pixels in the buffer
    // below, which must hold exactly width times height.
    const int width = 8 * workplace_.step(1, 8), height = 8 * workplace_.step(1, 8);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), 0xff808080u);
    OdGiRasterImage(width, height, std::move(pixels)).writePng(base::fromPath(file));
  }
  const std::vector<host::Handle> pictures =
      host::Records<>(KyGetEntities(workplace_.document(), KyZAMModuleType::BaseObjects, KyBaseItemType::RasterImage))
          .handles();
  // With no picture in the drawing this stays 0, and the handler then names none, so a calibration
  // has to cope without one.
  const host::Handle picture = pictures.empty() ? 0 : workplace_.pick(pictures);
  const double realLength = workplace_.pick(std::vector{0.0, 5.0, 10.0});
  if (!file.empty()) text += " of " + file.filename().string();
  if (command.type == KyBaseCommandType::InsertRasterImage || command.type == KyBaseCommandType::CalibrateRasterImage) {
    text += " length " + number(realLength);
  }
  host::Drawing& drawing = workplace_.drawing();
  // The drawing is captured by reference because the handler reads a record from it; the file,
  // handle and length are copies.
  workplace_.answers().onRecord = [&drawing, file, picture, realLength](const char* callback, KyItemDataList* record) {
    const std::string_view name = callback;
    // Both backgrounds ask through the same callback name, so the type of the record decides which
    // fields to fill; the cast gives null for another type.
    if (auto* chosen = KyBaseBlockRefEntityDataList::cast(record); chosen && name == "getDialogCommandParameters") {
      base::copyText(chosen->data.filePath, base::fromPath(file));
      chosen->data.scaleX = chosen->data.scaleY = 1.0;
    }
    if (auto* chosen = KyBaseRasterImageEntityDataList::cast(record)) {
      if (name == "getDialogCommandParameters") base::copyText(chosen->data.filePath, base::fromPath(file));
      if (name == "getCommandParameters" && picture != 0 && record->objectHandle == 0) {
        // A calibration names the picture, as a host does with the picture's own record.
        const auto current = drawing.record<KyBaseRasterImageEntityDataList>(picture);
        // The whole record is replaced by the picture's current one, handle included, but only if
        // the command has not named an object already.
        KyBaseRasterImageEntityDataList::CopyStructure(current.get(), record);
      }
      // Must follow the copy above, which would overwrite the length with the picture's old one.
      if (name == "getCommandParameters")
        KyBaseRasterImageEntityDataList::cast(record)->data.refLineLength = realLength;
    }
  };
  workplace_.answers().dialogAnswer = workplace_.chance(85) ? DialogResult::Ok : DialogResult::Cancel;
  if (workplace_.answers().dialogAnswer != DialogResult::Ok) text += " dialog Cancel";
  text += queueAnswers(6);
  KyExecuteCommandObject(workplace_.document(), KyZAMModuleType::BaseLogic, command.type, 0);
  return text;
}

// Makes up a command line, queues a few answers and runs it. Some lines are meant to be useless or
// incomplete, such as a zoom by 0 or a bare ZOOM that must ask for the rest.
std::string Actions::commandLine() {
  const auto p = [this] { return workplace_.typedPoint(); };
  std::u16string line;
  switch (workplace_.step(0, 19)) {
    case 0: line = u"ZOOM Extents"; break;
    case 1: line = u"ZOOM Window " + p() + u" " + p(); break;
    case 2: line = u"ZOOM " + p() + u" " + p(); break;
    case 3: line = u"ZOOM " + std::u16string(workplace_.pick(std::vector<std::u16string>{u"2", u"0.5", u"0"})); break;
    case 4: line = workplace_.chance(50) ? u"ZOOM" : u"DOLLY"; break;
    case 5: line = u"REF_SYS Global"; break;
    case 6: line = u"REF_SYS ThreePoints " + p() + u" " + p() + u" " + p(); break;
    case 7: line = u"REF_SYS Plane " + p() + u" " + p(); break;
    case 8: line = u"REF_SYS Zaxis " + p() + u" " + p(); break;
    case 9: line = u"Utilities Length " + p() + u" " + p(); break;
    case 10: line = u"Utilities Area " + p() + u" " + p() + u" " + p(); break;
    case 11:
      line = std::u16string(workplace_.chance(50) ? u"Utilities MoveEntities " : u"Utilities CloneAndMoveEntities ") +
             p() + u" " + p();
      break;
    case 12:
      line =
          std::u16string(workplace_.chance(50) ? u"Utilities RotateEntities " : u"Utilities CloneAndRotateEntities ") +
          p() + u" " + p() + u" " + (workplace_.chance(50) ? p() : u"90");
      break;
    case 13:
      line =
          std::u16string(workplace_.chance(50) ? u"Utilities MirrorEntities " : u"Utilities CloneAndMirrorEntities ") +
          p() + u" " + p();
      break;
    case 14: {
      line = u"Utilities VerticalMoveEntities";
      const double value = workplace_.pick(std::vector{0.0, 0.5, -1.0, 3.0});
      const bool absolute = workplace_.chance(30);
      // This command takes its distance from a dialog, not from the line, so the handler supplies
      // it.
      workplace_.answers().onRecord = [value, absolute](const char* callback, KyItemDataList* record) {
        auto* move = KyVerticalMoveEntitiesParamDataList::cast(record);
        if (!move || std::string_view(callback) != "getDialogCommandParameters") return;
        move->data.value = value;
        // The flag is only ever cleared here: for an absolute move the record keeps the flag it
        // came with.
        if (!absolute) move->data.isAbsoluteValue = 0;
      };
      line += u" (" + base::ToWideString(number(value)) + (absolute ? u" absolute)" : u")");
      break;
    }
    case 15: line = workplace_.chance(50) ? u"3DView Create3DView" : u"3DView Clone3DView"; break;
    case 16:
      line = std::u16string(workplace_.chance(50) ? u"LevelCmds MoveLevelUp " : u"LevelCmds MoveLevelDown ") +
             levelHandleText();
      break;
    case 17: line = u"LevelCmds CloneAndAddLevelAbove"; break;
    case 18: line = u"KYLASTOBJCMD"; break;
    default: {
      // The context menu of an idle drawing.
      const std::vector<MenuEntry> entries = menuEntries(workplace_.document());
      // The keyword is run as a command line whether or not it is marked as an answer, since no
      // command is waiting to take one.
      line = entries.empty() ? u"ZOOM Extents" : workplace_.pick(entries).keyword;
      break;
    }
  }
  // The dialog's value is in the log line only.
  const std::u16string run = line.substr(0, line.find(u" ("));
  std::string text = "command " + inQuotes(line);
  // Runs whatever object command it is handed, with no handle. It is set for each line, because a
  // menu keyword may be any command.
  workplace_.answers().onLastCommandObject = [this](KyZAMModuleType module, std::uint16_t type) {
    return KyExecuteCommandObject(workplace_.document(), module, type, 0);
  };
  text += queueAnswers(3);
  KyExecuteCommand(workplace_.document(), run.c_str());
  return text;
}

// Uses the mouse while no command was started by this action. Three of the six cases are clicks,
// so a click is as likely as the other three kinds together.
std::string Actions::idleMouse() {
  KyView* view = workplace_.anyView();
  if (!view) return "click, but no view is shown";
  const double x = workplace_.coordinate(), y = workplace_.coordinate();
  std::string text;
  switch (workplace_.step(0, 5)) {
    case 0:
    case 1:
    case 2: {
      const bool shift = workplace_.chance(20);
      text = std::string(shift ? "shift-click " : "click ") + number(x) + "," + number(y);
      // A click on a grip or on empty space waits for the next point.
      text += queueAnswers(2);
      // Shift is held for this one click and let go after it; otherwise it would stay down for the
      // actions that follow.
      workplace_.windows().holdKey(VK_SHIFT, shift);
      workplace_.clickAt(view, x, y);
      workplace_.windows().holdKey(VK_SHIFT, false);
      break;
    }
    case 3: {
      text = "right click " + number(x) + "," + number(y);
      workplace_.moveTo(view, x, y);
      text += queueAnswers(1);
      // The button is pressed at a fixed place in the window; x and y take effect only through the
      // moveTo before it.
      workplace_.windows().mouseDown(view, MouseButtons::Right, 400, 250);
      workplace_.windows().mouseUp(view, MouseButtons::Right, 400, 250);
      break;
    }
    case 4: {
      const int delta = workplace_.chance(50) ? 120 : -120;
      text = "wheel " + std::to_string(delta);
      workplace_.windows().wheel(view, 400, 250, delta);
      break;
    }
    default:
      text = "double click " + number(x) + "," + number(y);
      workplace_.moveTo(view, x, y);
      text += queueAnswers(1);
      workplace_.windows().doubleClick(view, MouseButtons::Middle, 400, 250);
      break;
  }
  return text;
}

// Sends either a key code or a character, two separate ways into the view; 27 is in both lists, so
// Esc arrives by each.
std::string Actions::key() {
  KyView* view = workplace_.anyView();
  if (!view) return "key, but no view is shown";
  if (workplace_.chance(70)) {
    const std::uint32_t code = workplace_.pick(std::vector<std::uint32_t>{27, 46, 116, 117, 48, 109});
    std::string text = "key " + std::to_string(code) + queueAnswers(2);
    workplace_.windows().keyDown(view, code);
    return text;
  }
  const char16_t character = workplace_.pick(std::vector<char16_t>{13, 27, u'a', u'5'});
  // The character is logged as its number, because 13 and 27 are control characters and would not
  // be readable.
  std::string text = "key press " + std::to_string(int(character)) + queueAnswers(2);
  workplace_.windows().keyPress(view, character);
  return text;
}

std::string Actions::history(std::string& broken) {
  KyDocument* document = workplace_.document();
  const int steps = workplace_.step(1, 3);
  switch (workplace_.step(0, 2)) {
    case 0:
      // Runs without asking whether there is anything left to undo, so undoing past the first step
      // is tried too; the redo case does the same.
      for (int i = 0; i < steps; ++i) KyUndo(document);
      return "undo " + std::to_string(steps);
    case 1:
      for (int i = 0; i < steps; ++i) KyRedo(document);
      return "redo " + std::to_string(steps);
    default: {
      // One undo and one redo give the drawing as it was.
      if (!workplace_.drawing().canUndo()) return "undo and redo, with nothing to undo";
      const auto& database = *static_cast<KyDocument*>(document)->Database();
      const support::DrawingDump before = support::dumpDrawing(database);
      KyUndo(document);
      KyRedo(document);
      // Each difference becomes a line of `broken`, which ends the seed with a report.
      for (const std::string& line : support::differences(before, support::dumpDrawing(database))) {
        broken += line + "\n";
      }
      return "undo and redo";
    }
  }
}

std::string Actions::viewChange() {
  host::Windows& windows = workplace_.windows();
  const std::vector<host::Handle> shown = windows.viewports();
  std::vector<host::Handle> hidden;
  for (const host::Handle viewport : workplace_.drawing().viewports().handles()) {
    // A viewport of the drawing for which the host has no view counts as hidden.
    if (!windows.view(viewport)) hidden.push_back(viewport);
  }
  // The first three kinds need a view of the right sort. Without one they fall through to the
  // working plane: kind 1 with nothing hidden sets a plane instead of opening a view.
  const int kind = workplace_.step(0, 3);
  if (kind == 0 && !shown.empty()) {
    const host::Handle viewport = workplace_.pick(shown);
    // The last view may be closed as well, which is why idleMouse and key test for null.
    windows.destroy(viewport);
    return "close the view of #" + std::to_string(viewport);
  }
  if (kind == 1 && !hidden.empty()) {
    const host::Handle viewport = workplace_.pick(hidden);
    windows.show(viewport);
    return "open a view of #" + std::to_string(viewport);
  }
  if (kind == 2 && !shown.empty()) {
    const host::Handle viewport = workplace_.pick(shown);
    KySetDocumentActiveViewportId(workplace_.document(), viewport);
    return "make the view of #" + std::to_string(viewport) + " active";
  }
  KyView* view = workplace_.activeView();
  if (!view) return "set the working plane, but no view is active";
  const KyViewElevationData plane{true, workplace_.pick(std::vector{0.0, 1.5, 2.5, 3.0, 4.5, 7.0}), 0};
  KySetViewElevationData(view, &plane);
  return "working plane at " + number(plane.elevation);
}

std::string Actions::levelEdit() {
  host::Drawing& drawing = workplace_.drawing();
  KyDocument* document = workplace_.document();
  const std::vector<host::Handle> levels = workplace_.levels();
  // The last level may go too.
  if (levels.empty()) {
    // The other edits need a level to start from, so an empty drawing gets one first.
    drawing.addLevel(u"Level", 3.0);
    return "add a level to a drawing without levels";
  }
  const host::Handle level = workplace_.pick(levels);
  const std::string which = "#" + std::to_string(level);
  // Errors are caught here rather than in playSeed so that the log line names the level. A refusal
  // is an expected outcome and leaves `broken` alone.
  try {
    switch (workplace_.step(0, 5)) {
      case 0: drawing.addLevel(u"Level", workplace_.pick(std::vector{2.5, 3.0, 3.5})); return "add a level";
      case 1: {
        const double height = workplace_.pick(std::vector{2.0, 2.5, 3.0, 4.0});
        drawing.modify<KyBaseLevelObjectDataList>(
            level, [&](KyBaseLevelObjectDataList& record) { record.data.height = height; });
        return "level " + which + " " + number(height) + " high";
      }
      case 2: KySetDocumentCurrentLevelId(document, level); return "make level " + which + " current";
      case 3: {
        // The answer is set before erase is called, so that it is ready if the core asks a
        // question during the call.
        std::string text = "erase level " + which + boxAnswer();
        text += drawing.erase({level}) ? "" : ", refused";
        return text;
      }
      case 4: {
        // Drawn from the same list, so the target can be the level itself, and copying a level
        // onto itself is tried too.
        const host::Handle target = workplace_.pick(levels);
        const bool copied = KyCopyLevelObjectsFromTo(document, level, target);
        return "copy level " + which + " to #" + std::to_string(target) + (copied ? "" : ", refused");
      }
      default: {
        const double elevation = workplace_.pick(std::vector{-1.0, 0.0, 0.5, 3.0, 6.0});
        drawing.modify<KyBaseLevelObjectDataList>(
            level, [&](KyBaseLevelObjectDataList& record) { record.data.elevation = elevation; });
        return "level " + which + " at " + number(elevation);
      }
    }
  } catch (const host::Error& error) {
    return "a level edit of " + which + " is refused: " + error.what();
  }
}

std::string Actions::elementEdit() {
  host::Drawing& drawing = workplace_.drawing();
  KyDocument* document = workplace_.document();
  const std::vector<host::Handle> elements = workplace_.elements();
  if (elements.empty()) return "edit an element, but there is none";
  // Any element may come up, not only a duct chain, so some of the edits below are bound to be
  // refused.
  const host::Handle element = workplace_.pick(elements);
  const std::string which = "#" + std::to_string(element);
  try {
    switch (workplace_.step(0, 4)) {
      case 0: {
        std::string text = "erase " + which + boxAnswer();
        return text + (drawing.erase({element}) ? "" : ", refused");
      }
      case 1: KySelectEntity(document, element); return "select " + which;
      // Takes an array and its length; the single handle serves as an array of one.
      case 2: KyZoomAndSelectEntities(document, &element, 1); return "zoom to and select " + which;
      case 3: {
        const double size = 0.1 * workplace_.step(1, 6);
        drawing.edit([&] {
          // The call reports a refusal by returning false. Throwing leaves the edit early and ends
          // in the catch below, which logs it like any other refusal.
          if (!KySetPipeChainUserForcedDimensions(document, element, true, size, 0.2)) throw host::Error("refused");
        });
        return "force " + which + " to " + number(size);
      }
      default:
        // What the core gives, taken back unchanged, changes nothing that the invariants see.
        drawing.modify<KyItemDataList>(element, [](KyItemDataList&) {});
        return "write back the record of " + which;
    }
  } catch (const host::Error& error) {
    return "an edit of " + which + " is refused: " + error.what();
  }
}

std::string Actions::reopen(std::string& broken) {
  // The text returned goes straight into `broken`, so playSeed takes anything but an empty one as
  // a break.
  broken = workplace_.reopen();
  return "save and reopen";
}

// Serves as an action of its own and as a part of the erase actions, which is why the text starts
// with a comma: "erase #12, the next box answered ...".
std::string Actions::boxAnswer() {
  const DialogResult answer =
      workplace_.pick(std::vector{DialogResult::Yes, DialogResult::No, DialogResult::Ok, DialogResult::Cancel});
  workplace_.app().answerNextBox(answer);
  return ", the next box answered " + std::to_string(static_cast<int>(answer));
}

// Queues answers that suit the given command and returns them as text for the log. Points prefer
// existing ducts, so that new parts often meet old ones.
std::string Actions::planAnswers(std::uint16_t type) {
  using namespace KyHVACRCommandType;
  host::Answers& answers = workplace_.answers();
  std::string text;
  // Queues and logs in one step, which keeps the log in the order in which the command gets the
  // answers.
  const auto say = [&](const std::u16string& answer) {
    answers.type(answer);
    text += (text.empty() ? ": " : ", ") + utf8(answer);
  };
  const bool onGuestPlace = type == AirDuctChainDiffuser || type == AirDuctChainTool || type == SplitAirDuctChain;
  const std::vector<OdGePoint3d> onDucts = workplace_.ductPoints(onGuestPlace);
  // Three times in four a point on a duct, if there are any; otherwise a free point, whose height
  // is NaN to mark that it has none.
  const auto near = [&]() -> OdGePoint3d {
    if (!onDucts.empty() && workplace_.chance(75)) return workplace_.pick(onDucts);
    return {workplace_.coordinate(), workplace_.coordinate(), std::nan("")};
  };
  // A point without a height lies on the working plane: the command line takes it in two coordinates.
  const auto typed = [&](const OdGePoint3d& point) {
    if (std::isnan(point.z)) return base::format(u"%g,%g", point.x, point.y);
    return workplace_.typed(point);
  };
  switch (type) {
    case AirDuctChain: {
      // Along the grid, turning at each point, and never back onto a point of its own.
      std::vector<OdGePoint3d> points{near()};
      const int count = workplace_.step(2, 4);
      // At most eight tries, so that rejected steps cannot keep the loop going; the chain may then
      // have fewer points than planned.
      for (int guard = 0; static_cast<int>(points.size()) < count && guard < 8; ++guard) {
        // Copying the last point carries its height along, NaN included, so the whole chain is
        // typed in the same form. Only x or y then moves, by one to three grid steps.
        OdGePoint3d next = points.back();
        (workplace_.chance(50) ? next.x : next.y) += kGrid * workplace_.step(1, 3) * (workplace_.chance(50) ? 1 : -1);
        if (std::ranges::find(points, next) == points.end()) points.push_back(next);
      }
      for (const OdGePoint3d& point : points) say(typed(point));
      break;
    }
    case Room: {
      const double x = workplace_.coordinate(), y = workplace_.coordinate();
      const double width = kGrid * workplace_.step(1, 3), depth = kGrid * workplace_.step(1, 3);
      // The corners go round the rectangle without repeating the first: from 1,2 with a width of 2
      // and a depth of 3 they are 1,2, then 3,2, then 3,5, then 1,5.
      for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {width, 0.0}, {width, depth}, {0.0, depth}}) {
        say(base::format(u"%g,%g", x + dx, y + dy));
      }
      break;
    }
    // These commands get no points from the plan; at most the confirmation below is added.
    case EditRoomFootprint:
    case RoomAirDiffuserFlowRates:
    case MergeAirDuctChain:
    case RotateAirDuctChain:
    case RepairAirDuctChain: break;
    default:
      for (int count = workplace_.step(1, 3); count > 0; --count) say(typed(near()));
      break;
  }
  // Two draws in five confirm. A 2 ends a chain by its keyword and does nothing for other
  // commands; 3 and 4 add nothing, so the command may still be waiting when its answers run out.
  const int end = workplace_.step(0, 4);
  if (end <= 1) {
    answers.press(KyConfirmCommand);
    text += (text.empty() ? ": " : ", ") + std::string("KYCONFIRM");
  } else if (end == 2 && type == AirDuctChain) {
    say(u"KYENDCHAINPIPE");
  }
  return text;
}

// Queues up to `most` random answers, possibly none, and joins them for the log: a colon before
// the first and commas after it, as in "key 27: move 1,2, KYCONFIRM".
std::string Actions::queueAnswers(int most) {
  std::string text;
  const int count = workplace_.step(0, most);
  for (int i = 0; i < count; ++i) text += (i == 0 ? ": " : ", ") + queueAnswer();
  return text;
}

// Queues one random answer. Some are fixed texts or presses; others are callbacks that run once
// the command waits, and so see the views and the menu as they are by then. The bounds are
// cumulative as in act.
std::string Actions::queueAnswer() {
  host::Answers& answers = workplace_.answers();
  const int kind = workplace_.step(1, 100);
  if (kind <= 38) {
    // Kept in a variable because the point is random: a second call would log another point than
    // the one queued.
    const std::u16string point = workplace_.typedPoint();
    answers.type(point);
    return utf8(point);
  }
  if (kind <= 60) {
    // Drawn now and not in the callback, so that the log can name the place, and an answer that is
    // never used does not shift the draws after it.
    const double x = workplace_.coordinate(), y = workplace_.coordinate();
    // Of the 22 values from 39 to 60, the first 15 click and the other 7 only move the pointer.
    const bool click = kind <= 53;
    answers.then([this, x, y, click] {
      if (click) {
        workplace_.clickAt(workplace_.activeView(), x, y);
      } else {
        workplace_.moveTo(workplace_.activeView(), x, y);
      }
    });
    return std::string(click ? "click " : "move ") + number(x) + "," + number(y);
  }
  if (kind <= 70) {
    answers.press(KyConfirmCommand);
    return "KYCONFIRM";
  }
  if (kind <= 74) {
    answers.press(KyCancelCommand);
    return "KYCANCEL";
  }
  if (kind <= 77) {
    answers.press(KyRequestReadCommandParameters);
    return "KYREADPARAMS";
  }
  if (kind <= 79) {
    answers.press(KyRequestReadCommandOptions);
    return "KYREADOPTIONS";
  }
  if (kind <= 83) {
    answers.then([this] {
      // The view is looked up when the key is due; if none is active by then, no key is sent.
      if (KyView* view = workplace_.activeView()) workplace_.windows().keyDown(view, 27);
    });
    return "Esc";
  }
  if (kind <= 92) {
    // What the context menu offers while the command waits, chosen when it waits.
    const int choice = workplace_.step(0, 1000);
    answers.then([this, choice] {
      const std::vector<MenuEntry> entries = menuEntries(workplace_.document());
      if (entries.empty()) return KySetResponseCommand(workplace_.document(), u"");
      const MenuEntry& entry = entries[static_cast<std::size_t>(choice) % entries.size()];
      if (entry.asAnswer) return KySetResponseCommand(workplace_.document(), entry.keyword.c_str());
      // An entry that is not an answer starts a command line of its own while the first command is
      // still waiting.
      KyExecuteCommand(workplace_.document(), entry.keyword.c_str());
    });
    return "menu entry " + std::to_string(choice);
  }
  if (kind <= 95) {
    // Adds a height to the typed point, so that "1,2" can become "1,2,1.5" and leave the working
    // plane.
    const std::u16string point =
        workplace_.typedPoint() + u"," + base::ToWideString(number(workplace_.pick(std::vector{0.0, 1.5, 3.0, 4.5})));
    answers.type(point);
    return utf8(point);
  }
  if (kind <= 98) {
    const std::u16string typed = word();
    answers.type(typed);
    return inQuotes(typed);
  }
  // A whole command is run in the middle of another, to see that the waiting one survives or ends
  // properly.
  const std::u16string line = workplace_.pick(std::vector<std::u16string>{u"ZOOM Extents", u"REF_SYS Global"});
  answers.run(line);
  return "command " + inQuotes(line);
}

std::u16string Actions::word() {
  // The handle follows the keyword without a space, as in "KYGOTOLEVEL12".
  if (workplace_.chance(30)) return u"KYGOTOLEVEL" + levelHandleText();
  return std::u16string(workplace_.pick(std::vector(std::begin(kWords), std::end(kWords))));
}

// Commands name a level by the low half of its handle, as a signed number.
std::u16string Actions::levelHandleText() {
  const std::vector<host::Handle> levels = workplace_.levels();
  // Without levels the callers still get a number, so their command is sent all the same and has
  // to deal with a handle of 0.
  if (levels.empty()) return u"0";
  const host::Handle level = workplace_.pick(levels);
  // The first cast keeps the low 32 bits and the second reads them as signed: a low half of
  // 0xFFFFFFFE is written as -2.
  return base::format(u"%d", static_cast<std::int32_t>(static_cast<std::uint32_t>(level)));
}

}  // namespace monkey
