#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace support {

// A program run beside the test, whose output is read a line at a time. It is killed when this object goes.
class ChildProcess {
 public:
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // The next line of its output without the line end, or nothing once the output has ended or the time has passed.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // What it writes until it ends.
  std::vector<std::string> readToEnd();
  // SIGKILL, and waits for it to go.
  void kill();
  // Waits for it to end and gives its exit code, or 128 and the signal that ended it.
  int wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string buffered_;
  std::optional<int> status_;
};

// The programs that the build makes.
std::filesystem::path programPath(const char* name);

}  // namespace support
