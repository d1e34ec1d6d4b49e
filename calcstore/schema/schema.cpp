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

}  // namespace

// The script runs inside a transaction, where SQLite ignores both pragmas: foreign keys are never enforced.
std::string creationScript() {
  std::string script = "PRAGMA foreign_keys = off;\n";
  for (const Table* table : tablesOf(StoredRecords{})) script += table->createSql();
  script += createViewsSql();
  script += "CREATE TABLE Version (Version INT) STRICT;\nINSERT INTO Version (Version) VALUES (1);\n";
  return script + "PRAGMA foreign_keys = on;\n";
}

std::vector<const Table*> tablesToClear() { return tablesOf(ClearedRecords{}); }

}  // namespace calcstore
