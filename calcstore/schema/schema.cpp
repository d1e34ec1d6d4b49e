#include "calcstore/schema/schema.h"

#include "calcstore/schema/views.h"

namespace calcstore {
namespace {

using ClearedRecords =
    RecordList<PSANetworkInput, PSANetworkOutput, PSADuctInput, PSADuctOutput, PSANodeInput, PSANodeOutput,
               FTGDuctInput, FTGDuctOutput, FTGFittingInput, FTGFittingOutput, FTGFittingTypesInput, NSLCalculatorInput,
               NSLCalculatorOutput, NSLFluidInput, NSLLinkComponentInput, NSLLinkComponentDimensionInput,
               NSLNetworkInput, NSLLinkChainInput, NSLLinkInput, NSLLinkOutput, NSLNodeInput, NSLNodeOutput, SDRLevel,
               SDRRoom, SDRNetwork, SDRFan, SDRDuctComponent, SDRDuct, SDRGraphicalDuctLocalLoss,
               SDRTabularDuctLocalLoss, SDRDiffuserComponent, SDRDiffuser, SDRPlenum>;

template <class... Records>
std::vector<const Table*> tablesOf(RecordList<Records...>) {
  return {&tableOf<Records>()...};
}

// A line break first, then one statement a line and an empty line before each new prefix.
std::string clearScript(std::string (Table::*statement)() const) {
  std::string script = "\n";
  std::string group;
  for (const Table* table : tablesOf(ClearedRecords{})) {
    const std::string prefix = table->name.substr(0, 3);
    if (!group.empty() && prefix != group) script += "\n";
    group = prefix;
    script += (table->*statement)() + "\n";
  }
  return script;
}

}  // namespace

// The script runs inside a transaction, where SQLite ignores both pragmas: foreign keys are never enforced.
std::string creationScript() {
  std::string script = "PRAGMA foreign_keys = off;\n";
  for (const Table* table : tablesOf(StoredRecords{})) script += table->createSql();
  script += createViewsSql();
  script += "CREATE TABLE Version (Version INT) STRICT;\nINSERT INTO Version (Version) VALUES (1);\n";
  return script + "PRAGMA foreign_keys = on;\n";
}

std::string clearAllScript() { return clearScript(&Table::deleteAllSql); }

std::string clearNetworkScript() { return clearScript(&Table::deleteNetworkSql); }

}  // namespace calcstore
