#pragma once

// One calculation of a document's duct networks, as the HVACR module runs it: the engine object lives for the one
// run and owns its drawing side, which reads the HVACR entities, writes the results back into them and takes the
// report records from them.

#include <memory>
#include <string>

#include "ductnet/compute/document_run.h"

class KyBaseNetworkManager;

namespace compute {

class KyZAMHVACRSystemEngineImpl final : public DocumentRun {
 public:
  // The document must have passed refuseDocument; `network` is its HVACR network manager.
  KyZAMHVACRSystemEngineImpl(KyDocument& document, const KyBaseNetworkManager& network)
      : DocumentRun(document), network_(network) {}

  void buildNetworkInputs(RunRecords& records, const RunSettings& settings) override;
  void writeBackResults(const RunRecords& records, const RunIndex& index) override;
  bool hasDuctCatalogue() const override;
  void describePostAnalysis(RunRecords& records) override;
  void writeNodeNumbers(const RunRecords& records) override;
  void buildReportData(RunRecords& records, const RunSettings& settings) override;

 private:
  const KyBaseNetworkManager& network_;
};

class KyZAMHVACRSystemEngine {
 public:
  KyZAMHVACRSystemEngine(KyDocument& document, const KyBaseNetworkManager& network)
      : impl_(std::make_unique<KyZAMHVACRSystemEngineImpl>(document, network)) {}
  virtual ~KyZAMHVACRSystemEngine() = default;
  KyZAMHVACRSystemEngine(const KyZAMHVACRSystemEngine&) = delete;
  KyZAMHVACRSystemEngine& operator=(const KyZAMHVACRSystemEngine&) = delete;

  // The run in the store beside the drawing. On result 2, `error` holds "Compute: " and the reason.
  RunResult computeEngine(const RunSettings& settings, std::u16string& error);

 private:
  std::unique_ptr<KyZAMHVACRSystemEngineImpl> impl_;
};

}  // namespace compute
