#pragma once

#include <memory>

/// Shared ownership of an object that does not count its own references. May be empty; the count is atomic.
template <class T>
using OdSharedPtr = std::shared_ptr<T>;
