#pragma once

#include <base/text.h>
#include <coreentities/common/enumerations.h>
#include <desktop/desktop.h>

#include <cstddef>
#include <cstdint>

// What a host and the core hand each other. A host in another language declares these field for field.
// Callback tables are copied when they are set. Any callback may be null, and may itself call the exported functions.

struct KyItemDataList;

// Opaque to a host.
class KyAppObjDocument;
class KyDocument;
class KySimpleDocument;
class KySimpleView;
class KyView;

enum class MessageBoxButtons : std::uint32_t { Ok = 0, OkCancel = 1, YesNo = 4 };

enum class MessageBoxIcon : std::uint32_t { Error = 16, Question = 32, Warning = 48 };

/// `None` means that nobody answered.
enum class DialogResult : std::uint32_t { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class MouseButtons : std::uint32_t { None = 0, Left = 0x100000, Right = 0x200000, Middle = 0x400000 };

/// Whether the view draws its own cross-hair, and if not, why.
enum class MouseCursorType : std::uint8_t { CrossHair = 0, Hidden = 1, Panning = 3, Orbiting = 4 };

enum class DxfExportMode : std::uint8_t { WholeDrawing = 1, FilePerLevel = 2 };

/// The place of one call in a run of deletions: a bit for "first" and a bit for "last".
enum class BulkControlOperators : std::uint8_t { Continue = 0, Start = 1, End = 2, Single = 3 };

enum class KyDeviceKind : std::uint8_t { OpenGL = 0, DirectX = 1, GDI = 2, GLES2 = 3 };

struct KyZAMBaseServiceSettings {
  KyDeviceKind deviceKind = KyDeviceKind::DirectX;
  std::uint8_t spare = 0;
  std::uint8_t autoSave = 1;           ///< Not 0: drawings save themselves over their own file.
  std::int32_t autoSaveInterval = 10;  ///< The least time between two such saves, in seconds.
};
static_assert(sizeof(KyZAMBaseServiceSettings) == 8);

struct MessageBoxData {
  char16_t caption[base::kTextCapacity];
  char16_t text[base::kTextCapacity];
  MessageBoxButtons buttons;
  MessageBoxIcon icon;
  DialogResult result;  ///< Written by the host.
};
static_assert(sizeof(MessageBoxData) == 1036);

struct KyZAMBaseServiceCallbacks {
  /// Writes the text of a resource key into `out`, a zeroed buffer of `base::kTextCapacity` units.
  void (*getLocalizedString)(KyZAMModuleType module, const char16_t* key, char16_t* out) = nullptr;
  void (*showMessageBox)(MessageBoxData* box) = nullptr;
};

/// The first eight are held back during a transaction and sent once at its end, the last three never.
struct KyDocumentCallbacks {
  void (*undoRedoChanged)(bool hasUndo, bool hasRedo) = nullptr;
  void (*layerObjectChanged)() = nullptr;
  void (*levelObjectChanged)() = nullptr;
  void (*currentLevelObjectChanged)() = nullptr;
  void (*currentLevelChanged)() = nullptr;
  void (*settingsObjectChanged)() = nullptr;
  void (*appObjDocumentCreated)(KyZAMModuleType module) = nullptr;
  void (*appObjChanged)(const KyItemDataList* record) = nullptr;  ///< The host frees the record.
  void (*activeViewportChanged)() = nullptr;
  void (*viewportCreated)(std::uint64_t viewportHandle) = nullptr;
  void (*viewportErased)(std::uint64_t viewportHandle) = nullptr;
};
static_assert(sizeof(KyDocumentCallbacks) == 11 * sizeof(void*));

/// The records stay the command's: the host reads and fills them in place.
struct KyCommandControllerCallbacks {
  void (*selectionChanged)() = nullptr;
  void (*textChanged)(const char16_t* text) = nullptr;
  void (*reserved)() = nullptr;
  void (*getCommandParameters)(KyItemDataList* parameters) = nullptr;
  void (*notifyCommandParameters)(KyItemDataList* parameters) = nullptr;
  DialogResult (*getDialogCommandParameters)(KyItemDataList* parameters) = nullptr;
  void (*getCommandOptions)(KyItemDataList* options) = nullptr;
  void (*notifyCommandOptions)(KyItemDataList* options) = nullptr;
  bool (*executeLastCommandObject)(KyZAMModuleType module, std::uint16_t commandType) = nullptr;
  bool (*preTranslateMessage)(MSG* message) = nullptr;  ///< True when the host has consumed the message.
};
static_assert(sizeof(KyCommandControllerCallbacks) == 10 * sizeof(void*));

struct KyViewCallbacks {
  void (*viewportDataChanged)() = nullptr;
  void (*invalidate)() = nullptr;
  /// The world point under the mouse and, when `transformed`, the same point in the view's coordinate system.
  void (*mousePoint3D)(double x, double y, double z, bool transformed, double tx, double ty, double tz) = nullptr;
  void (*mouseCursorType)(MouseCursorType type) = nullptr;
  /// Asks for a text box at a window position. `firstCharacter` has been typed already; 0 for none.
  void (*requestForAString)(const char16_t* prompt, std::int32_t firstCharacter, std::int32_t x,
                            std::int32_t y) = nullptr;
};
static_assert(sizeof(KyViewCallbacks) == 5 * sizeof(void*));

struct KySimpleViewCallbacks {
  void (*invalidate)() = nullptr;
};

/// A window's client area in pixels. Y grows downwards, so `minY`, the bottom edge, is the larger number.
struct KyViewRectangle {
  constexpr KyViewRectangle() = default;
  constexpr KyViewRectangle(std::int32_t width, std::int32_t height) : minY(height), maxX(width) {}

  constexpr bool hasArea() const { return minX < maxX && maxY < minY; }

  std::int32_t minX = 0;
  std::int32_t minY = 0;
  std::int32_t maxX = 0;
  std::int32_t maxY = 0;
};

struct KyViewMouseEventArgs {
  MouseButtons button = MouseButtons::None;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t delta = 0;  ///< Of the wheel. Less than 1 is a step towards the user.
};
static_assert(sizeof(KyViewRectangle) == 16 && sizeof(KyViewMouseEventArgs) == 16);

/// A modifier is held when it is not 0. Which key is which is up to the host.
struct KyViewKeyEventArgs {
  std::uint32_t keyCode = 0;
  std::uint8_t modifier1 = 0;
  std::uint8_t modifier2 = 0;
  std::uint8_t modifier3 = 0;
};

struct KyViewKeyPressEventArgs {
  char16_t keyChar = 0;
  std::uint8_t flag = 0;  ///< Not read.
};
static_assert(sizeof(KyViewKeyEventArgs) == 8 && sizeof(KyViewKeyPressEventArgs) == 4);

/// The height of a view's working plane, in metres.
struct KyViewElevationData {
  bool absolute = true;  ///< False: `elevation` is an offset from the level that `handle` names.
  double elevation = 0.0;
  std::uint64_t handle = 0;
};
static_assert(sizeof(KyViewElevationData) == 24 && offsetof(KyViewElevationData, elevation) == 8);
