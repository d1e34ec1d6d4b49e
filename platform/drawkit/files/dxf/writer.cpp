/*
 * Turns a drawing database into the bytes of a DXF file, built in memory. Constructing a Writer
 * first settles a legal, unique name for each table record; handles are given out on demand while
 * the sections are written. The function write then emits classes, tables, blocks, entities and
 * objects in that order, and puts the header in front at the end. Records refer to one another
 * through the Writer's two maps, so a handle or name looked up in one section matches the one
 * written in another.
 */
#include "platform/drawkit/files/dxf/writer.h"

#include <drawkit/database/block_table.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/entities/raster_image.h>

#include <unordered_set>
#include <vector>

#include "platform/drawkit/files/dxf/dxf.h"

namespace drawkit::dxf {
namespace {

enum BlockFlag : int { kBlockAnonymous = 1, kBlockExternal = 4 };

/// A star may only lead the name of an anonymous block.
OdString legalName(OdString name, bool mayBeAnonymous) {
  constexpr std::u16string_view kForbidden = u"<>/\\\":;?*|=`,";
  constexpr std::size_t kLongest = 240;
  // The cut comes before nameRecords appends a number, so a final name can be somewhat longer than
  // this, for example 242 characters with "_2".
  name = name.trimmed().mid(0, kLongest);
  // Starting at 1 spares the leading star: a block "*U|1" becomes "*U_1", while a layer "*A"
  // becomes "_A".
  for (std::size_t i = mayBeAnonymous && name.starts_with(u'*') ? 1 : 0; i < name.size(); ++i) {
    if (name[i] < u' ' || kForbidden.find(name[i]) != std::u16string_view::npos) name[i] = u'_';
  }
  return name.empty() ? u"_" : name;
}

void writeHeader(GroupWriter& out, const OdDbDatabase& database, Handle nextHandle) {
  constexpr int kMetres = 6;
  out.beginSection("HEADER");
  out.word(kVariable, "$ACADVER").word(1, "AC1024");
  out.word(kVariable, "$DWGCODEPAGE").word(3, "ANSI_1252");
  // The seed must lie above every handle in the file, or a program that adds objects could give
  // out one already in use.
  out.word(kVariable, "$HANDSEED").handle(kHandle, nextHandle);
  out.word(kVariable, "$INSUNITS").integer(70, kMetres);
  out.word(kVariable, "$MEASUREMENT").integer(70, database.getMEASUREMENT());
  OdGeExtents3d extents;
  database.getModelSpaceId().openAs<OdDbBlockTableRecord>()->getGeomExtents(extents);
  out.word(kVariable, "$EXTMIN").point(kPoint, extents.minPoint());
  out.word(kVariable, "$EXTMAX").point(kPoint, extents.maxPoint());
  out.endSection();
}

/// Declares the record types that are not among the format's oldest.
void writeClasses(Writer& out) {
  // The type names must match those passed to beginRecord, since a reader looks up a record's
  // class by them. The last member tells entities from other objects and ends up in group 281.
  constexpr struct {
    std::string_view type, className, application;
    bool isEntity;
  } kClasses[] = {{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", false},
                  {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", false},
                  {"IMAGEDEF", "AcDbRasterImageDef", "ISM", false},
                  {"IMAGE", "AcDbRasterImage", "ISM", true}};
  out.beginSection("CLASSES");
  for (const auto& entry : kClasses) {
    out.word(kType, "CLASS").word(1, entry.type).word(2, entry.className).word(3, entry.application);
    out.integer(90, 0).integer(91, 0).integer(280, 0).integer(281, entry.isEntity);
  }
  out.endSection();
}

// Serves both the BLOCKS and the ENTITIES section; the block's id goes along so that writeEntity
// knows which block the entity belongs to.
void writeContent(Writer& out, OdDbObjectId blockId) {
  for (const OdDbObjectId id : blockId.openAs<OdDbBlockTableRecord>()->ids()) {
    writeEntity(out, *id.openAs<OdDbEntity>(), blockId);
  }
}

void writeBlock(Writer& out, const OdDbBlockTableRecord& block) {
  const OdString name = out.nameOf(block.objectId());
  // This is the handle that the BLOCK_RECORD table gave the block, as handleOf repeats its answer.
  // BLOCK and ENDBLK take new handles of their own and share this owner.
  const Handle owner = out.handleOf(block.objectId());
  const bool external = !block.pathName().empty();
  // A layout's name also starts with a star, so the star alone does not make a block anonymous:
  // "*U12" gets the flag, "*Model_Space" does not.
  const bool anonymous = name.starts_with(u'*') && !block.isLayout();
  out.beginRecord("BLOCK", out.newHandle(), owner).subclass("AcDbEntity").word(kLayer, "0");
  out.subclass("AcDbBlockBegin").text(kName, name);
  out.integer(kFlags, (anonymous ? kBlockAnonymous : 0) | (external ? kBlockExternal : 0));
  out.point(kPoint, block.origin()).text(3, name).text(kText, block.pathName());
  // Model and paper space have their entities written by write in the ENTITIES section, so
  // repeating them here would duplicate them. An external block is represented by its path instead
  // of content.
  if (!block.isLayout() && !external) writeContent(out, block.objectId());
  out.beginRecord("ENDBLK", out.newHandle(), owner).subclass("AcDbEntity").word(kLayer, "0").subclass("AcDbBlockEnd");
}

void writeImageDefinitions(Writer& out, Handle dictionary, Handle root) {
  const auto images = out.database.getImageDictionaryId(false).openAs<OdDbDictionary>();
  // A record runs until the next one begins, so the definitions wait here until the dictionary has
  // listed them all. The list can name them early because handleOf fixes their handles in advance.
  std::vector<OdDbRasterImageDefPtr> definitions;
  out.beginRecord("DICTIONARY", dictionary, root).subclass("AcDbDictionary");
  // A drawing without an image dictionary still gets an empty one in the file, because the root
  // dictionary refers to it. Entries that are not image definitions are passed over.
  for (const auto& [key, id] : images ? images->entries() : std::vector<OdDbDictionary::Entry>()) {
    if (const auto definition = id.openAs<OdDbRasterImageDef>()) {
      out.text(3, key).handle(350, out.handleOf(id));
      definitions.push_back(definition);
    }
  }
  for (const OdDbRasterImageDefPtr& definition : definitions) {
    out.beginRecord("IMAGEDEF", out.handleOf(definition->objectId()), dictionary).subclass("AcDbRasterImageDef");
    out.integer(90, 0).text(kText, definition->sourceFileName());
    out.point(kPoint, OdGePoint2d::kOrigin + definition->size()).point(kSecondPoint, OdGePoint2d(1, 1));
    out.integer(280, 1).integer(281, 0);
  }
}

void writeObjects(Writer& out) {
  // The handles are drawn first because the root dictionary, which opens the section, names the
  // other three before they are written.
  const Handle root = out.newHandle();
  const Handle groups = out.newHandle();
  const Handle images = out.newHandle();
  const Handle plotStyles = out.newHandle();
  out.beginSection("OBJECTS");
  out.beginRecord("DICTIONARY", root, 0).subclass("AcDbDictionary");
  out.word(3, "ACAD_GROUP").handle(350, groups);
  out.word(3, "ACAD_IMAGE_DICT").handle(350, images);
  out.word(3, "ACAD_PLOTSTYLENAME").handle(350, plotStyles);
  out.beginRecord("DICTIONARY", groups, root).subclass("AcDbDictionary");
  writeImageDefinitions(out, images, root);
  out.beginRecord("ACDBDICTIONARYWDFLT", plotStyles, root).subclass("AcDbDictionary");
  out.word(3, "Normal").handle(350, out.plotStyle).subclass("AcDbDictionaryWithDefault").handle(340, out.plotStyle);
  // The record that the layers point to with group 390, under the handle reserved when the Writer
  // was constructed.
  out.beginRecord("ACDBPLACEHOLDER", out.plotStyle, plotStyles);
  out.endSection();
}

}  // namespace

// Handle 1 is set aside for the plot style, and newHandle counts on from it, so the first handle
// it returns is 2.
Writer::Writer(OdDbDatabase& drawing, int precision)
    : GroupWriter(precision), database(drawing), plotStyle(kFirstHandle) {
  for (const OdDbObjectId table : {drawing.getBlockTableId(), drawing.getLayerTableId(), drawing.getLinetypeTableId(),
                                   drawing.getTextStyleTableId(), drawing.getDimStyleTableId()}) {
    nameRecords(table);
  }
  // These names must be set after the loop, which has already entered whatever the block table
  // calls the two spaces.
  names_[drawing.getModelSpaceId()] = u"*Model_Space";
  names_[drawing.getPaperSpaceId()] = u"*Paper_Space";
}

void Writer::nameRecords(OdDbObjectId tableId) {
  const auto table = tableId.openAs<OdDbSymbolTable>();
  std::unordered_set<OdString> taken;
  for (const OdDbObjectId id : table->ids()) {
    const OdString legal =
        legalName(id.openAs<OdDbSymbolTableRecord>()->getName(), tableId == database.getBlockTableId());
    // A name is free if no other record of the table holds it and no earlier record was given it.
    // Checking the table as well protects records still to come: with "A|B" before "A_B", the
    // first becomes "A_B_2" and the second keeps its name. Upper case makes "a_b" and "A_B" count
    // as the same name.
    const auto isFree = [&](const OdString& name) {
      return (!table->has(name) || table->getAt(name) == id) && !taken.contains(name.toUpper());
    };
    OdString name = legal;
    for (int number = 2; !isFree(name); ++number) name = OdString::format(u"%s_%d", legal, number);
    taken.insert(name.toUpper());
    names_[id] = name;
  }
}

Handle Writer::handleOf(OdDbObjectId id) {
  // A new entry in the map starts at 0, which newHandle never returns, so 0 means that no handle
  // has been given yet.
  Handle& known = handles_[id];
  if (known == 0) known = newHandle();
  return known;
}

OdString Writer::nameOf(OdDbObjectId id, std::u16string_view fallback) const {
  const auto found = names_.find(id);
  return found == names_.end() ? OdString(fallback) : found->second;
}

// The type code also ends the record before, so that record's groups must be complete by now. The
// exception concerns the records of the DIMSTYLE table only; its head is of type TABLE and is
// written without this method.
GroupWriter& Writer::beginRecord(std::string_view type, Handle own, Handle owner) {
  // In a dimension style, the usual code of the handle already had another meaning.
  return word(kType, type).handle(type == "DIMSTYLE" ? 105 : kHandle, own).handle(kOwner, owner);
}

std::string write(OdDbDatabase& database, int precision) {
  Writer out(database, precision);
  writeClasses(out);
  writeTables(out);

  out.beginSection("BLOCKS");
  for (const OdDbObjectId id : database.getBlockTableId().openAs<OdDbBlockTable>()->ids()) {
    writeBlock(out, *id.openAs<OdDbBlockTableRecord>());
  }
  out.endSection();

  out.beginSection("ENTITIES");
  writeContent(out, database.getModelSpaceId());
  writeContent(out, database.getPaperSpaceId());
  out.endSection();

  writeObjects(out);
  out.word(kType, "EOF");
  // Has to follow the last call of writeEntity, so that the report covers blocks as well as both
  // spaces.
  out.omissions.report(database, u"Entities were left out of the DXF file");

  // The header comes first in the file, but holds the first handle that is still free.
  GroupWriter header(precision);
  // No handle may be taken after this one: if the last in use is 57, the seed is 58.
  writeHeader(header, database, out.newHandle());
  return header.bytes() + out.bytes();
}

}  // namespace drawkit::dxf
