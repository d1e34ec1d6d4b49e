#pragma once

#include <calcstore/database.h>

#include <cstdint>
#include <exception>
#include <optional>

class KyBaseNetworkElementEntity;

namespace ductentities {

/// What the last calculation found for one element. Entities keep no results: each request makes one of these, which
/// holds the store of the element's drawing open while it lives. Without a drawing or a store nothing is found, and no
/// store is created. A store that cannot be opened or read, damaged or locked, finds nothing either: reading a drawing
/// must not depend on the health of its side file, and the next calculation is the one to report it.
class StoredResults {
 public:
  using Store = KyHVACREngineModelDatabase;

  explicit StoredResults(const KyBaseNetworkElementEntity& element);

  /// The row of the element, or of one part of it.
  template <class Row>
  std::optional<Row> ofElement(std::uint8_t part = Store::kWhole) const {
    return inNetwork<Row>(Store::GetID(handle_, part));
  }

  /// The row with that store id in the element's network.
  template <class Row>
  std::optional<Row> inNetwork(std::uint64_t id) const {
    Row row;
    if constexpr (!calcstore::WholeNetworkRecord<Row>) row.NetworkID = networkId_;
    row.ID = id;
    return readable([&] { return store_->Load(row); }) ? std::optional(row) : std::nullopt;
  }

  template <calcstore::WholeNetworkRecord Row>
  std::optional<Row> ofNetwork() const {
    return inNetwork<Row>(networkId_);
  }

  /// The row of a chain as a whole, in whichever network it was calculated.
  std::optional<NSLLinkOutput> ofWholeChain(std::uint64_t chainHandle) const;

 private:
  /// The answer of a read of the store; false without a store or when the read fails.
  template <class Read>
  bool readable(Read read) const noexcept {
    if (!store_) return false;
    try {
      return read();
    } catch (const std::exception&) {
      return false;
    }
  }

  std::optional<Store> store_;
  std::uint64_t handle_;
  std::uint64_t networkId_;
};

/// In m³/h, from kg/s and kg/m³.
constexpr double volumeFlowRate(double massFlowRate, double density) { return massFlowRate / density * 3600.0; }

}  // namespace ductentities
