#pragma once

#include <cadhost/api/host_types.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace script {

struct MistakeCount {
  int blocking = 0;
  int warnings = 0;
};

/// Lists the drawing's network mistakes in words, each with the elements that show it, and frees what the core gave.
MistakeCount printMistakes(KyDocument* document, std::ostream& out);

/// What a network mistake of that type means; the number for one that is not known.
std::string mistakeText(std::uint8_t type);

/// "duct chain 2A": the kind of the drawing's object and its handle, as the drawing shows handles.
std::string elementName(KyDocument* document, std::uint64_t handle);
std::string handleText(std::uint64_t handle);

}  // namespace script
