#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ductnet/engine/fittings/elements.h"

class FittingDatabase;

// The process-wide owner of the fitting elements and of the open fitting database.
// Add gives null for an id that is taken, Get for one that is unknown. Elements live until DestroyInstance.
class FTGElementRegistry {
 public:
  static FTGElementRegistry& Instance();
  static void DestroyInstance();

  FTGElementRegistry();
  ~FTGElementRegistry();

  FTGFitting* AddFitting(std::uint64_t id) { return fittings_.add(id); }
  FTGCalculator* AddCalculator(std::uint64_t id) { return calculators_.add(id); }
  FTGFittingTypes* AddFittingTypes(std::uint64_t id) { return fittingTypes_.add(id); }

  static FTGFitting* GetFitting(std::uint64_t id) { return Instance().fittings_.find(id); }
  static FTGFittingTypes* GetFittingTypes(std::uint64_t id) { return Instance().fittingTypes_.find(id); }
  FTGCalculator* GetCalculator(std::uint64_t id) const { return calculators_.find(id); }

  // Closes the database that was open. False when the new one cannot be opened; never throws.
  bool OpenFittingDatabase(std::u16string_view path);

  // Null when none is open.
  FittingDatabase* database() const { return database_.get(); }

 private:
  engine::ElementList<FTGFitting> fittings_;
  engine::ElementList<FTGCalculator> calculators_;
  engine::ElementList<FTGFittingTypes> fittingTypes_;
  std::unique_ptr<FittingDatabase> database_;
};
