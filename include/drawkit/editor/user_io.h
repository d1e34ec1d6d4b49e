#pragma once

#include <base/export.h>
#include <drawkit/editor/input_options.h>
#include <drawkit/editor/selection_set.h>
#include <drawkit/editor/trackers.h>
#include <drawkit/graphics/color.h>

class OdGsModel;

/// What a command may ask of the user. `keywords` is a list of words, separated by blanks, that are taken in place of
/// the value. A request that gets no value throws one of input_errors.h.
class DUCT_API OdEdUserIO : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdEdUserIO, OdRxObject);

  static constexpr int kNoDefaultKeyword = -1;

  virtual bool interactive() = 0;

  /// Gives the keyword's index.
  virtual int getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex = kNoDefaultKeyword,
                         OdEd::Options options = 0, OdEdIntegerTracker* tracker = nullptr) = 0;
  virtual int getInt(const OdString& prompt, OdEd::Options options = 0, int defaultValue = 0,
                     const OdString& keywords = {}, OdEdIntegerTracker* tracker = nullptr) = 0;
  virtual double getReal(const OdString& prompt, OdEd::Options options = 0, double defaultValue = 0.0,
                         const OdString& keywords = {}, OdEdRealTracker* tracker = nullptr) = 0;
  virtual OdString getString(const OdString& prompt, OdEd::Options options = 0, const OdString& defaultValue = {},
                             const OdString& keywords = {}, OdEdStringTracker* tracker = nullptr) = 0;
  virtual OdCmColor getColor(const OdString& prompt, OdEd::Options options = 0, const OdCmColor* defaultValue = nullptr,
                             const OdString& keywords = {}) = 0;
  /// By default a request for a text, with `fileName` as its default.
  virtual OdString getFilePath(const OdString& prompt, OdEd::Options options = 0, const OdString& caption = {},
                               const OdString& extension = {}, const OdString& fileName = {},
                               const OdString& filter = {}, const OdString& keywords = {},
                               OdEdStringTracker* tracker = nullptr);

  virtual void putString(const OdString& text) = 0;
  virtual void putError(const OdString& text) { putString(text); }
};

/// The requests that need a drawing. Points are world points, and angles are in radians.
class DUCT_API OdDbUserIO : public OdEdUserIO {
  DRAWKIT_DECLARE_CLASS(OdDbUserIO, OdEdUserIO);

  virtual OdGePoint3d getLastPoint() const = 0;
  virtual void setLastPoint(const OdGePoint3d& point) = 0;

  virtual OdEdPointDefTrackerPtr createRubberBand(const OdGePoint3d& base, OdGsModel* model = nullptr) const = 0;
  virtual OdEdPointDefTrackerPtr createRectFrame(const OdGePoint3d& base, OdGsModel* model = nullptr) const = 0;

  virtual OdGePoint3d getPoint(const OdString& prompt, OdEd::Options options = 0,
                               const OdGePoint3d* defaultValue = nullptr, const OdString& keywords = {},
                               OdEdPointTracker* tracker = nullptr) = 0;
  virtual double getAngle(const OdString& prompt, OdEd::Options options = 0, double defaultValue = 0.0,
                          const OdString& keywords = {}, OdEdRealTracker* tracker = nullptr) = 0;
  virtual double getDist(const OdString& prompt, OdEd::Options options = 0, double defaultValue = 0.0,
                         const OdString& keywords = {}, OdEdRealTracker* tracker = nullptr) = 0;

  /// What was selected before the command began.
  virtual void setPickfirst(OdDbSelectionSet* set) = 0;
  virtual OdDbSelectionSetPtr pickfirst() = 0;

  /// The points at which the user picked are appended to `pickedPoints`.
  virtual OdDbSelectionSetPtr select(const OdString& prompt = {}, OdEd::Options options = 0,
                                     const OdDbSelectionSet* defaultSet = nullptr, const OdString& keywords = {},
                                     OdDbSelectionFilter* filter = nullptr,
                                     OdArray<OdGePoint3d>* pickedPoints = nullptr) = 0;
};
