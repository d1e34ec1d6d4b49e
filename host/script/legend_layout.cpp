/*
 * Reads the label and table statements of a script and builds the host's legend layout from them.
 * legendPropertiesOf comes first: it collects the property numbers that the module offers, and
 * addLabel and addTable check the script's words against them. Both fill a local object and store
 * it only after everything has been read, so a statement that throws leaves the layout unchanged.
 * record then copies the stored labels and tables into new records, and can be called again after
 * more statements.
 */
#include "host/script/legend_layout.h"

#include <base/format.h>
#include <base/text.h>
#include <cadhost/api/objects.h>
#include <ductentities/records/item_types.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/script/arguments.h"
#include "host/texts.h"

namespace script {

namespace {

// The table of these is searched both ways: kindOf goes from word to item type, and kindName goes
// back for messages.
struct LegendKind {
  std::string_view name;
  std::uint16_t itemType;
};

// The words of `draw`, and the junctions that ducts make.
constexpr LegendKind kKinds[] = {
    {"chain", KyHVACRItemType::DuctChain},
    {"junction", KyHVACRItemType::Junction},
    {"start-node", KyHVACRItemType::StartNode},
    {"fan", KyHVACRItemType::Fan},
    {"plenum", KyHVACRItemType::Plenum},
    {"diffuser", KyHVACRItemType::AirDiffuser},
    {"duct-diffuser", KyHVACRItemType::ChainDiffuser},
    {"tool", KyHVACRItemType::Tool},
    {"blockage", KyHVACRItemType::Blockage},
    {"room", KyHVACRItemType::Room},
};

// Texts in white; a table's title and headers on dark blue, its rows on near black. Colours are 0x00BBGGRR.
constexpr std::uint32_t kWhite = 0xFFFFFF;
// In the order given above, this is blue 60, green 30 and red 10, which a script would write as
// "103060".
constexpr std::uint32_t kTitleBack = 0x603010;
constexpr std::uint32_t kRowBack = 0x201008;
constexpr std::int32_t kMiddleLeft = 4;
constexpr std::int16_t kLineWeight = 25;
constexpr char16_t kFont[] = u"DejaVu Sans";

// The three values below apply when a statement leaves out the field; they are not lower limits.
constexpr double kLabelHeight = 0.25;
constexpr double kLabelOffset = 0.3;
constexpr double kTableHeight = 0.3;

// The match is exact, capitals included; a miss lists the words of the table in their order.
std::uint16_t kindOf(const std::string& word) {
  for (const LegendKind& kind : kKinds) {
    if (kind.name == word) return kind.itemType;
  }
  std::vector<std::string_view> names;
  for (const LegendKind& kind : kKinds) names.push_back(kind.name);
  throw Problem("legends know no \"" + word + "\"; they know " + choicesText(names));
}

// Used only in messages, so an item type outside the table gets a general word instead of an
// error.
std::string_view kindName(std::uint16_t itemType) {
  for (const LegendKind& kind : kKinds) {
    if (kind.itemType == itemType) return kind.name;
  }
  return "element";
}

// "size,flow": the numbers of these properties of the kind.
std::vector<std::uint16_t> readProperties(const std::string& text, std::uint16_t itemType,
                                          const LegendProperties& offered) {
  const auto found = offered.find(itemType);
  const std::vector<std::uint16_t> none;
  // A kind that is not offered is treated as one with no properties, so the error below covers
  // both cases. `none` is a named variable because this reference has to stay valid through the
  // loop.
  const std::vector<std::uint16_t>& numbers = found == offered.end() ? none : found->second;
  std::vector<std::uint16_t> chosen;
  std::size_t start = 0;
  // For "size,flow" the first pass takes "size" and moves start to 5; the second finds no comma,
  // takes "flow" up to 9 and moves start to 10, which ends the loop. With <=, empty text and the
  // blank after a last comma are still looked up as a word instead of being skipped.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string word = text.substr(start, comma - start);
    const auto number = std::ranges::find_if(
        numbers, [&](std::uint16_t property) { return legendPropertyWord(itemType, property) == word; });
    if (number == numbers.end()) {
      // `words` owns the strings that `names` only views, so it must live until the message is
      // built.
      std::vector<std::string> words;
      for (const std::uint16_t property : numbers) words.push_back(legendPropertyWord(itemType, property));
      std::vector<std::string_view> names(words.begin(), words.end());
      throw Problem("a " + std::string(kindName(itemType)) + " has no property \"" + word + "\"" +
                    (names.empty() ? "" : "; it has " + choicesText(names)));
    }
    // Tested before the push, so the list never outgrows the capacity that fillProperties relies
    // on. The script's order is kept, and a property named twice is kept twice and counts twice.
    if (chosen.size() == KyLegendPropertyList::kCapacity) throw Problem("a legend shows 31 properties at most");
    chosen.push_back(*number);
    start = comma + 1;
  }
  return chosen;
}

// "RRGGBB", as the colour record keeps it.
std::uint32_t readColor(const std::string& text) {
  const bool hex = text.size() == 6 && std::ranges::all_of(text, [](char c) { return std::isxdigit(c) != 0; });
  if (!hex) throw Problem("color= must be six hexadecimal digits, RRGGBB, not \"" + text + "\"");
  const auto rgb = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
  // Swaps red and blue and leaves green in place: "103060" is read as 0x103060 and becomes
  // 0x603010.
  return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// The copy goes straight into the record's own array, so the caller must pass no more than
// kCapacity numbers; readProperties sees to that.
void fillProperties(KyLegendPropertyList& list, const std::vector<std::uint16_t>& properties) {
  list.count = static_cast<std::uint16_t>(properties.size());
  std::ranges::copy(properties, list.numbers);
}

void fillPart(KyLegendTablePartData& part, double height, std::uint32_t back) {
  part.textSize = height;
  part.textColor = kWhite;
  part.backColor = back;
  part.alignment = kMiddleLeft;
}

}  // namespace

// Several records may describe the same kind. Their properties are merged into one list, in the
// order first met and without repeats.
LegendProperties legendPropertiesOf(KyDocument* document) {
  LegendProperties offered;
  const host::Records<KyBaseComponentPropertyForLegendAppObjDataList> records(
      KyGetComponentPropertiesForLegend(document));
  for (const auto* record : records) {
    if (record->data.moduleType != KyZAMModuleType::HVACRObjects) continue;
    // This creates the kind's entry even if the record lists no properties, so such a kind still
    // counts as offered in the test for an empty result.
    std::vector<std::uint16_t>& numbers = offered[record->data.componentType];
    for (const std::uint16_t property : record->data.properties.toVector()) {
      if (std::ranges::find(numbers, property) == numbers.end()) numbers.push_back(property);
    }
  }
  if (offered.empty()) throw Problem("the duct networks module offers nothing for legends");
  return offered;
}

std::string legendPropertyWord(std::uint16_t itemType, std::uint16_t property) {
  // For item type 3 and property 2 the key is "strLegendComponent[3]Property[2]LabelName".
  const std::u16string key = base::format(u"strLegendComponent[%d]Property[%d]LabelName", static_cast<int>(itemType),
                                          static_cast<int>(property));
  const std::optional<std::u16string_view> name = host::englishText(key);
  // A property without a text can still be named in a script, by its number: property 7 is then
  // "7".
  if (!name) return std::to_string(property);
  std::string word = base::ToUtf8String(*name);
  for (char& letter : word) {
    // A name such as "Flow Rate" becomes "flow-rate", which makes it a single word in a statement.
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII letters can have.
    letter = letter == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return word;
}

// Takes exactly two plain words: noMoreWordsThan refuses a third, and word() throws if either of
// the two is absent.
void LegendLayout::addLabel(const Statement& statement, const LegendProperties& offered) {
  const Arguments arguments(statement, {"height", "box", "size", "offset", "color", "leader", "names"});
  arguments.noMoreWordsThan(2);
  Label label;
  label.entry.itemType = kindOf(arguments.word(0, "the kind of element"));
  // Needs the item type from the step before, as the same property word may have a different
  // number in another kind.
  label.entry.properties = readProperties(arguments.word(1, "the properties"), label.entry.itemType, offered);
  if (const std::string* height = arguments.field("height"))
    label.height = readPositive(*height, "height=");
  else
    label.height = kLabelHeight;
  if (const std::string* box = arguments.field("box")) {
    label.box = readChoice<KyLegendBoxShapes>(*box, "box=",
                                              {{"none", KyLegendBoxShapes::None},
                                               {"square", KyLegendBoxShapes::Square},
                                               {"circle", KyLegendBoxShapes::Circle},
                                               {"diamond", KyLegendBoxShapes::Diamond},
                                               {"triangle", KyLegendBoxShapes::Triangle},
                                               {"hexagon", KyLegendBoxShapes::Hexagon}});
  }
  label.size = arguments.number("size", 0.0);
  label.offset = arguments.number("offset", kLabelOffset);
  // Zero is allowed for both, which is why they are not read with readPositive as the height is.
  if (label.size < 0 || label.offset < 0) throw Problem("size= and offset= cannot be negative");
  const std::string* color = arguments.field("color");
  label.color = color ? readColor(*color) : kWhite;
  label.leader = arguments.flag("leader").value_or(true);
  label.names = arguments.flag("names").value_or(false);
  // Comes after the last step that can refuse the statement, so a bad one does not cost the
  // earlier label of this kind. It must also come before the move below, since the comparison
  // reads `label`. The replacement goes to the end of the list, not to the old place.
  std::erase_if(labels_, [&](const Label& other) { return other.entry.itemType == label.entry.itemType; });
  labels_.push_back(std::move(label));
}

// Unlike labels, tables replace nothing: a second one with the same title is added, and a kind may
// appear more than once in a table.
void LegendLayout::addTable(const Statement& statement, const LegendProperties& offered) {
  const Arguments arguments(statement, {"height", "border", "headers"});
  Table table;
  table.title = arguments.word(0, "the table's title");
  const std::size_t words = arguments.words().size();
  // The title plus whole pairs always makes an odd count: two kinds need 1 + 2 * 2 = 5 words, and
  // 4 would leave a kind without properties. This also ensures that word i + 1 exists in the loop
  // below.
  if (words < 3 || words % 2 == 0)
    throw Problem("a table needs its title, then kinds of element, each with properties");
  for (std::size_t i = 1; i < words; i += 2) {
    Entry entry;
    entry.itemType = kindOf(arguments.word(i, "the kind of element"));
    entry.properties = readProperties(arguments.word(i + 1, "the properties"), entry.itemType, offered);
    table.entries.push_back(std::move(entry));
  }
  if (const std::string* height = arguments.field("height"))
    table.height = readPositive(*height, "height=");
  else
    table.height = kTableHeight;
  table.border = arguments.flag("border").value_or(true);
  table.headers = arguments.flag("headers").value_or(true);
  tables_.push_back(std::move(table));
}

// Works from the inside out: the entries are chained into their table, and the finished labels and
// tables are chained into the layout at the end. The stored labels and tables are only read.
host::Record<KyBaseLegendLayoutAppObjDataList> LegendLayout::record() const {
  auto layout = host::newRecord<KyBaseLegendLayoutAppObjDataList>();
  std::vector<host::Record<KyBaseLegendLabelStyleAppObjDataList>> labels;
  for (const Label& label : labels_) {
    auto style = host::newRecord<KyBaseLegendLabelStyleAppObjDataList>();
    KyBaseLegendLabelStyleAppObjData& data = style->data;
    data.moduleType = KyZAMModuleType::HVACRObjects;
    data.componentType = label.entry.itemType;
    base::copyText(data.fontName, kFont);
    data.textHeight = label.height;
    data.lineWeight = kLineWeight;
    data.boxShape = label.box;
    data.color = label.color;
    data.boxSize = label.size;
    data.labelOffset = label.offset;
    data.leaderOn = label.leader;
    data.showNames = label.names;
    fillProperties(data.properties, label.entry.properties);
    labels.push_back(std::move(style));
  }
  std::vector<host::Record<KyBaseLegendTableStyleAppObjDataList>> tables;
  for (const Table& table : tables_) {
    auto style = host::newRecord<KyBaseLegendTableStyleAppObjDataList>();
    KyBaseLegendTableStyleAppObjData& data = style->data;
    data.showHeaders = table.headers;
    data.borderOn = table.border;
    base::copyText(data.title, base::ToWideString(table.title));
    base::copyText(data.fontName, kFont);
    // The title is a quarter larger than the other rows: at the default height of 0.3 it is 0.375.
    // The header row shares its background but not its size.
    fillPart(data.titleRow, table.height * 1.25, kTitleBack);
    fillPart(data.headerRow, table.height, kTitleBack);
    fillPart(data.dataRows, table.height, kRowBack);
    std::vector<host::Record<KyBaseLegendTableEntryDataList>> entries;
    for (const Entry& entry : table.entries) {
      auto record = host::newRecord<KyBaseLegendTableEntryDataList>();
      record->data.moduleType = KyZAMModuleType::HVACRObjects;
      record->data.componentType = entry.itemType;
      fillProperties(record->data.properties, entry.properties);
      entries.push_back(std::move(record));
    }
    // Has to wait until every entry is filled in, and has to come before `style` is moved into the
    // list.
    data.entries = host::chainOf(entries);
    tables.push_back(std::move(style));
  }
  layout->data.labelStyles = host::chainOf(labels);
  layout->data.tableStyles = host::chainOf(tables);
  return layout;
}

}  // namespace script
