#pragma once

#include <coreentities/records/item_data_list.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/script/script.h"

namespace script {

/// One of the placement commands of the duct networks module, by its name in a script.
struct DrawKind {
  std::string_view name;
  std::uint16_t commandType;
  std::string_view what;  ///< For messages: "a duct chain".
};

/// Null for a name that is none.
const DrawKind* findDrawKind(std::string_view name);
std::string drawKindNames();

/// What the fields of a `draw` statement change in the records that its command hands to the host. The values are
/// read when it is made, so that a bad one is refused before the command starts.
class DrawFields {
 public:
  /// Throws Problem for a field that the kind does not take or a bad value.
  DrawFields(const DrawKind& kind, const std::vector<const Word*>& fields);

  /// Changes a record in place. Records of other kinds are left alone.
  void apply(KyItemDataList* record) const;

 private:
  std::vector<std::function<void(KyItemDataList*)>> changes_;
};

}  // namespace script
