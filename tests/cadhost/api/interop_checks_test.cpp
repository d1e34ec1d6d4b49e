// Each library that a host may load answers the two bool checks with its own copy, found on its own handle.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <base/interop_checks.h>

#include <string>

namespace {

// Looks a check up on a library that this program has loaded, and makes sure that the library itself answers.
bool (*checkOf(const char* library, const char* name))() {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(handle, nullptr) << library << ": " << dlerror();
  if (!handle) return nullptr;
  void* symbol = dlsym(handle, name);
  dlclose(handle);
  Dl_info info{};
  EXPECT_TRUE(symbol && dladdr(symbol, &info) && std::string(info.dli_fname).ends_with(library))
      << name << " of " << library << " comes from " << (symbol ? info.dli_fname : "nowhere");
  return reinterpret_cast<bool (*)()>(symbol);
}

TEST(InteropChecks, EveryLibraryAnswersTrueAndFalseOnItsOwnHandle) {
  for (const char* library : {"libcalcstore.so", "libductentities.so", "libcadhost.so", "libductnet.so"}) {
    const auto isTrue = checkOf(library, "KyTestBooleanTrue");
    const auto isFalse = checkOf(library, "KyTestBooleanFalse");
    ASSERT_TRUE(isTrue && isFalse) << library;
    EXPECT_TRUE(isTrue()) << library;
    EXPECT_FALSE(isFalse()) << library;
  }
  // As linked, too.
  EXPECT_TRUE(KyTestBooleanTrue());
  EXPECT_FALSE(KyTestBooleanFalse());
}

}  // namespace
