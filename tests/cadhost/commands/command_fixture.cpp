/*
 * Registers commands whose bodies tests write, and turns the way a request ends into a text that
 * tests can compare. addCommand keeps the command objects in the fixture and gives the stack their
 * raw pointers, so the destructor takes them off the stack before the vector frees them. outcomeOf
 * maps a value or an exception to one string, which textOf and the output operator help to build
 * and print.
 */
#include "tests/cadhost/commands/command_fixture.h"

#include <drawkit/database/block_table.h>
#include <drawkit/entities/lines.h>

namespace support {

CommandTest::~CommandTest() {
  for (const auto& command : commands_) odedRegCmds()->removeCmd(command.get());
}

void CommandTest::addCommand(const std::u16string& name, ScriptedCommand::Body body) {
  commands_.push_back(std::make_unique<OdStaticRxObject<ScriptedCommand>>(name, std::move(body)));
  odedRegCmds()->addCommand(commands_.back().get());
}

OdDbObjectId CommandTest::addLine(double x) const {
  const auto line = OdDbLine::createObject();
  line->setStartPoint({x, 0.0, 0.0});
  line->setEndPoint({x, 1.0, 0.0});
  const OdDbBlockTableRecordPtr space = document().Database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(line);
}

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) { return out << base::ToUtf8String(outcome.value); }

// An exception of a type not caught here passes through to the caller.
Outcome outcomeOf(const std::function<std::u16string()>& request) {
  try {
    return {request()};
  } catch (const OdEdKeyword& keyword) {
    // For the answer y to the list Yes No this gives keyword Yes 0, the index counting from 0.
    return {u"keyword " + std::u16string(keyword.keyword()) + u" " + base::format(u"%d", keyword.keywordIndex())};
  } catch (const OdEdEmptyInput&) {
    return {u"empty"};
  } catch (const OdEdOtherInput& typed) {
    return {u"text " + std::u16string(typed.string())};
  } catch (const OdEdCancel&) {
    return {u"cancel"};
  } catch (const OdError& error) {
    return {u"error " + base::format(u"%d", static_cast<int>(error.code()))};
  }
}

std::u16string textOf(const OdGePoint3d& point) { return base::format(u"%g,%g,%g", point.x, point.y, point.z); }

}  // namespace support
