/*
 * Fills a drawing from the groups of a DXF file. The tables and objects go in first, then the
 * blocks, then the ENTITIES section, since each step looks up ids that an earlier one made. Blocks
 * and the ENTITIES section share one path: a record is split from its child records and handed to
 * the reader for its type, and the resulting entities get their properties and are appended. An
 * entity that cannot be used is noted and reported at the end, so one bad record does not stop the
 * rest.
 */
#include <drawkit/database/block_table.h>
#include <drawkit/entities/block_reference.h>

#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/drawkit/files/dxf/dxf.h"
#include "platform/drawkit/files/dxf/omissions.h"
#include "platform/drawkit/files/dxf/read_entities.h"

namespace drawkit::dxf {
namespace {

using Records = std::span<const Groups>;

// Several types may share a reader, as TRACE does with SOLID. A type without an entry here is left
// out of the drawing and noted by name.
constexpr std::pair<std::string_view, EntityReader*> kEntityReaders[] = {
    {"LINE", readLine},
    {"LWPOLYLINE", readLightPolyline},
    {"POLYLINE", readPolyline},
    {"ARC", readArc},
    {"CIRCLE", readCircle},
    {"ELLIPSE", readEllipse},
    {"SPLINE", readSpline},
    {"HELIX", readHelix},
    {"POINT", readPoint},
    {"3DFACE", readFace},
    {"SOLID", readSolid},
    {"TRACE", readSolid},
    {"HATCH", readHatch},
    {"IMAGE", readImage},
    {"TEXT", readText},
    {"MTEXT", readMText},
    {"ATTDEF", readAttributeDefinition},
    {"INSERT", readInsert},
    {"DIMENSION", readDimension},
    {"ARC_DIMENSION", readDimension},
    {"LARGE_RADIAL_DIMENSION", readDimension},
    {"LEADER", readLeader},
    {"MULTILEADER", readMultiLeader},
    {"MLEADER", readMultiLeader},
    {"ACAD_TABLE", readTable},
};

/// Takes off the front of `records` all that come before the first one for which `stops` holds.
template <class Predicate>
Records takeUntil(Records& records, Predicate stops) {
  // When nothing stops it, all that is left is taken, so a section without its ENDSEC runs to the
  // end of the file. The record that did stop it stays at the front for the caller.
  const Records taken(records.begin(), std::ranges::find_if(records, stops, &Groups::head));
  records = records.subspan(taken.size());
  return taken;
}

/// The records of a section, from its own SECTION record on; none when the file lacks it.
Records sectionOf(Records records, std::string_view name) {
  while (!records.empty() && (records[0].head() != "SECTION" || records[0].word(kName) != name)) {
    records = records.subspan(1);
  }
  return takeUntil(records, [](std::string_view type) { return type == "ENDSEC"; });
}

/// Knows which blocks show which, so that none comes to contain itself.
class BlockNesting {
 public:
  /// False, and nothing is noted, when `inner` already shows `outer`.
  bool add(OdDbObjectId outer, OdDbObjectId inner) {
    // A known pair was checked when it was noted, so repeated references to one block skip the
    // search.
    if (shown_[outer].contains(inner)) return true;
    // Walks the blocks that can be reached from `inner`. Once A shows B, add(B, A) starts at A,
    // reaches B and answers false. A block that shows itself fails too, as `inner` counts as
    // reached from the start.
    std::unordered_set<OdDbObjectId> reached{inner};
    for (std::vector<OdDbObjectId> open{inner}; !open.empty();) {
      const OdDbObjectId block = open.back();
      open.pop_back();
      for (const OdDbObjectId next : shown_[block]) {
        if (reached.insert(next).second) open.push_back(next);
      }
    }
    if (reached.contains(outer)) return false;
    shown_[outer].insert(inner);
    return true;
  }

 private:
  std::unordered_map<OdDbObjectId, std::unordered_set<OdDbObjectId>> shown_;
};

class Reader {
 public:
  Reader(OdDbDatabase& database, Records records, bool hasUtf8Mark)
      : database_(database), records_(records), resources_(database, header(), hasUtf8Mark) {}

  void read() {
    readResources();
    readBlocks();
    readEntities(sectionOf(records_, "ENTITIES"), database_.getModelSpaceId());
    omissions_.report(database_, u"Entities of the DXF file were left out");
  }

 private:
  // Header variables begin no record of their own, so they all lie in the SECTION record that
  // opens the section.
  Groups header() const {
    const Records section = sectionOf(records_, "HEADER");
    return section.empty() ? Groups() : section[0];
  }

  void readResources() {
    // Layers name line types, whichever table comes first in the file.
    for (const bool linetypes : {true, false}) {
      for (const Groups& record : sectionOf(records_, "TABLES")) {
        // The first pass takes the LTYPE records and the second the others. A layer read before
        // its line type would get a null id for it.
        if ((record.head() == "LTYPE") == linetypes) resources_.add(record);
      }
    }
    for (const Groups& record : sectionOf(records_, "OBJECTS")) resources_.add(record);
  }

  void readBlocks() {
    // A block may show one that is defined further on, so all are made before any is filled.
    std::vector<std::pair<OdDbObjectId, Records>> blocks;
    for (Records rest = sectionOf(records_, "BLOCKS"); !rest.empty();) {
      const Groups start = rest[0];
      rest = rest.subspan(1);
      // Passes over the SECTION record and each ENDBLK. The content of a block without a name is
      // dropped here too, one record at a time.
      if (start.head() != "BLOCK" || start.word(kName).empty()) continue;
      // A new BLOCK also ends the one before it, in case that one lacks its ENDBLK.
      const auto endsBlock = [](std::string_view type) { return type == "ENDBLK" || type == "BLOCK"; };
      blocks.emplace_back(resources_.addBlock(start), takeUntil(rest, endsBlock));
    }
    for (const auto& [id, content] : blocks) readEntities(content, id);
  }

  void readEntities(Records records, OdDbObjectId blockId) {
    const OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    const OdDbBlockTableRecordPtr paper = database_.getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    while (!records.empty()) {
      const Groups record = records[0].before(kEmbeddedObject);
      records = records.subspan(1);
      // Given POLYLINE, VERTEX, VERTEX, SEQEND, the polyline takes both vertices as children, and
      // the SEQEND is skipped on the next turn.
      const Records children =
          takeUntil(records, [](std::string_view type) { return type != "VERTEX" && type != "ATTRIB"; });
      // A viewport is a window on the drawing, and no part of it.
      if (record.head() == "SECTION" || record.head() == "SEQEND" || record.head() == "VIEWPORT") continue;
      // The flag counts only in a layout; inside an ordinary block, entities stay in that block
      // whatever it says.
      const bool onPaper = block->isLayout() && record.word(kInPaperSpace) == "1";
      readEntity({record, children, resources_}, onPaper ? *paper : *block);
    }
  }

  void readEntity(const EntityRecord& record, OdDbBlockTableRecord& block) {
    const auto* reader =
        std::ranges::find(kEntityReaders, record.head(), [](const auto& entry) { return entry.first; });
    if (reader == std::end(kEntityReaders)) return omissions_.add(OdString::fromUtf8(record.head()));
    try {
      for (const OdDbEntityPtr& entity : reader->second(record)) {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
        // Thrown so that a reference that would close a ring of blocks is left out in the same way
        // as an entity its reader rejects.
        if (reference && !nesting_.add(block.objectId(), reference->blockTableRecord())) {
          throw OdError(OdResult::kInvalidInput);
        }
        resources_.applyProperties(record, *entity);
        block.appendOdDbEntity(entity);
      }
    } catch (const OdError&) {
      omissions_.add(u"unusable " + OdString::fromUtf8(record.head()));
    }
  }

  OdDbDatabase& database_;
  // Must be declared before `resources_`, because the constructor calls header(), which reads it,
  // and members are initialised in order of declaration.
  Records records_;
  Resources resources_;
  BlockNesting nesting_;
  Omissions omissions_;
};

}  // namespace

void read(std::string_view bytes, OdDbDatabase& database) {
  // The Reader holds only a span of the records, so these vectors have to live until read()
  // returns.
  const std::vector<Group> groups = parseGroups(bytes);
  const std::vector<Groups> records = Groups(groups).split(kType);
  Reader(database, records, bytes.starts_with(kUtf8Mark)).read();
}

}  // namespace drawkit::dxf
