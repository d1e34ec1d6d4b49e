#pragma once

#include <cadhost/commands/command_context.h>
#include <cadhost/commands/user_io.h>
#include <cadhost/document/document.h>
#include <drawkit/editor/command.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/answers.h"
#include "tests/support/drawing_test.h"

namespace support {

// A command whose body a test writes. It is on the command stack while it lives.
class ScriptedCommand : public OdEdCommand {
 public:
  using Body = std::function<void(ExDbCommandContext& context)>;

  ScriptedCommand(std::u16string name, Body body) : name_(std::move(name)), body_(std::move(body)) {}

  OdString groupName() const override { return u"Tests"; }
  OdString globalName() const override { return name_; }
  void execute(OdEdCommandContext* context) override { body_(dynamic_cast<ExDbCommandContext&>(*context)); }

 private:
  std::u16string name_;
  Body body_;
};

// A drawing, its command line, and commands that tests add as they need them.
class CommandTest : public DrawingTest {
 protected:
  explicit CommandTest(const host::Options& options = {}) : DrawingTest(options), answers(drawing) {}
  ~CommandTest() override;

  KyUserIO& controller() const { return document().CommandController(); }

  // Adds a command to the stack for the rest of the test.
  void addCommand(const std::u16string& name, ScriptedCommand::Body body);
  // A line from (x, 0) to (x, 1) in model space.
  OdDbObjectId addLine(double x) const;

  host::Answers answers;

 private:
  std::vector<std::unique_ptr<OdStaticRxObject<ScriptedCommand>>> commands_;
};

// What a request ended with: its value, or the kind of exception and its text.
struct Outcome {
  std::u16string value;
  bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

// Runs `request` and tells how it ended.
Outcome outcomeOf(const std::function<std::u16string()>& request);

std::u16string textOf(const OdGePoint3d& point);

}  // namespace support
