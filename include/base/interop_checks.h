#pragma once

#include <base/export.h>

// Exported by calcstore, ductentities, cadhost and ductnet alike, so that a host written in another language can
// check how it reads a bool from each. Look them up on the library's own handle.
extern "C" {
DUCT_API bool KyTestBooleanTrue();
DUCT_API bool KyTestBooleanFalse();
}
