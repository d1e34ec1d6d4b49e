#pragma once

#include <base/export.h>
#include <base/interop_checks.h>
#include <cadhost/api/host_types.h>
#include <ductnet/records.h>

#include <cstdint>

// What a host calls of the HVACR logic module. The rules of the core's own exported functions hold here too;
// KyTestBooleanTrue and KyTestBooleanFalse come from the interop checks, as in every library.

/// How a calculation ended.
enum class ComputeResults : std::uint8_t { Done = 1, Error = 2, Stopped = 3 };

extern "C" {

/// Call after the core has started, and `KyUninitModule` before it stops. A second start, like a second stop, does
/// nothing.
DUCT_API void KyInitModule();
DUCT_API void KyUninitModule();

/// Sizes the ducts and solves flows and pressures of the drawing's networks. `error` receives the text of an error.
DUCT_API ComputeResults KyCompute(KyDocument* document, const KyHVACRSysComputeSettings& settings, char16_t* error);
/// A chain of new `KyHVACRSysNetworkMistakeDataList` records, or null when there is no mistake.
DUCT_API KyItemDataList* KyGetNetworkMistakes(KyDocument* document);
/// Which kinds of element the drawing holds.
DUCT_API bool KyGetTrackingData(KyDocument* document, KyHVACRSysTrackingData& data);

}  // extern "C"
