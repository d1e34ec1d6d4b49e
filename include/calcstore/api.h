#pragma once

#include <base/export.h>
#include <base/interop_checks.h>

extern "C" {

// Opens the calculation store in `directory`, creating it if need be, and closes it again. On failure the reason goes
// into `error`, which is null or holds base::kTextCapacity units; on success that is not touched.
DUCT_API bool KyCheckSQLiteDB(const char16_t* directory, char16_t* error);
}
