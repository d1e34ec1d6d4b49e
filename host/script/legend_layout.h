#pragma once

#include <cadhost/api/host_types.h>
#include <coreentities/records/legend_records.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/records.h"
#include "host/script/script.h"

namespace script {

/// What the legends of a drawing can show: for each kind of element, by its item type, the numbers of its properties,
/// as the module offers them.
using LegendProperties = std::map<std::uint16_t, std::vector<std::uint16_t>>;

/// The properties that the drawing's modules offer. Throws Problem when they offer none.
LegendProperties legendPropertiesOf(KyDocument* document);

/// The word that names a property in a script: its name in a label, in lower case, with hyphens for blanks.
std::string legendPropertyWord(std::uint16_t itemType, std::uint16_t property);

/// The label styles and tables that a script asks for, as the host's legend layout. A later label of a kind replaces
/// the earlier one; tables come in the order given.
class LegendLayout {
 public:
  // Each reads one statement; they throw Problem for a bad word and keep what they had.
  void addLabel(const Statement& statement, const LegendProperties& offered);
  void addTable(const Statement& statement, const LegendProperties& offered);

  bool empty() const { return labels_.empty() && tables_.empty(); }
  /// A new record of the layout. Throws Error when the base module is not running.
  host::Record<KyBaseLegendLayoutAppObjDataList> record() const;

 private:
  struct Entry {
    std::uint16_t itemType = 0;
    std::vector<std::uint16_t> properties;
  };
  struct Label {
    Entry entry;
    double height = 0.0;
    KyLegendBoxShapes box = KyLegendBoxShapes::None;
    double size = 0.0;
    double offset = 0.0;
    std::uint32_t color = 0;
    bool leader = true;
    bool names = false;
  };
  struct Table {
    std::string title;
    std::vector<Entry> entries;
    double height = 0.0;
    bool border = true;
    bool headers = true;
  };

  std::vector<Label> labels_;
  std::vector<Table> tables_;
};

}  // namespace script
