#pragma once

#include <cadhost/document/document.h>

namespace cadhost {

/// What most exported functions ask of their handle before they do anything.
inline bool hasDrawing(const KyDocument* document) { return document && document->hasDrawing(); }

}  // namespace cadhost
