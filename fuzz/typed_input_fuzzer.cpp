// Typed input while commands wait. An input is lines of UTF-8:
//
//   Utilities Length         the first line starts a command: a command line as KyExecuteCommand takes it,
//   #132 2 3                 or "#module type [object]" for KyExecuteCommandObject, the object by its index among
//                            the drawing's objects
//   1,2                      each further line answers the next request, as typed text
//   !ZOOM Extents            or, after "!", runs a command line while the command waits
//
// When the answers are used up the waiting command is cancelled, and what it did is taken back.

#include <base/text.h>
#include <cadhost/api/commands.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/workbench.h"

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  lines.push_back(text);
  return lines;
}

std::vector<std::uint64_t> numbersOf(std::string_view text) {
  std::vector<std::uint64_t> numbers;
  while (!text.empty()) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc()) numbers.push_back(number);
    text.remove_prefix(end == text.data() ? 1 : static_cast<std::size_t>(end - text.data()));
  }
  return numbers;
}

void start(fuzz::Workbench& bench, host::Answers& answers, std::string_view line) {
  if (!line.starts_with('#')) {
    answers.execute(base::ToWideString(line));
    return;
  }
  const std::vector<std::uint64_t> numbers = numbersOf(line.substr(1));
  const auto module = static_cast<KyZAMModuleType>(numbers.size() > 0 ? numbers[0] : 0);
  const auto type = static_cast<std::uint16_t>(numbers.size() > 1 ? numbers[1] : 0);
  const std::vector<host::Handle>& objects = bench.objects();
  const host::Handle object = numbers.size() > 2 && !objects.empty() ? objects[numbers[2] % objects.size()] : 0;
  KyExecuteCommandObject(bench.drawing(), module, type, object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Workbench& bench = *new fuzz::Workbench;  // It lives as long as the process, as a host's core does.
  const std::vector<std::string_view> lines = linesOf({reinterpret_cast<const char*>(data), size});
  {
    host::Answers answers(bench.drawing());
    for (std::size_t index = 1; index < lines.size(); ++index) {
      if (lines[index].starts_with('!')) {
        answers.run(base::ToWideString(lines[index].substr(1)));
      } else {
        answers.type(base::ToWideString(lines[index]));
      }
    }
    start(bench, answers, lines[0]);
  }
  bench.reset();
  return 0;
}
