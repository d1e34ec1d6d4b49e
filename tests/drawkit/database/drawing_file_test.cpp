#include <base/files.h>
#include <base/text.h>
#include <drawkit/database/dictionary.h>
#include <drawkit/database/dim_style_table.h>
#include <drawkit/database/filer.h>
#include <drawkit/database/layer_table.h>
#include <drawkit/database/linetype_table.h>
#include <drawkit/database/reg_app_table.h>
#include <drawkit/database/text_style_table.h>
#include <drawkit/database/viewport_table.h>
#include <drawkit/database/xref.h>
#include <drawkit/files/audit_info.h>
#include <drawkit/files/file_kind.h>
#include <drawkit/files/system_services.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/drawkit/database/file_bytes.h"
#include "tests/drawkit/database/fixture.h"
#include "tests/support/temp_dir.h"

// A database class that makes sure of a dictionary of its own.
class Furnished : public OdDbDatabase {
  DRAWKIT_DECLARE_CLASS(Furnished, OdDbDatabase);

  Furnished() { addReactor(&listener); }
  Listener listener;

 protected:
  void completeDrawing() override { getNamedDictionaryId(u"Furniture", true); }
};
DRAWKIT_DEFINE_CLASS(Furnished);

namespace {

using testing::HasSubstr;

class Unsaveable : public Marker {
  void dwgOutFields(OdDbDwgFiler*) const override { throw OdError(OdResult::kOutOfMemory); }
};

class FromTheFuture : public Marker {
  void dwgOutFields(OdDbDwgFiler* filer) const override {
    OdDbEntity::dwgOutFields(filer);
    filer->wrInt16(2);
  }
};

// Hands its bytes to a reader in pieces of a given size, each read into the reader's room over the one before, as the
// stream of a file does. Once the reader goes back to read a piece again, it hands out `later`, when there is one: the
// file as another program has changed it in the meantime.
class InPieces : public OdMemFileStreamImpl {
 public:
  InPieces(std::string_view bytes, std::size_t pieceSize, std::string later = {})
      : pieceSize_(pieceSize), later_(std::move(later)) {
    putBytes(bytes);
  }

  std::size_t pieceSize() const override { return pieceSize_; }
  std::uint64_t size() const override { return OdMemFileStreamImpl::bytes().size(); }
  std::string_view bytes() const override {
    ++wholeReads;
    return OdMemFileStreamImpl::bytes();
  }
  std::string_view readPiece(std::uint64_t offset, std::size_t size, std::string& room) const override {
    if (offset < lastOffset_ && !later_.empty()) changed_ = true;
    lastOffset_ = offset;
    const std::string_view all = changed_ ? std::string_view(later_) : OdMemFileStreamImpl::bytes();
    room.assign(offset < all.size() ? all.substr(offset, size) : std::string_view());
    return room;
  }

  mutable int wholeReads = 0;

 private:
  std::size_t pieceSize_;
  std::string later_;
  mutable std::uint64_t lastOffset_ = 0;
  mutable bool changed_ = false;
};

class DrawingFile : public DatabaseTest {
 protected:
  OdDbDatabasePtr saveAndRead() {
    support::saveDrawing(*db, path);
    return kit.readFile(path);
  }

  bool isRefused(std::string_view bytes) {
    try {
      return readBytes(kit, bytes).isNull();
    } catch (const OdError&) {
      return true;
    }
  }

  std::string readError() {
    try {
      kit.readFile(path);
    } catch (const OdError& error) {
      return error.what();
    }
    return {};
  }

  template <class T>
  static OdSmartPtr<T> twinIn(OdDbDatabase* database, OdDbObjectId id) {
    return database->getOdDbObjectId(id.getHandle()).safeOpenObject();
  }

  support::TempDir folder;
  OdString path = folder.wide("plan.dwg");
};

TEST_F(DrawingFile, KeepsRecordsVariablesAndHandles) {
  const OdDbObjectId dashed = addRecord<OdDbLinetypeTableRecord>(db->getLinetypeTableId(), u"Dashed");
  dashed.openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite)->setDashes({0.125, -0.0625});
  const OdDbObjectId layer = addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), u"Lüftung");
  layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor({1, 2, 3});
  const OdDbObjectId style = addRecord<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), u"Labels");
  style.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setFont(u"Verdana", true, false, 0, 34);
  addRecord<OdDbRegAppTableRecord>(db->getRegAppTableId(), u"App");
  db->activeViewportId().openAs<OdDbViewportTableRecord>(OdDb::kForWrite)->setCircleSides(1000);
  db->setTEXTSTYLE(style);
  db->setLIMMAX({7, 8});
  const OdDbObjectId kept = add(1), other = add(2), erased = add(3);
  write(kept)->setLayer(layer);
  write(kept)->setLinks({other, erased, {}});
  const OdDbObjectId dictionary = write(kept)->createExtensionDictionary();
  dictionary.openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(u"note", Marker::make(4));
  write(erased)->erase();
  const OdDbObjectId newest = add(5);
  write(newest)->erase();

  const OdDbDatabasePtr read = saveAndRead();
  EXPECT_EQ(bytesOf(*read), bytesOf(*db));
  EXPECT_TRUE(db->hasUndo());
  EXPECT_THAT(twinIn<OdDbLinetypeTableRecord>(read, dashed)->dashes(), ElementsAre(0.125, -0.0625));
  EXPECT_EQ(read->getLayerTableId().openAs<OdDbLayerTable>()->getAt(u"LÜFTUNG").getHandle(), layer.getHandle());
  EXPECT_EQ(twinIn<OdDbLayerTableRecord>(read, layer)->color(), OdCmColor(1, 2, 3));
  EXPECT_EQ(read->getTEXTSTYLE().openAs<OdDbTextStyleTableRecord>()->font().typeface, u"Verdana");
  EXPECT_EQ(read->activeViewportId().openAs<OdDbViewportTableRecord>()->circleSides(), 1000);
  EXPECT_EQ(read->getLIMMAX(), OdGePoint2d(7, 8));
  EXPECT_EQ(read->getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids().size(), 2U);

  const MarkerPtr marker = twinIn<Marker>(read, kept);
  EXPECT_EQ(marker->layer(), u"Lüftung");
  EXPECT_EQ(valueOf(marker->links()[0]), 2);
  EXPECT_TRUE(marker->links()[1].isErased());
  EXPECT_EQ(marker->links()[1].getHandle(), erased.getHandle());
  EXPECT_EQ(valueOf(marker->extensionDictionary().openAs<OdDbDictionary>()->getAt(u"note")), 4);
  EXPECT_GT(support::appendToModelSpace(*read, Marker::make(6)).getHandle(), newest.getHandle());
}

// Checksums are worked out in long strides where the processor allows it, and the file's own from those of its frames;
// they must still be the CRC-32 of zlib over every length and every offset of what they cover.
TEST_F(DrawingFile, EveryChecksumIsTheCrc32OfWhatItCovers) {
  for (std::size_t length = 1; length <= 160; ++length) {
    addRecord<OdDbLayerTableRecord>(db->getLayerTableId(), OdString(std::u16string(length, u'a' + length % 26)) +
                                                               OdString::format(u"%d", static_cast<int>(length)));
  }
  const std::string bytes = bytesOf(*db);
  const auto crcOf = [](std::string_view covered) {
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(covered.data()), covered.size()));
  };
  const auto numberAt = [&](std::size_t at) {
    std::uint32_t number = 0;
    std::memcpy(&number, bytes.data() + at, sizeof number);
    return number;
  };

  constexpr std::size_t kFirstFrame = 20, kMarker = 4;
  std::size_t frames = 0;
  for (std::size_t at = kFirstFrame; at + 4 < bytes.size(); ++frames) {
    ASSERT_EQ(bytes.substr(at, kMarker), "OBJ\x1E") << at;
    const std::size_t size = numberAt(at + kMarker);
    const std::string_view payload = std::string_view(bytes).substr(at + kMarker + 8, size);
    EXPECT_EQ(numberAt(at + kMarker + 4), crcOf(payload)) << "frame " << frames << " of " << size << " bytes";
    at += kMarker + 8 + size;
  }
  EXPECT_EQ(frames, numberAt(12));
  EXPECT_EQ(numberAt(bytes.size() - 4), crcOf(std::string_view(bytes).substr(0, bytes.size() - 4)));
  EXPECT_FALSE(isRefused(bytes));
}

TEST_F(DrawingFile, IsReadIntoTheApplicationsClassWithoutEventsOrHistory) {
  struct Services : OdStaticRxObject<OdDbHostAppServices> {
    OdRxClass* databaseClass() const override { return Furnished::desc(); }
  } services;
  Furnished::rxInit();
  add(1);
  support::saveDrawing(*db, path);

  const OdSmartPtr<Furnished> read = services.readFile(path);
  EXPECT_TRUE(read->getNamedDictionaryId(u"Furniture", false).isValid());
  EXPECT_THAT(read->listener.take(), IsEmpty());
  EXPECT_FALSE(read->hasUndo());
}

TEST_F(DrawingFile, IsRefusedWhenTruncatedOrFlippedAnywhere) {
  add(1);
  const std::string whole = bytesOf(*db);
  ASSERT_FALSE(isRefused(whole));
  for (std::size_t at = 0; at < whole.size(); ++at) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << at % 8));
    ASSERT_TRUE(isRefused(flipped)) << at;
    ASSERT_TRUE(isRefused(whole.substr(0, at))) << at;
  }
}

// The checksum of the whole is checked through those of the frames, object by object; a damaged file must still be
// refused for its checksum, before anything that the damage may make of its content.
TEST_F(DrawingFile, IsRefusedForItsChecksumWhereverItIsFlipped) {
  add(1);
  write(add(2))->setLinks({add(3)});
  const std::string whole = bytesOf(*db);
  constexpr std::size_t kPastMagic = 8;  // A file without it is no drawing at all.
  for (std::size_t at = kPastMagic; at < whole.size(); ++at) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << at % 8));
    try {
      readBytes(kit, flipped);
      ADD_FAILURE() << at;
    } catch (const OdError& error) {
      ASSERT_THAT(OdString(error.description()).toUtf8(), HasSubstr("its checksum is wrong")) << at;
    }
  }
}

// A stream of a file is read a piece at a time, twice: for the frames' heads, then for the objects. Frames run across
// the ends of pieces, one piece may hold many or only part of one, and the file is never asked for whole.
TEST_F(DrawingFile, IsReadInPiecesOfAnySize) {
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 200; ++i) ids.push_back(add(i));
  for (int i = 0; i + 1 < 200; i += 2) write(ids[i])->setLinks({ids[i + 1], ids[199 - i]});
  const std::string whole = bytesOf(*db);
  constexpr std::size_t kFrameHead = 12;
  const std::size_t lastFrame = whole.rfind("OBJ\x1E");
  for (const std::size_t pieceSize : {1, 7, 64, 1000, 4096}) {
    OdStaticRxObject<InPieces> stream(whole, pieceSize);
    const OdDbDatabasePtr read = kit.recoverFile(&stream, nullptr);
    EXPECT_EQ(bytesOf(*read), whole) << pieceSize;
    EXPECT_EQ(valueOf(twinIn<Marker>(read, ids[10])->links()[1]), 189) << pieceSize;
    EXPECT_EQ(stream.wholeReads, 0) << pieceSize;

    // Damage beyond the first piece, in a frame's head, in its payload and in the file's own checksum.
    for (const std::size_t at : {whole.size() / 2, lastFrame + 4, lastFrame + kFrameHead + 5, whole.size() - 1}) {
      std::string flipped = whole;
      flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
      OdStaticRxObject<InPieces> damaged(flipped, pieceSize);
      try {
        kit.recoverFile(&damaged, nullptr);
        ADD_FAILURE() << pieceSize << " " << at;
      } catch (const OdError& error) {
        EXPECT_THAT(OdString(error.description()).toUtf8(), HasSubstr("its checksum is wrong"))
            << pieceSize << " " << at;
      }
    }
  }
}

TEST_F(DrawingFile, IsRefusedForItsChecksumWhereverItIsFlippedAmongSmallPieces) {
  write(add(2))->setLinks({add(3)});
  const std::string whole = bytesOf(*db);
  constexpr std::size_t kPastMagic = 8;
  for (std::size_t at = kPastMagic; at < whole.size(); ++at) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << at % 8));
    OdStaticRxObject<InPieces> stream(flipped, 5 + at % 60);
    try {
      kit.recoverFile(&stream, nullptr);
      ADD_FAILURE() << at;
    } catch (const OdError& error) {
      ASSERT_THAT(OdString(error.description()).toUtf8(), HasSubstr("its checksum is wrong")) << at;
    }
  }
}

// Between the two readings another program may change the file: what is read the second time must still be what the
// heads of the first described.
TEST_F(DrawingFile, IsRefusedWhenItChangesWhileItIsRead) {
  for (int i = 0; i < 50; ++i) add(i);
  add(0x55555555);
  const std::string whole = bytesOf(*db);
  std::string rewritten = whole;  // Another value, which reads as well as the first.
  rewritten[whole.find("UUUU")] = 'V';
  mendChecksum(rewritten);
  for (const std::string& later : {rewritten, whole.substr(0, whole.size() / 2)}) {
    OdStaticRxObject<InPieces> stream(whole, 256, later);
    EXPECT_EQ(errorOf([&] { kit.recoverFile(&stream, nullptr); }), OdResult::kDamagedFile) << later.size();
  }
}

// A file larger than a piece of its stream.
TEST_F(DrawingFile, IsReadFromAFileInPiecesAndRefusedForDamageInAnyOfThem) {
  for (int i = 0; i < 40'000; ++i) add(i);
  const std::string whole = bytesOf(*db);
  ASSERT_GT(whole.size(), std::size_t{3} << 20);
  for (const std::size_t at : {(std::size_t{5} << 19) + 3, whole.size() - 9}) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x04);
    base::writeFileAtomically(base::toPath(path), flipped);
    EXPECT_THAT(readError(), HasSubstr("its checksum is wrong")) << at;
    OdDbAuditInfo audit;
    EXPECT_FALSE(kit.recoverFile(OdStaticRxObject<OdRxSystemServices>().createFile(path), &audit).isNull()) << at;
    EXPECT_GT(audit.numErrors(), 0) << at;
  }
  base::writeFileAtomically(base::toPath(path), whole.substr(0, (std::size_t{5} << 19) + 1));
  EXPECT_THAT(readError(), HasSubstr("its checksum is wrong"));
}

TEST_F(DrawingFile, IsRefusedForAWildCountUnderARightChecksum) {
  add(1);
  const std::string whole = bytesOf(*db);
  constexpr std::size_t kObjectCount = 12, kFrameLength = 24, kNameLength = 40;
  const std::size_t lastLinkCount = whole.size() - 8;
  for (const std::size_t at : {kObjectCount, kFrameLength, kNameLength, lastLinkCount}) {
    std::string bytes = whole;
    putNumber(bytes, at, 0x7FFF'FFFF);
    mendChecksum(bytes);
    EXPECT_EQ(errorOf([&] { readBytes(kit, bytes); }), OdResult::kDamagedFile) << at;
  }
}

// A handle at the end of the range would leave no handle for the next object: the drawing would open and then refuse
// every new one.
TEST_F(DrawingFile, IsRefusedForAHandleBeyondItsSeedUnderARightChecksum) {
  add(1);
  std::string bytes = bytesOf(*db);
  constexpr std::size_t kFirstFrame = 20, kHandleInFrame = 12;
  const std::size_t lastFrame = bytes.rfind(bytes.substr(kFirstFrame, 4));
  putNumber(bytes, lastFrame + kHandleInFrame, 0x7FFF'FFFF);
  mendChecksum(bytes);
  EXPECT_EQ(errorOf([&] { readBytes(kit, bytes); }), OdResult::kDamagedFile);
}

// Most handles lie close together and are found in a table by handle; those far above the number of objects, as in
// a drawing edited for years, are found elsewhere until the objects catch up with them.
TEST_F(DrawingFile, FindsEveryObjectByItsHandleHoweverFarApartTheHandlesLie) {
  constexpr std::size_t kSeedInFile = 16;
  const auto withSeed = [&](OdDbDatabase& database, std::uint32_t seed) {
    std::string bytes = bytesOf(database);
    putNumber(bytes, kSeedInFile, seed);
    mendChecksum(bytes);
    return readBytes(kit, bytes);
  };
  std::vector<std::pair<OdDbHandle, int>> markers{{add(0).getHandle(), 0}};
  const auto addTo = [&](OdDbDatabase& database, int value) {
    const OdDbObjectId id = support::appendToModelSpace(database, Marker::make(value));
    markers.emplace_back(id.getHandle(), value);
    return id;
  };
  const auto expectAllFoundIn = [&](OdDbDatabase& database) {
    for (const auto& [handle, value] : markers) {
      const OdDbObjectId id = database.getOdDbObjectId(handle);
      ASSERT_FALSE(id.isNull()) << handle.ascii().toUtf8();
      EXPECT_EQ(id.getHandle(), handle);
      EXPECT_EQ(valueOf(id), value);
    }
  };

  const OdDbDatabasePtr spread = withSeed(*db, 5000);
  OdDbObjectId previous;
  for (int value = 1; value <= 1500; ++value) {
    const OdDbObjectId id = addTo(*spread, value);
    if (previous) write(id)->setLinks({previous});
    previous = id;
  }
  EXPECT_EQ(markers[1].first, 5000U);
  expectAllFoundIn(*spread);

  const OdDbDatabasePtr far = withSeed(*spread, 0x7FFF'FF00);
  const OdDbObjectId last = addTo(*far, 2000);
  write(last)->setLinks({far->getOdDbObjectId(previous.getHandle()), far->getOdDbObjectId(5000)});
  EXPECT_EQ(last.getHandle(), 0x7FFF'FF00U);
  expectAllFoundIn(*far);

  const OdDbDatabasePtr read = withSeed(*far, 0x7FFF'FF01);
  expectAllFoundIn(*read);
  std::vector<bool> places(read->denseIndexCount());
  for (const auto& [handle, value] : markers) {
    const std::size_t place = read->getOdDbObjectId(handle).denseIndex();
    ASSERT_LT(place, places.size());
    EXPECT_FALSE(places[place]) << value;
    places[place] = true;
  }
  EXPECT_EQ(OdDbObjectId().denseIndex(), OdDbObjectId::kNoIndex);
  const MarkerPtr lastRead = read->getOdDbObjectId(last.getHandle()).safeOpenObject();
  EXPECT_THAT(lastRead->links(), ElementsAre(read->getOdDbObjectId(previous.getHandle()), read->getOdDbObjectId(5000)));
  for (const std::uint64_t missing : {std::uint64_t{4999}, std::uint64_t{6501}, std::uint64_t{0x7FFF'FEFF},
                                      std::uint64_t{0x7FFF'FF01}, std::uint64_t{1} << 32, std::uint64_t{5000} << 32}) {
    EXPECT_TRUE(read->getOdDbObjectId(missing).isNull()) << missing;
  }
}

TEST_F(DrawingFile, RecoveryReportsWhatItLoses) {
  constexpr int kConspicuous = 0x55555555;
  const OdDbObjectId before = add(1), damaged = add(kConspicuous), after = add(3);
  const OdDbObjectId orphan = write(damaged)->createExtensionDictionary();
  std::string bytes = bytesOf(*db);
  bytes[bytes.find("UUUU")] = 0;

  OdDbAuditInfo audit;
  const OdDbDatabasePtr read = readBytes(kit, bytes, &audit);
  EXPECT_EQ(twinIn<Marker>(read, before)->value(), 1);
  EXPECT_EQ(twinIn<Marker>(read, after)->value(), 3);
  EXPECT_TRUE(read->getOdDbObjectId(damaged.getHandle()).isNull());
  ASSERT_EQ(audit.numErrors(), 3);
  ASSERT_EQ(kit.warnings.size(), 3U);
  EXPECT_THAT(kit.warnings[1].toUtf8(), HasSubstr("20 of its 21 objects"));
  EXPECT_THAT(audit.getLastInfo().toUtf8(), HasSubstr("object " + orphan.getHandle().ascii().toUtf8()));

  EXPECT_EQ(errorOf([&] { readBytes(kit, bytes.substr(0, 400), &audit); }), OdResult::kDamagedFile);
}

TEST_F(DrawingFile, SaysWhyItCannotBeRead) {
  EXPECT_EQ(errorOf([&] { kit.readFile(path); }), OdResult::kCannotOpenFile);

  base::writeFileAtomically(base::toPath(path), "a letter, not a drawing");
  EXPECT_TRUE(kit.readFile(path).isNull());

  base::writeFileAtomically(base::toPath(path), std::string("AC1032\0\0\0\0\0", 11));
  EXPECT_THAT(readError(), testing::AllOf(HasSubstr("DWG"), HasSubstr("DXF")));

  support::appendToModelSpace(*db, drawkit::create<FromTheFuture>());
  EXPECT_EQ(errorOf([&] { saveAndRead(); }), OdResult::kNewerVersion);

  Marker::rxUninit();
  EXPECT_THAT(readError(), HasSubstr("Marker"));
}

TEST_F(DrawingFile, AFailedWriteLeavesTheOldFileWhole) {
  support::saveDrawing(*db, path);
  const std::string old = base::readFile(base::toPath(path));
  EXPECT_EQ(errorOf([&] { support::saveDrawing(*db, folder.wide("missing/plan.dwg")); }), OdResult::kCannotOpenFile);
  EXPECT_EQ(errorOf([&] { support::saveDrawing(*db, u""); }), OdResult::kCannotOpenFile);

  support::appendToModelSpace(*db, drawkit::create<Unsaveable>());
  EXPECT_EQ(errorOf([&] { support::saveDrawing(*db, path); }), OdResult::kOutOfMemory);
  EXPECT_EQ(base::readFile(base::toPath(path)), old);
}

// Such a path names no file. Converted anyway, it would name the file beside it with U+FFFD in place of the lone
// surrogate, which is there to be read or replaced by mistake.
TEST_F(DrawingFile, APathThatIsNotValidUtf16NamesNoFile) {
  support::saveDrawing(*db, folder.wide("plan\xEF\xBF\xBD.dwg"));
  const std::string old = base::readFile(folder / "plan\xEF\xBF\xBD.dwg");
  for (const OdString lone : {folder.wide() + u"/plan\xD800.dwg", folder.wide() + u"/plan\xDFFF.dwg"}) {
    EXPECT_EQ(errorOf([&] { drawkit::requireValidPath(lone); }), OdResult::kCannotOpenFile);
    EXPECT_EQ(errorOf([&] { drawkit::requirePlaceForFile(lone); }), OdResult::kCannotOpenFile);
    EXPECT_EQ(errorOf([&] { kit.readFile(lone); }), OdResult::kCannotOpenFile);
    EXPECT_EQ(errorOf([&] { support::saveDrawing(*db, lone); }), OdResult::kCannotOpenFile);
    EXPECT_FALSE(drawkit::isDxfFile(lone));
  }
  EXPECT_EQ(base::readFile(folder / "plan\xEF\xBF\xBD.dwg"), old);

  // A stored path of that kind loads nothing, and says so as any missing file does.
  const auto block = OdDbXRefManExt::addNewXRefDefBlock(db, u"plan\xD800.dwg", u"[lone]");
  EXPECT_EQ(OdDbXRefMan::load(block), OdResult::kCannotOpenFile);
}

TEST_F(DrawingFile, APlaceForAFileIsAPathInAFolderThatIsThere) {
  drawkit::requireValidPath(path);
  drawkit::requirePlaceForFile(path);
  for (const std::u16string& refused :
       {std::u16string(), folder.wide(), folder.wide() + u"/", folder.wide("missing/plan.dwg")}) {
    EXPECT_EQ(errorOf([&] { drawkit::requirePlaceForFile(refused); }), OdResult::kCannotOpenFile)
        << base::ToUtf8String(refused);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A file is written piece by piece as it is made: the file of a drawing of many pieces holds the bytes that a stream in
// memory is given whole, and a save that fails after its first pieces leaves the old file whole and nothing beside it.
TEST_F(DrawingFile, IsWrittenInPiecesThatMakeTheBytesOfTheWhole) {
  for (int i = 0; i < 40'000; ++i) add(i);
  support::saveDrawing(*db, path);
  const std::string saved = base::readFile(base::toPath(path));
  ASSERT_GT(saved.size(), std::size_t{3} << 20);
  EXPECT_EQ(saved, bytesOf(*db));
  EXPECT_EQ(kit.readFile(path)->getModelSpaceId().openAs<OdDbBlockTableRecord>()->ids().size(), 40'000);

  support::appendToModelSpace(*db, drawkit::create<Unsaveable>());
  EXPECT_EQ(errorOf([&] { support::saveDrawing(*db, path); }), OdResult::kOutOfMemory);
  EXPECT_EQ(base::readFile(base::toPath(path)), saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
            1);
}

class ExternalReference : public DrawingFile {
 protected:
  ExternalReference() {
    std::filesystem::create_directory(folder / "Backgrounds");
    const OdDbDatabasePtr background = kit.createDatabase();
    support::appendToModelSpace(*background, Marker::make(42));
    support::saveDrawing(*background, folder.wide("Backgrounds/floor.bkgr"));
    support::saveDrawing(*db, path);
  }

  static double reachOf(const OdDbBlockTableRecord& block) {
    OdGeExtents3d box;
    return block.getGeomExtents(box) == OdResult::kOk ? box.maxPoint().x : -1;
  }
};

TEST_F(ExternalReference, ShowsTheFileThroughSavingDetachingAndUndo) {
  const auto block = OdDbXRefManExt::addNewXRefDefBlock(db, u"Backgrounds\\floor.bkgr", u"[Floor]");
  EXPECT_EQ(reachOf(*block), -1);
  ASSERT_EQ(OdDbXRefMan::load(block), OdResult::kOk);
  EXPECT_EQ(reachOf(*block), 42);

  const OdDbDatabasePtr read = saveAndRead();
  EXPECT_EQ(reachOf(*twinIn<OdDbBlockTableRecord>(read, block->objectId())), 42);

  db->startUndoRecord();
  OdDbXRefMan::unload(block);
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfUnloaded);
  OdDbXRefMan::detach(block);
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfNotAnXref);
  EXPECT_EQ(reachOf(*block), -1);
  db->undo();
  EXPECT_EQ(block->xrefStatus(), OdDb::kXrfResolved);
  EXPECT_EQ(reachOf(*block), 42);
}

TEST_F(ExternalReference, FailsCleanly) {
  EXPECT_TRUE(OdDbXRefManExt::addNewXRefDefBlock(db, u"", u"empty").isNull());
  EXPECT_EQ(OdDbXRefMan::load(OdDbXRefManExt::addNewXRefDefBlock(db, u"gone.bkgr", u"gone")),
            OdResult::kCannotOpenFile);

  const auto self = OdDbXRefManExt::addNewXRefDefBlock(db, u"plan.dwg", u"self");
  ASSERT_EQ(OdDbXRefMan::load(self), OdResult::kOk);
  const OdDbDatabasePtr read = saveAndRead();
  OdDbDatabase* referenced = twinIn<OdDbBlockTableRecord>(read, self->objectId())->xrefDatabase();
  EXPECT_EQ(twinIn<OdDbBlockTableRecord>(referenced, self->objectId())->xrefStatus(), OdDb::kXrfUnresolved);
}

}  // namespace
