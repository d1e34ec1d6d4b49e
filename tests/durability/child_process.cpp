/*
 * Starts a program with its standard output on a pipe and hands that output back line by line, so
 * that a test can time a kill by what the program has said. readLine moves bytes from the pipe
 * into buffered_ and cuts lines from there; readToEnd repeats it. kill and wait share status_,
 * which is set once the process has been reaped and keeps later calls off its pid.
 */
#include "tests/durability/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "tests/support/paths.h"

extern char** environ;

namespace support {

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  int pipe[2];
  // Close-on-exec keeps both pipe ends out of the started program, while the copy that dup2 makes
  // as its standard output stays open. The parent must close its own write end, or the output
  // would never end.
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  output_ = pipe[0];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int error = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (error != 0) {
    ::close(output_);
    throw std::system_error(error, std::generic_category(), "spawn " + program.string());
  }
}

ChildProcess::~ChildProcess() {
  if (!status_) kill();
  ::close(output_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const std::size_t end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{.fd = output_, .events = POLLIN, .revents = 0};
    // A timeout keeps a half-received line in buffered_ for the next call.
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char block[4096];
    const ssize_t count = ::read(output_, block, sizeof block);
    if (count == 0) return std::nullopt;
    if (count > 0) buffered_.append(block, count);
  }
}

std::vector<std::string> ChildProcess::readToEnd() {
  std::vector<std::string> lines;
  while (std::optional<std::string> line = readLine(std::chrono::minutes(2))) lines.push_back(std::move(*line));
  return lines;
}

void ChildProcess::kill() {
  // A reaped pid may already belong to another process, so it gets no signal.
  if (status_) return;
  ::kill(pid_, SIGKILL);
  wait();
}

int ChildProcess::wait() {
  if (status_) return *status_;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  // SIGKILL is signal 9, so a killed program gives 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return *status_;
}

std::filesystem::path programPath(const char* name) { return buildDir() / "bin" / name; }

}  // namespace support
