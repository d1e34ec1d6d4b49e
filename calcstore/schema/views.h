#pragma once

#include <string>

namespace calcstore {

// The four views that a host's reports read. All joins are inner: an element has a row only once all its data is there.
std::string createViewsSql();

}  // namespace calcstore
