// ducttower ELEMENTS PATH: builds a tower of about that many elements in a new drawing, saves it to the path and says
// how long building took. The benchmarks run it to make their drawings in a process of their own.

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "host/application.h"
#include "host/drawing.h"
#include "tests/support/tower.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: ducttower ELEMENTS PATH\n", stderr);
    return 2;
  }
  try {
    const std::size_t elements = std::stoul(argv[1]);
    const std::filesystem::path path = argv[2];
    // The host would open a drawing that is there and the tower would be built on top of what it holds.
    if (std::filesystem::exists(path)) {
      std::fprintf(stderr, "ducttower: %s is already there\n", path.c_str());
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    host::Application application;
    host::Drawing drawing(application, path);
    const support::Tower tower(drawing, elements);
    drawing.save();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%zu elements on %zu levels in %.2f s\n", tower.elementCount(), tower.levelCount(), took.count());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ducttower: %s\n", error.what());
    return 1;
  }
}
