#pragma once

#include <base/export.h>

class KyHVACRSysLogicDocument;
struct KyHVACRSysTrackingData;

/// Tells the host which optional kinds of HVACR element a drawing holds, so that it shows only the settings and
/// report columns that matter. One is made for each request.
class DUCT_API KyHVACRSysTrackingManager {
 public:
  explicit KyHVACRSysTrackingManager(KyHVACRSysLogicDocument* logicDocument) : logicDocument_(logicDocument) {}

  KyHVACRSysLogicDocument* logicDocument() const { return logicDocument_; }

  /// Sets the flag of each kind found in the model space, and clears none: the caller passes a cleared record.
  /// True; an error of the drawing leaves as an exception, with the flags found until then set.
  bool GetTrackingData(KyHVACRSysTrackingData& data) const;

 private:
  KyHVACRSysLogicDocument* logicDocument_;  // Not owned.
};
