#pragma once

// The drawing's duct networks as the calculation's input records: the link components of the duct catalogue, one node
// record per node element, and per duct chain its chain record, links, inner nodes and the outlets of its on-duct
// diffusers. Only the elements of the networks that the settings name take part.
//
// Two checks stop the run: balancing by flow rate with the stored shutter drops selected while no diffuser has one,
// and keeping the dimensions while a chain has never been sized. Each shows its warning through `warn`, then throws
// UserAbortException. The records built so far stay in `records`; the drawing keeps only the shutter resets that the
// settings ask for, which the run's transaction undoes when it is stopped.

#include <functional>
#include <string>
#include <string_view>

#include "ductnet/compute/run_records.h"
#include "ductnet/compute/run_settings.h"
#include "ductnet/module/module_texts.h"

class KyBaseNetworkManager;
class KyDbDatabase;

namespace compute {

// Shows a warning by its caption and text keys.
using ShowWarning = std::function<void(std::u16string_view captionKey, std::u16string_view textKey)>;

void buildEntityInputs(KyDbDatabase& database, const KyBaseNetworkManager& network, const RunSettings& settings,
                       RunRecords& records, const ShowWarning& warn = ductnet::showWarning);

}  // namespace compute
