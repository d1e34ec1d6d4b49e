#pragma once

/// What a kit operation reports, as a return value or inside an OdError. Hosts see the numbers, so they never change.
enum class OdResult : int {
  kOk = 0,
  kNewerVersion = 1,    ///< The data was filed by a newer version of the class.
  kNotImplemented = 3,  ///< Also "not handled" and "not my entity".
  kNotApplicable = 4,   ///< Also the general failure.
  kInvalidInput = 5,
  kOutOfMemory = 9,
  kInvalidExtents = 35,
  kWrongDatabase = 122,  ///< A database of the wrong kind, or one without a units formatter.
  kNoDatabase = 139,
  kGripMoveRefused = 151,
  kNotInitialized = 255,  ///< The class is not registered, or there is no stream.
  kOutOfRange = 310,
  kAlreadyRegistered = 314,
  kNothingToRedraw = 315,
  kGripBackToWarm = 317,
  kGripHandled = 318,  ///< The grips must be fetched again.
  kDeviceHasNoViews = 404,

  kDescribedByText = 1000,  ///< The code of an OdError made from a text alone.
  kInvalidIndex,
  kNotThatKindOfClass,
  kNullObjectId,
  kWasErased,
  kNotOpenForRead,
  kNotOpenForWrite,
  kAlreadyInDatabase,
  kKeyNotFound,
  kDuplicateKey,
  kNoTransaction,
  kDegenerateGeometry,
  kCannotOpenFile,
  kCannotWriteFile,
  kEndOfFile,
  kDamagedFile,
  kUnsupportedFormat,
  kCancelled,
  kKeywordGiven,
};
