// Writes the first corpora of the fuzz targets into the folder it is given, from what the core itself makes: the
// workbench's drawing and its DXF export, typed answers to every command, and the records of every object.
//
//   fuzz_seeds FOLDER    makes FOLDER/drawing_file, dxf, typed_input and host_records, and the dictionary
//                        FOLDER/drawing_file.dict

#include <base/files.h>
#include <cadhost/api/documents.h>
#include <cadhost/api/objects.h>
#include <coreentities/records/base_record_types.h>
#include <coreentities/records/host_api.h>
#include <ductentities/records/record_types.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "fuzz/record_image.h"
#include "fuzz/workbench.h"
#include "host/records.h"

namespace {

namespace fs = std::filesystem;

// Each command with typed answers: the first line starts it, the others answer it (typed_input_fuzzer.cpp).
constexpr std::string_view kTypedCommands[] = {
    "ZOOM\nExtents",
    "ZOOM Window 0,0 10,10",
    "ZOOM\n2",
    "DOLLY\n0,0\n3,4",
    "REF_SYS\n1,1\n2,1",
    "3DView\nOrbit",
    "LevelCmds\n",
    "Utilities Length 0,0 3,4 3,8",
    "Utilities\nArea\n0,0\n4,0\n4,3\n",
    "Utilities\nMoveEntities\nALL\n\n0,0\n1,2",
    "Utilities\nCloneAndRotateEntities\nCrossing\n0,0\n20,12\n\n12,10\n13,10\n90",
    "Utilities\nMirrorEntities\nWindow\n-1,-1\n25,15\n\n0,6\n10,6",
    "Utilities\nVerticalMoveEntities\nALL\n",
    "#132 1\n20,10",
    "#132 2\n0,0\n5,0\n5,5\nKYCONFIRM",
    "#132 2\n0,0\n!ZOOM Extents\n5,0\nKYREADPARAMS\nKYCONFIRM",
    "#132 3\n8,4",
    "#132 4\n16,10",
    "#132 5\n4,10",
    "#132 6\n12,7",
    "#132 7\n14,10",
    "#132 8\n17,0\n20,0\n20,3\nKYCONFIRM",
    "#132 9\n8,4",
    "#132 16 0\n10,10",
    "#132 17 0\n",
    "#132 18 0\n",
    "#132 19 0\n45",
    "#132 20 0\n",
    "#132 25 1\n",
    "#132 32 1\n",
    "#129 1\n0,0\n10,0\n5,5",
    "#129 2\n",
    "#129 5\n",
};

// A little of every entity that the DXF reader takes, so that the fuzzer need not start from a large export.
constexpr std::string_view kSmallDxf =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nDASHED\n73\n2\n40\n0.75\n49\n0.5\n49\n-0.25\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTAG\n10\n0\n20\n0\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n"
    "0\nATTDEF\n1\n?\n2\nNAME\n40\n0.5\n0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nA\n10\n0\n20\n0\n11\n5\n21\n5\n"
    "0\nCIRCLE\n10\n1\n20\n1\n40\n2\n"
    "0\nARC\n10\n1\n20\n1\n40\n2\n50\n0\n51\n90\n"
    "0\nELLIPSE\n10\n0\n20\n0\n11\n3\n21\n0\n40\n0.5\n41\n0\n42\n6.283\n"
    "0\nPOINT\n10\n2\n20\n2\n"
    "0\nTEXT\n10\n0\n20\n0\n40\n0.5\n1\nHello\n"
    "0\nMTEXT\n10\n0\n20\n3\n40\n0.5\n1\n{\\C1;Two}\\Plines\n"
    "0\nLWPOLYLINE\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n4\n20\n0\n10\n4\n20\n3\n"
    "0\nPOLYLINE\n66\n1\n70\n8\n0\nVERTEX\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n10\n1\n20\n1\n30\n1\n0\nSEQEND\n"
    "0\nSPLINE\n70\n8\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
    "10\n0\n20\n0\n10\n1\n20\n2\n10\n2\n20\n-1\n10\n3\n20\n0\n"
    "0\n3DFACE\n10\n0\n20\n0\n11\n1\n21\n0\n12\n1\n22\n1\n13\n0\n23\n1\n"
    "0\nSOLID\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n1\n23\n1\n"
    "0\nHATCH\n2\nSOLID\n70\n1\n91\n1\n92\n2\n72\n1\n73\n1\n93\n3\n10\n0\n20\n0\n10\n2\n20\n0\n10\n1\n20\n2\n"
    "97\n0\n75\n0\n76\n1\n98\n0\n"
    "0\nINSERT\n2\nTAG\n66\n1\n10\n5\n20\n5\n41\n2\n70\n2\n71\n2\n44\n3\n45\n3\n"
    "0\nATTRIB\n2\nNAME\n1\nA-1\n10\n5\n20\n5\n40\n0.5\n0\nSEQEND\n"
    "0\nDIMENSION\n70\n0\n13\n0\n23\n0\n14\n4\n24\n0\n10\n4\n20\n1\n"
    "0\nLEADER\n76\n2\n10\n0\n20\n0\n10\n2\n20\n2\n"
    "0\nENDSEC\n0\nEOF\n";

// Makes the missing folders first, so callers can name a file in a corpus folder that does not
// exist yet.
void write(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  base::writeFileAtomically(path, bytes);
}

// The class names of a drawing file, each with its length as the file has it, for a dictionary: with them the
// fuzzer can give a frame the fields of another class.
void addClassNames(std::string_view file, std::set<std::string>& names) {
  // Copies the bytes instead of casting the pointer, since a frame can start at an odd offset. The
  // caller must have checked that four bytes follow `at`.
  const auto number = [&](std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, file.data() + at, sizeof value);
    return value;
  };
  // Marker, size and checksum take 12 bytes, and the length of the class name lies 8 bytes into
  // the payload, at 20; the name starts at 24. The search goes on one byte after each hit, so a
  // marker inside a payload is tried as well.
  for (std::size_t at = file.find("OBJ\x1E"); at != file.npos && at + 24 <= file.size();
       at = file.find("OBJ\x1E", at + 1)) {
    const std::size_t length = number(at + 20);
    // The length counts units of two bytes. A length of 5 needs 24 + 10 bytes from the marker on;
    // a name that would run past the end of the file is skipped, and the search continues.
    if (at + 24 + 2 * length > file.size()) continue;
    // The entry starts at the length, so a length of 5 gives 4 + 10 = 14 bytes. Length and name
    // thus go into an input together and agree. The set keeps one entry for a class that has many
    // frames.
    names.insert(std::string(file.substr(at + 20, 4 + 2 * length)));
  }
}

// Writes one quoted entry a line with every byte as a hexadecimal escape, so quotes, backslashes
// and zero bytes in a name need no special case. The bytes 05 00 become "\x05\x00".
void writeDictionary(const fs::path& path, const std::set<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    text += '"';
    // Unsigned, because a plain char above 7F may be negative and would be formatted with a minus
    // sign.
    for (const unsigned char byte : entry) text += fmt::format("\\x{:02X}", byte);
    text += "\"\n";
  }
  write(path, text);
}

// Writes one input for the host records fuzzer. A null record, or one whose type has no layout,
// gives no file.
void writeRecord(const fs::path& folder, std::uint8_t operation, std::uint8_t choice, const KyItemDataList* given) {
  const host::Record<> record(const_cast<KyItemDataList*>(given));
  if (!record || !fuzz::isKnownRecord(*record)) return;
  // These two bytes are what the fuzzer takes off the front before it reads the image. The
  // operation numbers must therefore follow its Operation enumeration: 0 modifies, 1 creates, 2
  // sets project data, 3 changes the settings.
  std::string bytes{static_cast<char>(operation), static_cast<char>(choice)};
  fuzz::appendImage(*record, bytes);
  write(folder / ("record-" + std::to_string(operation) + "-" + std::to_string(choice)), bytes);
}

void writeRecords(fuzz::Workbench& bench, const fs::path& folder) {
  KyDocument* document = bench.drawing();
  const auto& objects = bench.objects();
  // The choice is a single byte, so object 256 would become choice 0 and overwrite the file of the
  // first object. Below that limit the fuzzer's remainder gives the index back, and its own
  // workbench lists the objects in the same order.
  for (std::size_t index = 0; index < objects.size() && index < 256; ++index) {
    writeRecord(folder, 0, static_cast<std::uint8_t>(index), KyGetItemData1(document, objects[index]));
  }
  // Counts through both type lists in the order in which the fuzzer builds its table, so choice n
  // allocates the type that record n was made from. The count also moves on when writeRecord skips
  // a type; otherwise all later choices would be off by one.
  int index = 0;
  const auto writeNew = [&]<class Record>(std::type_identity<Record>) {
    writeRecord(folder, 1, static_cast<std::uint8_t>(index++),
                KyAllocItemData(static_cast<std::uint8_t>(Record::KY_MODULEID), Record::KY_ITEMTYPE));
  };
  KyBaseRecordTypes::forEach(writeNew);
  KyHVACRRecordTypes::forEach(writeNew);
  // The fuzzer picks the module by choice % 2: 0 gives the base objects and 1 the HVACR objects.
  writeRecord(folder, 2, 0, KyGetAppObjDocumentData(document, KyZAMModuleType::BaseObjects));
  writeRecord(folder, 2, 1, KyGetAppObjDocumentData(document, KyZAMModuleType::HVACRObjects));
  writeRecord(
      folder, 3, 0,
      KyGetItemData2(document, KyBaseSettingsObjectDataList::KY_MODULEID, KyBaseSettingsObjectDataList::KY_ITEMTYPE));
}

}  // namespace

// Makes all corpora from one workbench. Without exactly one argument it returns 2 before anything
// is built or written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds FOLDER\n";
    return 2;
  }
  const fs::path out = argv[1];
  fuzz::Workbench bench;
  // The file that the workbench's setup saved, which the workbench itself has opened.
  const std::string drawing = base::readFile(bench.folder() / "seed.drawing");
  write(out / "drawing_file" / "workbench.drawing", drawing);
  std::set<std::string> classNames;
  addClassNames(drawing, classNames);
  writeDictionary(out / "drawing_file.dict", classNames);
  // The export goes into the workbench's temporary folder. The mode can give several files, so the
  // loop below looks for what is there instead of expecting one name, and the extension keeps the
  // drawing out of the DXF corpus.
  bench.drawing().exportDxf(bench.folder() / "seed.dxf", DxfExportMode::FilePerLevel);
  for (const auto& file : fs::directory_iterator(bench.folder())) {
    if (file.path().extension() == ".dxf") write(out / "dxf" / file.path().filename(), base::readFile(file.path()));
  }
  write(out / "dxf" / "small.dxf", kSmallDxf);
  for (std::size_t index = 0; index < std::size(kTypedCommands); ++index) {
    write(out / "typed_input" / ("command-" + std::to_string(index)), kTypedCommands[index]);
  }
  writeRecords(bench, out / "host_records");
  return 0;
}
