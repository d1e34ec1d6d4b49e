/*
 * Divides the mistake types into those that block a calculation and the rest.
 */
#include <ductnet/network_mistake.h>

bool isCalculationBlocking(NetworkMistakeType type) {
  switch (type) {
    case NetworkMistakeType::NetworkLoop:
    case NetworkMistakeType::OpenDuctChainEnd:
    case NetworkMistakeType::IsolatedStartNode:
    case NetworkMistakeType::DisabledStartNode:
    case NetworkMistakeType::MultipleStartNodes:
    case NetworkMistakeType::NetworkWithoutStartNode:
    case NetworkMistakeType::NetworkWithoutFan:
    case NetworkMistakeType::MultipleFans:
    case NetworkMistakeType::FanNotInLineWithStartNode:
    case NetworkMistakeType::FanBadlyLinked:
    case NetworkMistakeType::MissingComponent:
    case NetworkMistakeType::DiffuserWithoutRoomOrFlow:
    case NetworkMistakeType::RoomWithoutRoomData: return true;
    // A type not listed above counts as non-blocking, and so does one added to the enum later: the
    // default hides it from a compiler's switch warning.
    default: return false;
  }
}
