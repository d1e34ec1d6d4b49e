#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KyBaseNetworkManager;
class KyDbDatabase;
class KyDocument;

// What must hold for the networks of any drawing between two edits. Link with `network_invariants`.
namespace support {

// One line for each broken rule; none for a sound drawing. The caller must have no object open.
// - No stored id names an erased object, and every link is held by both sides.
// - A bonded junction has two chains or more and lies at the mean of its outlets, any other has no more than it
//   takes, and a linked leaf node or outlet lies at its chain's axis end.
// - A guest is in its host's list alone, and lies on the axis of its segment.
// - A chain has finite points, no empty segment, and right-handed frames along its segments.
// - The adjacency lists, the ownership and the spatial index are up to date. Nothing is open, no snapshot is left.
std::vector<std::string> networkFaults(const KyDocument& document, const KyBaseNetworkManager& manager);

// By handle: all that the levels and the entities file, and their networks. Equal dumps are equal drawings, also
// across two documents.
using DrawingDump = std::map<std::uint64_t, std::string>;
DrawingDump dumpDrawing(const KyDbDatabase& database);
// One line for each object that differs.
std::vector<std::string> differences(const DrawingDump& expected, const DrawingDump& actual);

// The elements with their points and links, one a line, for the message of a failed test.
std::string describeNetworks(const KyDbDatabase& database);

}  // namespace support
