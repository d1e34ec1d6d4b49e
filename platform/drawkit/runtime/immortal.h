#pragma once

namespace drawkit {

/// The one T, built at first use and never destroyed: static objects of other libraries start and stop the kit while
/// the process is still being set up or already being torn down.
template <class T>
T& immortal() {
  static T* const instance = new T;
  return *instance;
}

}  // namespace drawkit
