#include <base/interop_checks.h>

bool KyTestBooleanTrue() { return true; }
bool KyTestBooleanFalse() { return false; }
