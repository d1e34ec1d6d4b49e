/*
 * Keeps graphical losses unique by network, duct and loss id, and holds small rules for report
 * records.
 */
#include "ductnet/compute/report_records.h"

#include <utility>

namespace compute {

GraphicalLosses::GraphicalLosses(std::vector<SDRGraphicalDuctLocalLoss>& records) : records_(records) {
  // Records already in the list count as taken keys.
  for (const SDRGraphicalDuctLocalLoss& record : records_) keys_.emplace(record.NetworkID, record.DuctID, record.ID);
}

bool GraphicalLosses::add(SDRGraphicalDuctLocalLoss record) {
  // The key is inserted and tested in one step, before the record is moved from.
  if (!keys_.emplace(record.NetworkID, record.DuctID, record.ID).second) return false;
  records_.push_back(std::move(record));
  return true;
}

bool hasGraphicalLoss(const FTGDuctOutput& duct) { return duct.DuctFittingType >= 2 && duct.DuctFittingType <= 4; }

SDRRoom unassignedRoom(std::u16string name) { return {kUnassignedRoomId, std::move(name)}; }

}  // namespace compute
