/*
 * Tries to open the store in a directory, and turns a standard exception into false and a message
 * in the caller's buffer.
 */
#include <base/text.h>
#include <calcstore/api.h>
#include <calcstore/database.h>

#include <stdexcept>

bool KyCheckSQLiteDB(const char16_t* directory, char16_t* error) {
  try {
    if (!directory) throw std::invalid_argument("No directory was given");
    const KyHVACREngineModelDatabase store(directory);
    return true;
  } catch (const std::exception& failure) {
    base::copyText(error, base::kTextCapacity, base::ToWideString(failure.what()));
    return false;
  }
}
