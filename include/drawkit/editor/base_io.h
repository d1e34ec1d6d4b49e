#pragma once

#include <base/export.h>
#include <drawkit/editor/input_options.h>
#include <drawkit/geometry/point.h>
#include <drawkit/runtime/object.h>

#include <cstdint>

class OdEdPointTracker;
class OdEdStringTracker;

/// The raw channel to the user, under a command context: it asks once and does not check the answer.
class DUCT_API OdEdBaseIO : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdEdBaseIO, OdRxObject);

  enum KeyState : std::uint32_t { kShiftIsDown = 4, kControlIsDown = 8 };

  /// Throws OdEdCancel.
  virtual OdString getString(const OdString& prompt, OdEd::Options options, OdEdStringTracker* tracker) = 0;
  virtual void putString(const OdString& text) = 0;
  /// Throws OdEdOtherInput for typed text, OdEdEmptyInput and OdEdCancel. By default every answer is typed text.
  virtual OdGePoint3d getPoint(const OdString& prompt, OdEd::Options options, OdEdPointTracker* tracker);
  virtual std::uint32_t getKeyState() { return 0; }
  virtual void putError(const OdString& text) { putString(text); }
  /// Whether a refused keyword is worth asking for again.
  virtual bool interactive() { return false; }
};
using OdEdBaseIOPtr = OdSmartPtr<OdEdBaseIO>;

/// Answers from a text. Words end at blanks, tabs and line breaks; double quotes group, and "" is an empty word.
class DUCT_API ExStringIO : public OdEdBaseIO {
  DRAWKIT_DECLARE_CLASS(ExStringIO, OdEdBaseIO);

  explicit ExStringIO(OdString text = {}) : text_(std::move(text)) {}

  /// No word is left.
  bool isEof() const;

  /// The next word. Throws OdEdCancel past the end.
  OdString getString(const OdString& prompt, OdEd::Options options, OdEdStringTracker* tracker) override;
  /// A script has nobody to tell.
  void putString(const OdString&) override {}

 private:
  OdString text_;
  std::size_t position_ = 0;
};
using ExStringIOPtr = OdSmartPtr<ExStringIO>;
