#pragma once

#include <ductentities/ducts/chain_entity.h>
#include <ductnet/network_mistake.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/ductnet/network/hvacr_network_fixture.h"

namespace support {

/// A mistake as a host receives it, with its handles turned back into ids.
struct ReceivedMistake {
  NetworkMistakeType type;
  bool isBlocking;
  OdDbObjectId mainObject;
  OdDbObjectIdArray elements;

  friend bool operator==(const ReceivedMistake&, const ReceivedMistake&) = default;
};

void PrintTo(const ReceivedMistake& mistake, std::ostream* out);

// A drawing whose project has a round duct, a flexible duct, a diffuser product and an office, with both kinds of
// network switched on. Elements are made with the network manager's factories, as the commands make them.
class MistakesTest : public HvacrNetworkTest {
 protected:
  static constexpr std::int64_t kRoundDuct = 11;
  static constexpr std::int64_t kFlexibleDuct = 12;
  static constexpr std::int64_t kGrille = 21;
  static constexpr std::int64_t kOffice = 31;

  MistakesTest() { setProject(true); }

  void setProject(bool networksEnabled);

  OdDbObjectId addStartNode(const OdGePoint3d& at);
  OdDbObjectId addFan(const OdGePoint3d& at);
  /// A terminal diffuser with the grille, blowing the flow in m³/h when it is not 0.
  OdDbObjectId addDiffuser(const OdGePoint3d& at, double flowRate = 100.0, std::int64_t component = kGrille);
  /// An on-duct diffuser with a grille in each slot whose flow is not negative.
  OdDbObjectId addOnDuctDiffuser(const OdDbObjectId& duct, const OdGePoint3d& at, double firstFlow, double secondFlow);
  OdDbObjectId addTool(const OdDbObjectId& duct, const OdGePoint3d& at, double depth);
  /// An office over the square from the corner, 4 m a side.
  OdDbObjectId addOffice(const OdGePoint2d& corner, std::int64_t appRoom = kOffice);
  /// Gives every duct of the drawing the component.
  void setDuctComponents(std::int64_t component = kRoundDuct);

  /// Start node at 0, a duct along X to 10 m with a fan at 3 m, a diffuser at its end in an office.
  void drawSupplyNetwork();

  /// Through the export, as a host asks.
  std::vector<ReceivedMistake> mistakes();
  std::vector<NetworkMistakeType> mistakeTypes();
};

}  // namespace support
