#pragma once

#include <optional>
#include <string_view>

namespace host {

/// The English text of a resource key of any module; nothing for an unknown key.
std::optional<std::u16string_view> englishText(std::u16string_view key);

}  // namespace host
