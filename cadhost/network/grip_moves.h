#pragma once

// What the grips of chains, junctions and leaf nodes share.

#include <cadhost/views/grip_app_data.h>

#include <string_view>

namespace cadhost {

/// Tells the user why a grip move was refused, with the base module's texts.
void showGripMoveWarning(std::u16string_view captionKey, std::u16string_view textKey);

}  // namespace cadhost
