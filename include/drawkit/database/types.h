#pragma once

#include <cstdint>

/// The codes of the drawing database. Files and hosts see the numbers, so they never change.
namespace OdDb {

enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum Visibility : std::int16_t { kVisible = 0, kInvisible = 1 };

/// In a mask of modes, bit k stands for mode k.
enum OsnapMode {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIntersec = 6,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
};

enum GripStatus { kGripsDone = 0, kGripsToBeDeleted = 1 };
enum DragStatus { kDragStart = 0, kDragEnd = 1, kDragAbort = 2 };

enum SaveType { kDwg = 0, kDxf = 1 };
enum DwgVersion { kDxfVersion = 29, kDrawingVersion = 33 };
enum MeasurementValue : std::int16_t { kEnglish = 0, kMetric = 1 };

enum MultiThreadedMode { kSingleThreaded = 0, kConcurrentReaders = 2 };

enum XrefStatus : std::int16_t { kXrfNotAnXref = 0, kXrfResolved = 1, kXrfUnloaded = 2, kXrfUnresolved = 3 };

}  // namespace OdDb
