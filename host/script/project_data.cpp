/*
 * Turns the statements of a script into duct products, diffuser products, room types and project
 * values, and hands them to a drawing as records. The add methods and setValues check a statement
 * on local copies and store the outcome at the end, so a Problem thrown halfway leaves the stored
 * data and given_ untouched. supply() then builds fresh records from the stored data at each call:
 * ducts and rooms go with the base objects module, diffusers and project values with the HVACR
 * module. What a script calls extraction is called return in the flow and sizing fields of the
 * records.
 */
#include "host/script/project_data.h"

#include <base/text.h>
#include <cadhost/api/documents.h>
#include <coreentities/records/app_object_records.h>
#include <ductentities/records/diffuser_records.h>
#include <ductentities/records/room_records.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/records.h"
#include "host/script/arguments.h"

namespace script {

namespace {

using Values = KyHVACRSysAppObjDocumentData;

// The project values that are plain numbers, by their names in a script.
struct NumberValue {
  std::string_view name;
  double Values::*member;
};
// A new row needs its name in kValueFields too, since that is the list of fields setValues hands
// to Arguments. The numbers are stored as given, with no range check here. leakage=0 therefore
// sets 0, while leaving the field out keeps the present value.
constexpr NumberValue kNumberValues[] = {
    {"surrounding-temperature", &Values::outgoingAirTemperature},
    {"supply-temperature", &Values::supplyTemperature},
    {"supply-friction", &Values::supplyReferenceUnitLinearLossesPressureDrop},
    {"supply-velocity", &Values::supplyFlowVelocityMax},
    {"supply-end-velocity", &Values::supplyFlowVelocityMaxEndLinks},
    {"extraction-friction", &Values::returnReferenceUnitLinearLossesPressureDrop},
    {"extraction-velocity", &Values::returnFlowVelocityMax},
    {"extraction-end-velocity", &Values::returnFlowVelocityMaxEndLinks},
    {"mass-increase", &Values::massIncreaseCoefficient},
    {"extra-pressure-drop", &Values::extraPressureDrop},
    {"pressure-drop-increase", &Values::pressureDropIncreaseCoefficient},
    {"leakage", &Values::airLeakageCoefficient},
    {"duct-cost", &Values::ductCost},
    {"energy-cost", &Values::electricEnergyCost},
    {"power-cost", &Values::installedElectricPowerCost},
    {"other-cost", &Values::otherInitialCost},
    {"working-time", &Values::workingTime},
    {"lifetime", &Values::systemLlifetime},
};

// Elbow, T branch, T divergences, X junction, reduction, enlargement: the order of the record.
constexpr std::int64_t Values::*kSupplyFittings[] = {
    &Values::supplyElbowFittingId,
    &Values::supplyTJunctionBranchFittingId,
    &Values::supplyTJunctionDivergencesFittingId,
    &Values::supplyXJunctionFittingId,
    &Values::supplyReductionFittingId,
    &Values::supplyEnlargementFittingId,
};
// The same six places as in kSupplyFittings. setValues pairs the numbers of the script with these
// members by position, so swapping two rows would put a family into the wrong fitting without an
// error.
constexpr std::int64_t Values::*kExtractionFittings[] = {
    &Values::extractionElbowFittingId,
    &Values::extractionTJunctionBranchFittingId,
    &Values::extractionTJunctionDivergencesFittingId,
    &Values::extractionXJunctionFittingId,
    &Values::extractionReductionFittingId,
    &Values::extractionEnlargementFittingId,
};

// The 18 names of kNumberValues and six more that setValues reads by hand: the two network flags,
// the two sizing modes and the two lists of fitting families.
constexpr std::string_view kValueFields[] = {
    "surrounding-temperature",
    "supply-temperature",
    "supply",
    "supply-sizing",
    "supply-friction",
    "supply-velocity",
    "supply-end-velocity",
    "extraction",
    "extraction-sizing",
    "extraction-friction",
    "extraction-velocity",
    "extraction-end-velocity",
    "mass-increase",
    "extra-pressure-drop",
    "pressure-drop-increase",
    "leakage",
    "duct-cost",
    "energy-cost",
    "power-cost",
    "other-cost",
    "working-time",
    "lifetime",
    "supply-fittings",
    "extraction-fittings",
};

// The key arrives as a double. The limit of 1e15 lies below 2^53, about 9e15, up to which a double
// holds whole numbers exactly, so the cast loses nothing. 12 passes; 0, 2.5 and 1e16 are refused,
// and so is a NaN, which is unequal to its own floor.
std::int64_t readKey(const Arguments& arguments) {
  const double key = readNumber(arguments.word(0, "the key"), "the key");
  if (key < 1 || key != std::floor(key) || key > 1e15) throw Problem("the key must be a whole number from 1");
  return static_cast<std::int64_t>(key);
}

double positive(const Arguments& arguments, std::string_view name) {
  const double value = arguments.requiredNumber(name);
  // Written as a negation so that a NaN, for which the comparison is false, is refused along with
  // 0 and negative numbers.
  if (!(value > 0)) throw Problem(std::string(name) + "= must be more than 0");
  return value;
}

// A repeated key overwrites the item where it stands: with keys 1, 2 and 3 stored, giving 2 again
// leaves it second, so the numbers that supplyBase and supplyNetworks derive from positions do not
// move. A new key goes to the end.
template <class Item>
void replaceByKey(std::vector<Item>& items, Item item) {
  const auto same = std::ranges::find(items, item.key, &Item::key);
  if (same == items.end()) {
    items.push_back(std::move(item));
  } else {
    *same = std::move(item);
  }
}

AirDuctSizingMode readSizing(const std::string& text, std::string_view what) {
  return readChoice<AirDuctSizingMode>(text, what,
                                       {{"fixed", AirDuctSizingMode::FixedDimensions},
                                        {"constant-pressure-drop", AirDuctSizingMode::ConstantPressureDrop},
                                        {"static-regain", AirDuctSizingMode::StaticRecovery}});
}

// The key is the one the script gave; the number is the place in the list, which the callers count
// from 1. A script gives one name, so the description repeats it.
void nameItem(KyBaseAppObjData& item, std::int64_t key, std::uint32_t number, const std::string& name) {
  item.key = key;
  item.number = number;
  base::copyText(item.name, base::ToWideString(name));
  base::copyText(item.description, base::ToWideString(name));
}

}  // namespace

std::pair<double, double> readSize(std::string_view text, std::string_view what) {
  const std::size_t by = text.find('x');
  // Without an x, by is npos and substr takes the whole text: 0.25 gives 0.25 and 0. With 0.6x0.3,
  // by is 3, so the parts are 0.6 and 0.3.
  const double first = readNumber(text.substr(0, by), what);
  const double second = by == text.npos ? 0.0 : readNumber(text.substr(by + 1), what);
  // A second size that is written must be more than 0, so 0.6x0 is refused. A returned 0 therefore
  // means that no second size was given, which addDiffuserProduct relies on.
  if (!(first > 0) || second < 0 || (by != text.npos && !(second > 0))) {
    throw Problem(std::string(what) + " must be one size or two, as 0.25 or 0.6x0.3, in metres");
  }
  return {first, second};
}

ProjectData::ProjectData() {
  // A value that the script does not give is 0, as the project document starts; these are only "no fitting family".
  for (auto member : kSupplyFittings) values_.*member = -1;
  for (auto member : kExtractionFittings) values_.*member = -1;
}

// Fields left out are filled from those already read, so the order matters: sizes, then limits,
// then the size. The product enters ducts_ at the end, once its checks have passed.
void ProjectData::addDuctProduct(const Statement& statement) {
  const Arguments arguments(statement, {"shape", "sizes", "thickness", "roughness", "size", "min", "max", "min2",
                                        "max2", "density", "insulation", "conductivity", "flexible", "pre-insulated"});
  arguments.noMoreWordsThan(2);
  DuctProduct product;
  product.key = readKey(arguments);
  product.name = arguments.word(1, "the name");
  const std::string* shape = arguments.field("shape");
  if (!shape) throw Problem("shape= is missing");
  product.shape = readChoice<PipeSectionShape>(
      *shape, "shape=", {{"round", PipeSectionShape::Circular}, {"rectangular", PipeSectionShape::Rectangular}});
  const std::string* sizes = arguments.field("sizes");
  if (!sizes) throw Problem("sizes= is missing: the sizes in which the product is made, in metres");
  product.sizes = readNumbers(*sizes, "sizes=");
  // After sorting, the first size is the smallest and the last the largest. One test on the front
  // therefore covers them all, and the default limits come from the two ends; supplyBase also
  // numbers the sizes in this order.
  std::ranges::sort(product.sizes);
  if (!(product.sizes.front() > 0)) throw Problem("sizes= must all be more than 0");
  product.thickness = positive(arguments, "thickness");
  product.roughness = positive(arguments, "roughness");
  const bool rectangular = product.shape == PipeSectionShape::Rectangular;
  product.min = arguments.number("min", product.sizes.front());
  product.max = arguments.number("max", product.sizes.back());
  // Sizes of 0.2, 0.4 and 0.6 give min 0.2 and max 0.6 by default. A rectangular product takes the
  // same range for its second side unless told otherwise, while a round one gets 0 there.
  product.min2 = arguments.number("min2", rectangular ? product.min : 0.0);
  product.max2 = arguments.number("max2", rectangular ? product.max : 0.0);
  if (product.min > product.max || product.min2 > product.max2) throw Problem("a min= is more than its max=");
  if (const std::string* size = arguments.field("size")) {
    std::tie(product.size, product.size2) = readSize(*size, "size=");
  } else {
    product.size = product.min;
    product.size2 = product.min2;
  }
  product.density = arguments.number("density", 7850.0);
  product.insulation = arguments.number("insulation", 0.0);
  // Depends on the insulation read just above: a thickness of 0.03 gets conductivity 0.04 by
  // default, no insulation gets 0.
  product.conductivity = arguments.number("conductivity", product.insulation > 0 ? 0.04 : 0.0);
  product.flexible = arguments.flag("flexible").value_or(false);
  product.preInsulated = arguments.flag("pre-insulated").value_or(false);
  replaceByKey(ducts_, std::move(product));
  given_ = true;
}

void ProjectData::addDiffuserProduct(const Statement& statement) {
  const Arguments arguments(statement, {"shape", "size", "flow", "drop"});
  arguments.noMoreWordsThan(2);
  DiffuserProduct product;
  product.key = readKey(arguments);
  product.name = arguments.word(1, "the name");
  const std::string* shape = arguments.field("shape");
  if (!shape) throw Problem("shape= is missing");
  product.shape = readChoice<DiffuserGridShape>(
      *shape, "shape=", {{"round", DiffuserGridShape::Circular}, {"rectangular", DiffuserGridShape::Rectangular}});
  const std::string* size = arguments.field("size");
  if (!size) throw Problem("size= is missing: the outlet, as 0.25 or 0.6x0.3, in metres");
  std::tie(product.size, product.size2) = readSize(*size, "size=");
  // One size for a rectangular outlet means a square: size=0.3 is stored as 0.3 by 0.3. A round
  // outlet given one size keeps 0 as the second.
  if (product.shape == DiffuserGridShape::Rectangular && product.size2 == 0) product.size2 = product.size;
  product.flow = positive(arguments, "flow");
  product.drop = positive(arguments, "drop");
  replaceByKey(diffusers_, std::move(product));
  given_ = true;
}

void ProjectData::addRoomType(const Statement& statement) {
  const Arguments arguments(statement, {"supply", "extraction"});
  arguments.noMoreWordsThan(2);
  RoomType room;
  room.key = readKey(arguments);
  room.name = arguments.word(1, "the name");
  room.supply = arguments.number("supply", 0.0);
  room.extraction = arguments.number("extraction", 0.0);
  if (room.supply < 0 || room.extraction < 0) throw Problem("a room's flows cannot be negative");
  replaceByKey(rooms_, std::move(room));
  given_ = true;
}

void ProjectData::setValues(const Statement& statement) {
  const Arguments arguments(statement, {std::begin(kValueFields), std::end(kValueFields)});
  arguments.noMoreWordsThan(0);
  // Works on a copy that starts from the present values. Fields not named keep what an earlier
  // statement gave, and a bad later field, such as a list of five fitting families, drops the
  // numbers already read from this statement as well.
  Values values = values_;
  for (const NumberValue& value : kNumberValues) {
    if (const std::optional<double> number = arguments.number(value.name)) values.*value.member = *number;
  }
  if (const auto on = arguments.flag("supply")) values.isSupplyNetworkEnabled = *on;
  if (const auto on = arguments.flag("extraction")) values.isReturnNetworkEnabled = *on;
  if (const std::string* mode = arguments.field("supply-sizing"))
    values.supplySizingMode = readSizing(*mode, "supply-sizing=");
  if (const std::string* mode = arguments.field("extraction-sizing")) {
    values.returnSizingMode = readSizing(*mode, "extraction-sizing=");
  }
  const auto readFamilies = [&](std::string_view name, const auto& members) {
    const std::string* text = arguments.field(name);
    if (!text) return;
    const std::vector<double> ids = readNumbers(*text, std::string(name) + "=");
    // The count must match before the loop, which uses one index for both lists and would run past
    // the end of members if seven numbers were given.
    if (ids.size() != std::size(members)) {
      throw Problem(std::string(name) +
                    "= takes six fitting families: elbow, T branch, T divergences, X junction, reduction, enlargement");
    }
    for (std::size_t i = 0; i < ids.size(); ++i) values.*members[i] = static_cast<std::int64_t>(ids[i]);
  };
  readFamilies("supply-fittings", kSupplyFittings);
  readFamilies("extraction-fittings", kExtractionFittings);
  values_ = values;
  given_ = true;
}

// The data goes out in two parts, one for each module named here; a call for another module does
// nothing.
void ProjectData::supply(KyDocument* document, KyZAMModuleType module) const {
  if (module == KyZAMModuleType::BaseObjects) supplyBase(document);
  if (module == KyZAMModuleType::HVACRObjects) supplyNetworks(document);
}

// Unlike supplyNetworks, this accepts empty lists: a project without duct products or rooms still
// sends its record.
void ProjectData::supplyBase(KyDocument* document) const {
  const auto record = host::newRecord<KyBaseAppObjDocumentDataList>();
  std::vector<host::Record<KyHVACRAirDuctAppObjDataList>> ducts;
  for (const DuctProduct& product : ducts_) {
    auto duct = host::newRecord<KyHVACRAirDuctAppObjDataList>();
    nameItem(duct->block<KyBaseAppObjData>(), product.key, static_cast<std::uint32_t>(ducts.size() + 1), product.name);
    KyBasePipeAppObjData& pipe = duct->block<KyBasePipeAppObjData>();
    pipe.isUserArchive = true;
    pipe.sectionShape = product.shape;
    pipe.isFlexible = product.flexible;
    pipe.hasInsulation = product.insulation > 0;
    pipe.firstDimension = product.size;
    pipe.secondDimension = product.size2;
    pipe.minFirstDimension = product.min;
    pipe.maxFirstDimension = product.max;
    pipe.minSecondDimension = product.min2;
    pipe.maxSecondDimension = product.max2;
    pipe.materialDensity = product.density;
    pipe.materialRoughness = product.roughness;
    pipe.materialThickness = product.thickness;
    pipe.insulationThickness = product.insulation;
    pipe.insulationConductivity = product.conductivity;
    base::copyText(pipe.brandSeriesModel, base::ToWideString(product.name));
    base::copyText(pipe.materialName, u"Galvanised steel");
    duct->data.isPreInsulated = product.preInsulated;
    std::vector<host::Record<KyHVACRAirDuctDimensionAppObjDataList>> sizes;
    for (const double size : product.sizes) {
      auto dimension = host::newRecord<KyHVACRAirDuctDimensionAppObjDataList>();
      // The sizes are in ascending order here, so 0.2 and 0.4 get keys 1 and 2. The key is a
      // position within this product and shifts when a smaller size is added.
      dimension->block<KyBaseAppObjData>().key = static_cast<std::int64_t>(sizes.size() + 1);
      dimension->data.dimension = size;
      dimension->data.thickness = product.thickness;
      sizes.push_back(std::move(dimension));
    }
    duct->data.dimensions = host::chainOf(sizes);
    ducts.push_back(std::move(duct));
  }
  std::vector<host::Record<KyHVACRSysRoomAppObjDataList>> rooms;
  for (const RoomType& type : rooms_) {
    auto room = host::newRecord<KyHVACRSysRoomAppObjDataList>();
    nameItem(room->block<KyBaseAppObjData>(), type.key, static_cast<std::uint32_t>(rooms.size() + 1), type.name);
    room->data.supplyAirFlowRated = type.supply;
    room->data.returnAirFlowRated = type.extraction;
    rooms.push_back(std::move(room));
  }
  record->data.pipeComponents = host::chainOf(ducts);
  record->data.rooms = host::chainOf(rooms);
  if (!KySetAppObjDocumentData(document, record.get()))
    throw Problem("the drawing refused the duct products and rooms");
}

void ProjectData::supplyNetworks(KyDocument* document) const {
  if (diffusers_.empty()) throw Problem("the project needs at least one diffuser product before a drawing can use it");
  const auto record = host::newRecord<KyHVACRSysAppObjDocumentDataList>();
  std::vector<host::Record<KyHVACRAirDiffuserAppObjDataList>> diffusers;
  for (const DiffuserProduct& product : diffusers_) {
    auto diffuser = host::newRecord<KyHVACRAirDiffuserAppObjDataList>();
    nameItem(diffuser->block<KyBaseAppObjData>(), product.key, static_cast<std::uint32_t>(diffusers.size() + 1),
             product.name);
    diffuser->data.isUserArchive = true;
    base::copyText(diffuser->data.brandSeriesModel, base::ToWideString(product.name));
    diffuser->data.outletShape = product.shape;
    diffuser->data.outletFirstDimension = product.size;
    diffuser->data.outletSecondDimension = product.size2;
    diffuser->data.nominalFlowRate = product.flow;
    diffuser->data.nominalPressureDrop = product.drop;
    diffusers.push_back(std::move(diffuser));
  }
  // Must come before the diffusers are attached: the assignment overwrites the whole data block,
  // including airDiffuserComponents, and would replace the chain with what values_ holds.
  record->data = values_;
  record->data.airDiffuserComponents = host::chainOf(diffusers);
  if (!KySetAppObjDocumentData(document, record.get())) throw Problem("the drawing refused the project values");
}

}  // namespace script
