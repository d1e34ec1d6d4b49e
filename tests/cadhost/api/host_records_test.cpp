// The records and callback tables that a host declares field for field in its own language. Each field is listed
// with the offset, width and kind that such a host gives it, and each record with its whole size; a field renamed
// here fails to compile, one moved or resized fails its row.

#include <gtest/gtest.h>

#include <cadhost/api/host_types.h>
#include <cadhost/api/views.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <type_traits>

namespace {

// Bool and UInt8 both take one byte and Double and UInt64 both take eight, so the kind is kept
// beside the width: a field that changes type without changing size still fails its row.
enum class Kind { Bool, UInt8, UInt16, UInt32, Int32, UInt64, Double, Text, Callback };

// The enumerator's value is the index into the names, so the two lists must keep the same order,
// and a new kind needs its name at the same position. Without this operator a failed row could not
// show the kind as a word.
std::ostream& operator<<(std::ostream& out, Kind kind) {
  constexpr const char* names[] = {"bool",   "uint8",  "uint16", "uint32",  "int32",
                                   "uint64", "double", "text",   "callback"};
  return out << names[static_cast<int>(kind)];
}

// What a host sees of a member's type: enumerations are their plain integers, UTF-16 units are uint16.
template <class T>
constexpr Kind kindOf() {
  // An array counts as text whatever its length, since the length shows up in the width that
  // Layout carries. An array of another element type stops the build here instead of passing as
  // text.
  if constexpr (std::is_array_v<T>) {
    static_assert(std::is_same_v<std::remove_extent_t<T>, char16_t>);
    return Kind::Text;
  } else if constexpr (std::is_enum_v<T>) {
    // Asks again with the underlying integer, so an enumeration over std::uint8_t gives UInt8 and
    // one over std::uint32_t gives UInt32. Changing an enumeration's underlying type therefore
    // changes the kind of the fields that use it.
    return kindOf<std::underlying_type_t<T>>();
  } else if constexpr (std::is_pointer_v<T>) {
    // A pointer has to be a function pointer to count as a callback. A pointer to data in one of
    // the listed fields does not compile.
    static_assert(std::is_function_v<std::remove_pointer_t<T>>);
    return Kind::Callback;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Kind::Bool;
  } else if constexpr (std::is_same_v<T, double>) {
    return Kind::Double;
  } else if constexpr (std::is_same_v<T, char16_t> || std::is_same_v<T, std::uint16_t>) {
    // In C++ char16_t is a type of its own and not another name for std::uint16_t, so both have to
    // be asked for.
    return Kind::UInt16;
  } else if constexpr (std::is_same_v<T, std::uint8_t>) {
    return Kind::UInt8;
  } else if constexpr (std::is_same_v<T, std::uint32_t>) {
    return Kind::UInt32;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return Kind::Int32;
  } else {
    // What reaches this branch must be std::uint64_t. The condition depends on T, so it is checked
    // just for types that get this far: a float or a signed 64-bit field stops the build until it
    // is given a kind of its own.
    static_assert(std::is_same_v<T, std::uint64_t>);
    return Kind::UInt64;
  }
}

// One field as seen from outside: where it starts, how many bytes it takes and how they are read.
// The defaulted comparison covers all three members, so a row passes when they all agree.
struct Layout {
  std::size_t offset;
  std::size_t width;
  Kind kind;
  bool operator==(const Layout&) const = default;
};

// Gives a failed row a readable form, for example "int32 of 4 bytes at 4", where the test
// framework would otherwise print raw bytes.
std::ostream& operator<<(std::ostream& out, const Layout& layout) {
  return out << layout.kind << " of " << layout.width << " bytes at " << layout.offset;
}

// One row of the table: what the compiler made of the field beside what the host declares. The
// name goes into the failure message, as the two layouts alone do not tell which field is meant.
struct FieldCase {
  const char* name;
  Layout actual;
  Layout expected;
};

// Builds a row from the real declaration and the host's numbers. The adjacent literals join into a
// name such as "KyViewRectangle::minX", and the last argument is written bare because the macro
// puts Kind:: before it. The record and field are named in offsetof, sizeof and decltype, so no
// object of the record is needed.
#define FIELD(Record, field, offset, width, kind)                                                                   \
  FieldCase {                                                                                                       \
    #Record "::" #field, Layout{offsetof(Record, field), sizeof(Record::field), kindOf<decltype(Record::field)>()}, \
        Layout {                                                                                                    \
      offset, width, Kind::kind                                                                                     \
    }                                                                                                               \
  }

// The width of a pointer in this build, so that the callback tables hold for 32 and 64 bits alike:
// the slot at 10 * P lies at byte 80 when a pointer takes 8 bytes and at byte 40 when it takes 4.
constexpr std::size_t P = sizeof(void*);
// 256 UTF-16 units of 2 bytes make 512 bytes. In MessageBoxData the caption thus fills bytes 0 to
// 511, the text starts at 512, and buttons, icon and result lie at 1024, 1028 and 1032.
constexpr std::size_t kTextBytes = 256 * 2;

// Gaps between rows are alignment padding. The settings have their last single byte at 2 and the
// interval at 4, which leaves byte 3 unused; the elevation record has a bool at 0 and its double
// at 8, which leaves seven bytes.
const FieldCase kFields[] = {
    FIELD(KyZAMBaseServiceSettings, deviceKind, 0, 1, UInt8),
    FIELD(KyZAMBaseServiceSettings, spare, 1, 1, UInt8),
    FIELD(KyZAMBaseServiceSettings, autoSave, 2, 1, UInt8),
    FIELD(KyZAMBaseServiceSettings, autoSaveInterval, 4, 4, Int32),

    FIELD(KyZAMBaseServiceCallbacks, getLocalizedString, 0, P, Callback),
    FIELD(KyZAMBaseServiceCallbacks, showMessageBox, P, P, Callback),

    FIELD(MessageBoxData, caption, 0, kTextBytes, Text),
    FIELD(MessageBoxData, text, kTextBytes, kTextBytes, Text),
    FIELD(MessageBoxData, buttons, 2 * kTextBytes, 4, UInt32),
    FIELD(MessageBoxData, icon, 2 * kTextBytes + 4, 4, UInt32),
    FIELD(MessageBoxData, result, 2 * kTextBytes + 8, 4, UInt32),

    FIELD(KyDocumentCallbacks, undoRedoChanged, 0 * P, P, Callback),
    FIELD(KyDocumentCallbacks, layerObjectChanged, 1 * P, P, Callback),
    FIELD(KyDocumentCallbacks, levelObjectChanged, 2 * P, P, Callback),
    FIELD(KyDocumentCallbacks, currentLevelObjectChanged, 3 * P, P, Callback),
    FIELD(KyDocumentCallbacks, currentLevelChanged, 4 * P, P, Callback),
    FIELD(KyDocumentCallbacks, settingsObjectChanged, 5 * P, P, Callback),
    FIELD(KyDocumentCallbacks, appObjDocumentCreated, 6 * P, P, Callback),
    FIELD(KyDocumentCallbacks, appObjChanged, 7 * P, P, Callback),
    FIELD(KyDocumentCallbacks, activeViewportChanged, 8 * P, P, Callback),
    FIELD(KyDocumentCallbacks, viewportCreated, 9 * P, P, Callback),
    FIELD(KyDocumentCallbacks, viewportErased, 10 * P, P, Callback),

    FIELD(KyCommandControllerCallbacks, selectionChanged, 0 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, textChanged, 1 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, reserved, 2 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, getCommandParameters, 3 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, notifyCommandParameters, 4 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, getDialogCommandParameters, 5 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, getCommandOptions, 6 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, notifyCommandOptions, 7 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, executeLastCommandObject, 8 * P, P, Callback),
    FIELD(KyCommandControllerCallbacks, preTranslateMessage, 9 * P, P, Callback),

    FIELD(KyViewCallbacks, viewportDataChanged, 0 * P, P, Callback),
    FIELD(KyViewCallbacks, invalidate, 1 * P, P, Callback),
    FIELD(KyViewCallbacks, mousePoint3D, 2 * P, P, Callback),
    FIELD(KyViewCallbacks, mouseCursorType, 3 * P, P, Callback),
    FIELD(KyViewCallbacks, requestForAString, 4 * P, P, Callback),

    FIELD(KySimpleViewCallbacks, invalidate, 0, P, Callback),

    FIELD(KyViewRectangle, minX, 0, 4, Int32),
    FIELD(KyViewRectangle, minY, 4, 4, Int32),
    FIELD(KyViewRectangle, maxX, 8, 4, Int32),
    FIELD(KyViewRectangle, maxY, 12, 4, Int32),

    FIELD(KyViewMouseEventArgs, button, 0, 4, UInt32),
    FIELD(KyViewMouseEventArgs, x, 4, 4, Int32),
    FIELD(KyViewMouseEventArgs, y, 8, 4, Int32),
    FIELD(KyViewMouseEventArgs, delta, 12, 4, Int32),

    FIELD(KyViewKeyEventArgs, keyCode, 0, 4, UInt32),
    FIELD(KyViewKeyEventArgs, modifier1, 4, 1, UInt8),
    FIELD(KyViewKeyEventArgs, modifier2, 5, 1, UInt8),
    FIELD(KyViewKeyEventArgs, modifier3, 6, 1, UInt8),

    FIELD(KyViewKeyPressEventArgs, keyChar, 0, 2, UInt16),
    FIELD(KyViewKeyPressEventArgs, flag, 2, 1, UInt8),

    FIELD(KyViewElevationData, absolute, 0, 1, Bool),
    FIELD(KyViewElevationData, elevation, 8, 8, Double),
    FIELD(KyViewElevationData, handle, 16, 8, UInt64),
};

#undef FIELD

// EXPECT_EQ does not end the loop, so one run names all the rows that are wrong. A field inserted
// early in a record shows as a run of shifted offsets.
TEST(HostRecords, EveryFieldLiesWhereTheHostDeclaresIt) {
  for (const FieldCase& field : kFields) EXPECT_EQ(field.actual, field.expected) << field.name;
}

struct SizeCase {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

// Takes enumerations as well as records, since sizeof works on both.
#define SIZE(Type, expected) \
  SizeCase { #Type, sizeof(Type), expected }

// The records, with the padding a host's compiler adds to their last field, and the plain integers that stand for
// the enumerations on the host's side.
const SizeCase kSizes[] = {
    SIZE(KyZAMBaseServiceSettings, 8),
    SIZE(KyZAMBaseServiceCallbacks, 2 * P),
    SIZE(MessageBoxData, 2 * kTextBytes + 12),
    SIZE(KyDocumentCallbacks, 11 * P),
    SIZE(KyCommandControllerCallbacks, 10 * P),
    SIZE(KyViewCallbacks, 5 * P),
    SIZE(KySimpleViewCallbacks, P),
    SIZE(KyViewRectangle, 16),
    SIZE(KyViewMouseEventArgs, 16),
    SIZE(KyViewKeyEventArgs, 8),
    SIZE(KyViewKeyPressEventArgs, 4),
    SIZE(KyViewElevationData, 24),

    SIZE(KyZAMModuleType, 1),
    SIZE(MessageBoxButtons, 4),
    SIZE(MessageBoxIcon, 4),
    SIZE(DialogResult, 4),
    SIZE(MouseButtons, 4),
    SIZE(ViewType3D, 1),
    SIZE(MouseCursorType, 1),
    SIZE(DxfExportMode, 1),
    SIZE(BulkControlOperators, 1),
};

#undef SIZE

// Finds what the field rows cannot: a field appended without a row makes the record larger, unless
// it fits into the padding at the end. KyViewKeyEventArgs, for instance, has its last listed byte
// at 6 but is 8 bytes long.
TEST(HostRecords, EveryRecordHasTheHostsSize) {
  for (const SizeCase& record : kSizes) EXPECT_EQ(record.actual, record.expected) << record.name;
}

TEST(HostRecords, RecordsStartWithTheValuesTheHostExpects) {
  // The rectangle is built from a width and a height, and its vertical pair runs from the bottom
  // edge to the top: minY is 600 and maxY is 0. So hasArea has to accept a minY that is greater
  // than maxY.
  const KyViewRectangle window(800, 600);
  EXPECT_EQ(window.minX, 0);
  EXPECT_EQ(window.minY, 600);
  EXPECT_EQ(window.maxX, 800);
  EXPECT_EQ(window.maxY, 0);
  EXPECT_TRUE(window.hasArea());

  // A const object without an initialiser compiles only if its type sets its own starting values,
  // so this declaration already checks part of what the lines below read.
  const KyViewElevationData elevation;
  EXPECT_TRUE(elevation.absolute);
  EXPECT_EQ(elevation.elevation, 0.0);
  EXPECT_EQ(elevation.handle, 0u);

  const KyZAMBaseServiceSettings settings;
  // The device kind starts at 1, not at zero, so a host that clears the record to zero bytes does
  // not get the same start as one that copies these values.
  EXPECT_EQ(static_cast<int>(settings.deviceKind), 1);
  EXPECT_EQ(settings.spare, 0);
  EXPECT_EQ(settings.autoSave, 1);
  EXPECT_EQ(settings.autoSaveInterval, 10);
}

}  // namespace
