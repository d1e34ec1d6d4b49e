/*
 * Turns the fields of a `draw` statement into a list of changes, which are later run on the
 * records of the command. The DrawFields constructor finds the kind's row by its command type,
 * checks each field name and passes the text to the kind's reader, which parses it at once and
 * returns a closure that holds the parsed value. apply then offers a record to every closure, and
 * a closure edits it only if the record has the type that the closure was made for. Readers of
 * several fields end in a branch that tests no name, so they depend on the names being checked
 * first.
 */
#include "host/script/draw_fields.h"

#include <base/text.h>
#include <cadhost/api/command_records.h>
#include <coreentities/records/entity_records.h>
#include <ductentities/records/chain_diffuser_records.h>
#include <ductentities/records/chain_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/fan_records.h>
#include <ductentities/records/plenum_records.h>
#include <ductentities/records/room_records.h>
#include <ductentities/records/start_node_records.h>
#include <ductentities/records/tool_records.h>
#include <ductnet/records.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "host/script/arguments.h"
#include "host/script/project_data.h"

namespace script {

namespace {

// The number is the key into fieldsOfKinds. A kind added here needs a row there as well, because
// the DrawFields constructor looks it up with at(), which throws for a missing key.
constexpr DrawKind kKinds[] = {
    {"start-node", 1, "a start node"},
    {"chain", 2, "a duct chain"},
    {"diffuser", 3, "a diffuser"},
    {"fan", 4, "a fan"},
    {"plenum", 5, "a plenum"},
    {"duct-diffuser", 6, "an on-duct diffuser"},
    {"tool", 7, "a tool"},
    {"room", 8, "a room"},
    {"blockage", 9, "a blockage"},
};

using Change = std::function<void(KyItemDataList*)>;

// A change to the block of one record type.
template <class Record, class Edit>
Change onRecord(Edit edit) {
  // The edit is captured by value, so the change can outlive the reader that built it. A record of
  // another type makes the cast give null and is passed over, which lets one statement hold
  // changes for different records.
  return [edit](KyItemDataList* record) {
    if (Record* typed = Record::cast(record)) edit(*typed);
  };
}

// Reads a key by way of a double. The limit of 1e15 lies below 2^53, up to which a double holds
// every whole number exactly, so the cast at the end loses nothing. "12" gives 12; "0" and "2.5"
// are refused, the latter because its floor is 2.
std::int64_t readKey(const std::string& text, std::string_view what) {
  const double key = readNumber(text, what);
  if (key < 1 || key != std::floor(key) || key > 1e15)
    throw Problem(std::string(what) + " must be a whole number from 1");
  return static_cast<std::int64_t>(key);
}

// For std::string arguments this overload is chosen over the string_view one of arguments.h, as it
// needs no conversion.
double readPositive(const std::string& text, std::string_view what) {
  const double value = readNumber(text, what);
  if (!(value > 0)) throw Problem(std::string(what) + " must be more than 0");
  return value;
}

// Takes 0.85 and 1, but refuses 0 and also 85, so a percentage is not mistaken for a fraction.
double readFraction(const std::string& text, std::string_view what) {
  const double value = readNumber(text, what);
  if (!(value > 0 && value <= 1)) throw Problem(std::string(what) + " is a fraction: more than 0 and at most 1");
  return value;
}

// Reads one field of a duct chain. All of them change the chain's own record except "continue",
// which belongs to the options record of the command.
Change chainField(const std::string& name, const std::string& value) {
  using Chain = KyHVACRSysAirDuctChainEntityDataList;
  if (name == "component") {
    const std::int64_t key = readKey(value, "component=");
    return onRecord<Chain>([key](Chain& chain) { chain.block<KyBasePipeChainEntityData>().componentKey = key; });
  }
  if (name == "constraint") {
    // The type behind the word is settled here, while the statement is read; the change only
    // stores the result.
    const auto constraint = readChoice<PipeSizingConstraints>(value, "constraint=",
                                                              {{"fixed", PipeSizingConstraints::Value},
                                                               {"range", PipeSizingConstraints::Range},
                                                               {"previous", PipeSizingConstraints::ToPrevious}});
    return onRecord<Chain>([constraint](Chain& chain) { chain.data.sizingConstraints = constraint; });
  }
  if (name == "size") {
    const auto [first, second] = readSize(value, "size=");
    return onRecord<Chain>([first = first, second = second](Chain& chain) {
      KyBasePipeChainEntityData& pipe = chain.block<KyBasePipeChainEntityData>();
      // The flag goes with both dimensions, so that the record says they come from the user and
      // not just what they are.
      pipe.isUserForcedDimensions = true;
      pipe.userForcedFirstDimension = first;
      pipe.userForcedSecondDimension = second;
    });
  }
  if (name == "min" || name == "max") {
    const double size = readPositive(value, name + "=");
    const bool isMin = name == "min";
    // Both limits concern the first dimension; the second has no field here. One closure serves
    // both names, with isMin choosing the target when the change runs.
    return onRecord<Chain>([size, isMin](Chain& chain) {
      KyUserValueFields& field = isMin ? chain.data.firstDimensionMin : chain.data.firstDimensionMax;
      field.value = size;
      field.isUserSet = true;
    });
  }
  // The options of the chain command: a free end point does not finish the chain.
  const bool goOn = readChoice<bool>(value, "continue=", {{"yes", true}, {"no", false}});
  return [goOn](KyItemDataList* record) {
    using Options = KyHVACRSysCreateAirDuctChainEntityCommandOptionsEntityDataList;
    if (Options* options = Options::cast(record)) {
      options->block<KyBaseCreatePipeChainEntityCommandOptionsEntityData>().continueAfterFreePoint = goOn;
    }
  };
}

// The name is ignored because this kind has a single field; the parameter is there to fit the
// signature in KindFields. The word "extraction" stands for NetworkType::Return.
Change startNodeField(const std::string&, const std::string& value) {
  const auto type = readChoice<NetworkType>(
      value, "network=", {{"supply", NetworkType::Supply}, {"extraction", NetworkType::Return}});
  using Node = KyHVACRSysNetworkStartNodeEntityDataList;
  return onRecord<Node>([type](Node& node) { node.block<KyBaseNetworkElementEntityData>().networkType = type; });
}

// Reads the fields that both kinds of diffuser share. slotOf receives an edit and whether the name
// was the one ending in 2, and wraps the edit in a change for the right record. The edits take
// `auto&` because the two kinds keep these values in different types that have the same member
// names.
template <class Slot>
Change slotField(const std::string& name, const std::string& value, Slot slotOf) {
  if (name == "component" || name == "component2") {
    const std::int64_t key = readKey(value, name + "=");
    return slotOf([key](auto& slot) { slot.componentKey = key; }, name == "component2");
  }
  if (name == "flow" || name == "flow2") {
    const double flow = readPositive(value, name + "=");
    // The edit flag is set along with the value, as it is for the pressure drop below.
    return slotOf(
        [flow](auto& slot) {
          slot.editFlowRate = true;
          slot.flowRate = flow;
        },
        name == "flow2");
  }
  const double drop = readNumber(value, name + "=");
  // Zero is accepted here, unlike for a flow: a shutter may cause no pressure drop.
  if (drop < 0) throw Problem(name + "= cannot be negative");
  return slotOf(
      [drop](auto& slot) {
        slot.editShutterPressureDrop = true;
        slot.shutterPressureDropUser = drop;
      },
      name == "shutter2");
}

Change diffuserField(const std::string& name, const std::string& value) {
  using Diffuser = KyHVACRSysAirDiffuserEntityDataList;
  // The second argument is ignored, as the names listed for this kind include none that ends in 2.
  return slotField(name, value, [](auto edit, bool) {
    return onRecord<Diffuser>([edit](Diffuser& diffuser) { edit(diffuser.data); });
  });
}

Change ductDiffuserField(const std::string& name, const std::string& value) {
  using Diffuser = KyHVACRSysAirDuctChainDiffuserEntityDataList;
  return slotField(name, value, [](auto edit, bool second) {
    return onRecord<Diffuser>([edit, second](Diffuser& diffuser) {
      // Any field given for a slot also enables that slot: "flow2=100" enables slots[1] and sets
      // its flow, and leaves slots[0] as it was.
      KyChainDiffuserSlotFields& slot = diffuser.data.slots[second ? 1 : 0];
      slot.isEnabled = true;
      edit(slot);
    });
  });
}

Change fanField(const std::string& name, const std::string& value) {
  using Fan = KyHVACRSysNetworkFanEntityDataList;
  if (name == "outlet") {
    const auto [first, second] = readSize(value, "outlet=");
    return onRecord<Fan>([first = first, second = second](Fan& fan) {
      // The second dimension decides the shape: 400 and 200 make a rectangular outlet, 400 and 0 a
      // circular one. All three members are written together so that shape and dimensions agree.
      fan.data.outletShape = second > 0 ? FanOutletShape::Rectangular : FanOutletShape::Circular;
      fan.data.outletFirstDimension = first;
      fan.data.outletSecondDimension = second;
    });
  }
  if (name == "description") {
    const std::u16string text = base::ToWideString(value);
    return onRecord<Fan>([text](Fan& fan) { base::copyText(fan.data.description, text); });
  }
  // Left for "efficiency" and "motor-efficiency", which have the same range and differ only in the
  // member they set.
  const double fraction = readFraction(value, name + "=");
  const bool ofMotor = name == "motor-efficiency";
  return onRecord<Fan>(
      [fraction, ofMotor](Fan& fan) { (ofMotor ? fan.data.electricMotorEfficiency : fan.data.efficiency) = fraction; });
}

Change plenumField(const std::string& name, const std::string& value) {
  using Plenum = KyHVACRSysNetworkPlenumEntityDataList;
  if (name == "description") {
    const std::u16string text = base::ToWideString(value);
    return onRecord<Plenum>([text](Plenum& plenum) { base::copyText(plenum.data.description, text); });
  }
  const double length = readPositive(value, name + "=");
  // The member is chosen once, while reading: "width" is side1, "height" is side2 and the
  // remaining name is depth. A new length field must be added to this choice, or its value would
  // end up in depth.
  double KyHVACRSysNetworkPlenumEntityData::*member = name == "width"    ? &KyHVACRSysNetworkPlenumEntityData::side1
                                                      : name == "height" ? &KyHVACRSysNetworkPlenumEntityData::side2
                                                                         : &KyHVACRSysNetworkPlenumEntityData::depth;
  return onRecord<Plenum>([length, member](Plenum& plenum) { plenum.data.*member = length; });
}

Change toolField(const std::string& name, const std::string& value) {
  using Tool = KyHVACRSysAirDuctChainToolEntityDataList;
  if (name == "description") {
    const std::u16string text = base::ToWideString(value);
    return onRecord<Tool>([text](Tool& tool) { base::copyText(tool.data.description, text); });
  }
  const double number = name == "depth" ? readPositive(value, "depth=") : readNumber(value, name + "=");
  // Matters for "loss" and "drop", where 0 is allowed; a depth has already been held to more than
  // 0.
  if (number < 0) throw Problem(name + "= cannot be negative");
  double KyHVACRSysAirDuctChainToolEntityData::*member =
      name == "depth"  ? &KyHVACRSysAirDuctChainToolEntityData::depth
      : name == "loss" ? &KyHVACRSysAirDuctChainToolEntityData::extraLocalLossCoefficient
                       : &KyHVACRSysAirDuctChainToolEntityData::extraLosses;
  return onRecord<Tool>([number, member](Tool& tool) { tool.data.*member = number; });
}

// A room type is stored as a key and a height as a number; both go to the same base block of the
// room record.
Change roomField(const std::string& name, const std::string& value) {
  using Room = KyHVACRSysRoomEntityDataList;
  if (name == "room-type") {
    const std::int64_t key = readKey(value, "room-type=");
    return onRecord<Room>([key](Room& room) { room.block<KyBaseRoomEntityData>().appRoomKey = key; });
  }
  const double height = readPositive(value, "height=");
  return onRecord<Room>([height](Room& room) {
    KyBaseRoomEntityData& base = room.block<KyBaseRoomEntityData>();
    // The default height is switched off together with setting the new one, so the record does not
    // ask for the default and carry its own height at once.
    base.useDefNetHeight = false;
    base.netHeight = height;
  });
}

// Ties the field names of a kind to the function that reads them. `read` may be null only where
// `names` is empty, because it is called without a test once a name has been found.
struct KindFields {
  std::vector<std::string_view> names;
  Change (*read)(const std::string& name, const std::string& value);
};

// Keyed by the command type used in kKinds. The map is built on the first call and then shared. A
// name added to a row also needs its own branch in the reader, or the reader's last branch would
// take it.
const std::map<std::uint16_t, KindFields>& fieldsOfKinds() {
  static const std::map<std::uint16_t, KindFields> kFields = {
      {1, {{"network"}, &startNodeField}},
      {2, {{"component", "constraint", "size", "min", "max", "continue"}, &chainField}},
      {3, {{"component", "flow", "shutter"}, &diffuserField}},
      {4, {{"outlet", "efficiency", "motor-efficiency", "description"}, &fanField}},
      {5, {{"width", "height", "depth", "description"}, &plenumField}},
      {6, {{"component", "flow", "shutter", "component2", "flow2", "shutter2"}, &ductDiffuserField}},
      {7, {{"depth", "loss", "drop", "description"}, &toolField}},
      {8, {{"room-type", "height"}, &roomField}},
      {9, {{}, nullptr}},
  };
  return kFields;
}

}  // namespace

// The match is exact, capitals included. The result points into a constant table, so it stays
// valid and is not to be freed.
const DrawKind* findDrawKind(std::string_view name) {
  for (const DrawKind& kind : kKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string drawKindNames() {
  std::string names;
  for (const DrawKind& kind : kKinds) names += (names.empty() ? "" : ", ") + std::string(kind.name);
  return names;
}

// Refuses an unknown or repeated name before reading its value. The changes hold copies of what
// they need, so the words may go away afterwards. For a kind without fields every name is unknown,
// so its null reader is never reached.
DrawFields::DrawFields(const DrawKind& kind, const std::vector<const Word*>& fields) {
  const KindFields& known = fieldsOfKinds().at(kind.commandType);
  for (const Word* field : fields) {
    if (std::ranges::find(known.names, field->name) == known.names.end()) {
      std::string list;
      for (std::string_view name : known.names) list += (list.empty() ? "" : ", ") + std::string(name);
      throw Problem("\"draw " + std::string(kind.name) + "\" takes no " + field->name + "=" +
                    (list.empty() ? "; it takes no fields" : "; it takes " + list));
    }
    for (const Word* other : fields) {
      // Comparing addresses keeps a field from counting as its own duplicate.
      if (other != field && other->name == field->name) throw Problem(field->name + "= is given twice");
    }
    changes_.push_back(known.read(field->name, field->text));
  }
}

// Runs the changes in the order of the fields. With "component=5 continue=no", a chain record
// takes only the first change and the options record only the second, so apply can be called on
// every record of the command.
void DrawFields::apply(KyItemDataList* record) const {
  for (const auto& change : changes_) change(record);
}

}  // namespace script
