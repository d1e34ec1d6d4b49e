// The context menus and the option records, as the host reads them.

#include <cadhost/api/command_records.h>
#include <cadhost/api/commands.h>
#include <cadhost/commands/context_actions.h>
#include <cadhost/commands/objects_command.h>
#include <coreentities/records/list.h>

#include "tests/cadhost/commands/command_fixture.h"

namespace support {
namespace {

using Command = KyObjectsCommand;

// Each group of a chain as "id:child ids".
std::vector<std::string> shapeOf(const KyItemDataList* chain) {
  std::vector<std::string> shape;
  for (const auto* record : recordsOf<KyBaseCmdCtxActionDataList>(chain)) {
    std::string entry = std::to_string(record->data.actionId) + ":";
    // Only two levels are read. A group 10 with children 1 and 2 gives 10:1 2 and a trailing
    // blank, which the expected texts below carry too.
    for (const auto* child : recordsOf<KyBaseCmdCtxActionDataList>(record->data.subActions)) {
      entry += std::to_string(child->data.actionId) + " ";
    }
    shape.push_back(entry);
  }
  return shape;
}

KyBaseCmdCtxAction action(std::uint16_t id, std::u16string keyword = {}, bool visible = true) {
  // visible fills two of the flags, so passing false clears both; the last flag stays true.
  return {KyZAMModuleType::BaseLogic, id, keyword, u"strText", visible, 1, visible, true};
}

// Records are freed by their module, so these tests need the core running.
class CommandRecordsTest : public CommandTest {};

TEST_F(CommandRecordsTest, AManagerStartsEmptyAndResetsToTheDefaultGroups) {
  KyCmdCtxActionsManager manager;
  // Without actions the chain is null, not an empty record, and the keywords are an empty text.
  EXPECT_EQ(manager.GetCmdCtxActions(), nullptr);
  EXPECT_EQ(manager.GetKeywordsActions(), u"");

  manager.Reset2DefaultActionsGroups();
  EXPECT_EQ(manager.GetKeywordsActions(), u"KYQUICKZOOMIN KYQUICKZOOMOUT KYQUICKZOOMWINDOW KYCONFIRM KYCANCEL");
  const KyRecordPtr<> chain(manager.GetCmdCtxActions());
  EXPECT_EQ(shapeOf(chain.get()), (std::vector<std::string>{"65534:3 4 5 ", "65535:1 2 "}));
  // chain->next is the second group, 65535, and its first child is action 1, so this checks
  // KYCONFIRM.
  const auto* confirm =
      KyBaseCmdCtxActionDataList::cast(KyBaseCmdCtxActionDataList::cast(chain->next)->data.subActions);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(base::textOf(confirm->data.cmdKeyword), u"KYCONFIRM");
  EXPECT_EQ(base::textOf(confirm->data.textKeyword), u"strCommandEndCommand");
  EXPECT_TRUE(confirm->data.asResponseToCommand);
}

TEST(CmdCtxActionsManager, KeywordsComeFromTheTreeWhateverItsFlags) {
  KyCmdCtxActionsManager manager;
  KyBaseCmdCtxAction group = action(10, u"KYGROUP");
  group.AddAction(action(11, u"KYHIDDENBYGROUP"));
  manager.rootAction().AddAction(group);
  // This group has no keyword of its own. It adds nothing to the text, not even a second blank,
  // but its children are still listed, the hidden one included.
  KyBaseCmdCtxAction plain = action(20);
  plain.AddAction(action(21, u"KYHIDDEN", false));
  plain.AddAction(action(22, u"KYSHOWN"));
  manager.rootAction().AddAction(plain);
  EXPECT_EQ(manager.GetKeywordsActions(), u"KYGROUP KYHIDDEN KYSHOWN");
}

TEST(CmdCtxAction, FindsAndRemovesTheFirstDepthFirst) {
  KyBaseCmdCtxAction root = KyBaseCmdCtxAction::makeRootAction();
  KyBaseCmdCtxAction group = action(1);
  group.AddAction(action(7, u"KYINNER"));
  // Two actions share the id 7. The one inside group 1 comes first in depth-first order, before
  // the one that sits directly under the root.
  root.AddAction(group);
  root.AddAction(action(7, u"KYOUTER"));
  ASSERT_NE(root.GetAction(KyZAMModuleType::BaseLogic, 7), nullptr);
  EXPECT_EQ(root.GetAction(KyZAMModuleType::BaseLogic, 7)->cmdKeyword(), u"KYINNER");
  // One call removes one match: the next search finds the outer action, and group 1 stays in the
  // tree without children.
  EXPECT_TRUE(root.RemoveAction(KyZAMModuleType::BaseLogic, 7));
  EXPECT_EQ(root.GetAction(KyZAMModuleType::BaseLogic, 7)->cmdKeyword(), u"KYOUTER");
  EXPECT_EQ(root.GetAction(KyZAMModuleType::BaseLogic, 1)->SubActions().size(), 0u);
  EXPECT_EQ(root.GetAction(KyZAMModuleType::BaseLogic, 99), nullptr);
  EXPECT_FALSE(root.RemoveAction(KyZAMModuleType::BaseLogic, 99));
}

TEST(CmdCtxAction, RefusesAKeywordThatDoesNotFit) {
  // A keyword of capacity - 1 letters is the longest that fits, and one letter more throws instead
  // of being cut off.
  const std::u16string longest(base::kTextCapacity - 1, u'K');
  EXPECT_NO_THROW(action(1, longest));
  EXPECT_THROW(action(1, longest + u'K'), OdError);
}

TEST_F(CommandRecordsTest, ActionRecordsCopyWithTheirChildren) {
  KyBaseCmdCtxAction group = action(1);
  group.AddAction(action(2, u"KYTWO"));
  const KyRecordPtr<KyBaseCmdCtxActionDataList> record(group.kyGetItemData());
  const KyRecordPtr<> clone(KyList::Clone(record.get()));
  EXPECT_EQ(shapeOf(clone.get()), (std::vector<std::string>{"1:2 "}));
  // The copy needs children of its own, because the two pointers free their records separately.
  EXPECT_NE(KyBaseCmdCtxActionDataList::cast(clone.get())->data.subActions, record->data.subActions);
  // Nothing to copy counts as success, but a source without a target is a failure.
  EXPECT_TRUE(KyBaseCmdCtxActionDataList::CopyStructure(nullptr, nullptr));
  EXPECT_FALSE(KyBaseCmdCtxActionDataList::CopyStructure(record.get(), nullptr));
}

TEST_F(CommandRecordsTest, OptionRecordsHaveTheirLayout) {
  const auto options = makeRecord<KyBaseCommandOptionsDataList>();
  // The record is read as raw bytes to pin its layout. A member added, removed or resized ahead of
  // offset 48 would shift what is found there for a reader that goes by offsets.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(options.get());
  EXPECT_EQ(bytes[40], 8);
  EXPECT_EQ(bytes[44], 1);
  EXPECT_EQ(static_cast<const std::uint8_t*>(options->NextStructHeadData()) - bytes, 48);

  const auto chain = makeRecord<KyBaseCreatePipeChainEntityCommandOptionsEntityDataList>();
  const auto target = makeRecord<KyBaseCreatePipeChainEntityCommandOptionsEntityDataList>();
  chain->data.continueAfterFreePoint = 1;
  chain->data.isDrawingChain = 1;
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(chain->LastStructHeadData()) -
                reinterpret_cast<const std::uint8_t*>(chain.get()),
            48);
  EXPECT_TRUE(KyList::Copy(chain.get(), target.get()));
  EXPECT_EQ(target->data.continueAfterFreePoint, 1);
  EXPECT_EQ(target->data.isDrawingChain, 1);
  EXPECT_FALSE(KyBaseCommandOptionsDataList::CopyStructure(options.get(), nullptr));
}

TEST_F(CommandRecordsTest, AnIdleDocumentWithoutViewsOffersAnEmptyMenu) {
  // With no command running the menu is still one record, with id 0 and no children, rather than
  // null.
  const KyRecordPtr<> menu(KyGetCmdCtxActions(drawing));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(shapeOf(menu.get()), (std::vector<std::string>{"0:"}));
  EXPECT_EQ(menu->next, nullptr);
}

}  // namespace
}  // namespace support
