#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>

#include <cstdint>
#include <vector>

/// What is wrong with a duct network. The values are those that hosts receive; 21 and 22 are not produced.
enum class NetworkMistakeType : std::uint8_t {
  None = 0,  ///< Only as the answer of a check that found nothing.
  Undefined = 1,
  NetworkLoop = 2,
  OpenDuctChainEnd = 3,
  IsolatedStartNode = 4,
  IsolatedDuctChain = 5,
  IsolatedDiffuser = 6,
  IsolatedNode = 7,
  IsolatedElement = 8,
  DisabledStartNode = 9,
  MultipleStartNodes = 10,
  NetworkWithoutStartNode = 11,
  NetworkWithoutFan = 12,
  MultipleFans = 13,
  FanNotInLineWithStartNode = 14,
  FanBadlyLinked = 15,
  FanOutletWithoutSize = 16,
  MissingComponent = 17,
  DiffuserWithoutRoomOrFlow = 18,
  DiffuserWithoutRoom = 19,
  RoomWithoutRoomData = 20,
  PlenumCommonOutletFlexibleDuct = 23,
  ElementsClash = 24,
  DuctChainsOverlap = 25,
};

/// Whether a mistake of this kind keeps a network from being calculated.
DUCT_API bool isCalculationBlocking(NetworkMistakeType type);

/// One mistake: its kind, the network it concerns (the start node's id, or null) and the elements that show it.
struct DUCT_API NetworkMistake {
  NetworkMistake() = default;
  NetworkMistake(OdDbObjectIdArray elements, NetworkMistakeType type, const OdDbObjectId& mainObject)
      : type(type), mainObjectId(mainObject), elementIds(std::move(elements)) {}

  bool NetworkCalculationBlockingError() const { return isCalculationBlocking(type); }

  friend bool operator==(const NetworkMistake&, const NetworkMistake&) = default;

  NetworkMistakeType type = NetworkMistakeType::Undefined;
  OdDbObjectId mainObjectId;
  /// Never empty in a mistake that the analysis gives.
  OdDbObjectIdArray elementIds;
};

/// Two elements that take the same space without being linked, the one with the lower handle first.
struct NetworkElementsClash {
  friend bool operator==(const NetworkElementsClash&, const NetworkElementsClash&) = default;

  NetworkMistakeType type = NetworkMistakeType::ElementsClash;
  OdDbObjectId first;
  OdDbObjectId second;
};
