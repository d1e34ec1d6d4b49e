#pragma once

#include <base/export.h>
#include <drawkit/editor/base_io.h>
#include <drawkit/editor/command_context.h>
#include <drawkit/editor/input_errors.h>
#include <drawkit/editor/units_formatter.h>
#include <drawkit/editor/user_io.h>

#include <span>
#include <unordered_map>
#include <variant>

/// What the commands of a drawing talk to. It turns the raw answers of its IO stream into keywords, numbers, points
/// and selections, and asks again for what it has to refuse. docs/commands.md has the rules.
class DUCT_API ExDbCommandContext : public OdDbCommandContext, public OdDbUserIO, public OdEdFunctionIO {
  DRAWKIT_DECLARE_CLASS(ExDbCommandContext, OdDbCommandContext);

  /// While anything is stored under this key, a rectangle frame is drawn as that of a selection.
  static constexpr char16_t kEnhRectFrameKey[] = u"ExDbCommandContext_EnhRectFrame";

  /// The database is not counted, and must outlive the context.
  ExDbCommandContext(OdEdBaseIO* io, OdRxObject* database) : io_(io), database_(database) {}

  // The context

  OdEdUserIO* userIO() override { return this; }
  OdEdFunctionIO* funcIO() override { return this; }
  OdRxObject* baseDatabase() override { return database_; }
  OdEdBaseIO* baseIO() override { return io_; }
  void setArbitraryData(const OdString& key, OdRxObject* data) override;
  OdRxObjectPtr arbitraryData(const OdString& key) const override;
  void reset(OdEdBaseIO* io, OdRxObject* database) override;
  OdEdCommandContextPtr cloneObject(OdEdBaseIO* io = nullptr, OdRxObject* database = nullptr) override;
  /// The context that this one was cloned from, or null.
  ExDbCommandContext* parent() const { return parent_; }
  OdDbUnitsFormatter formatter() { return OdDbUnitsFormatter(*database()); }

  void setParamObject(OdRxObject* parameter) override;
  OdRxObjectPtr paramObject() override;
  void setResult(OdRxObject* result) override;
  OdRxObjectPtr result() override;

  // Texts and numbers

  bool interactive() override;
  void putString(const OdString& text) override { io_->putString(text); }
  OdString getString(const OdString& prompt, OdEd::Options options = 0, const OdString& defaultValue = {},
                     const OdString& keywords = {}, OdEdStringTracker* tracker = nullptr) override;
  /// An answer that is no keyword throws OdError(kInvalidInput), unless the IO stream is interactive.
  int getKeyword(const OdString& prompt, const OdString& keywords, int defaultIndex = kNoDefaultKeyword,
                 OdEd::Options options = 0, OdEdIntegerTracker* tracker = nullptr) override;
  int getInt(const OdString& prompt, OdEd::Options options = 0, int defaultValue = 0, const OdString& keywords = {},
             OdEdIntegerTracker* tracker = nullptr) override;
  double getReal(const OdString& prompt, OdEd::Options options = 0, double defaultValue = 0.0,
                 const OdString& keywords = {}, OdEdRealTracker* tracker = nullptr) override;
  OdCmColor getColor(const OdString& prompt, OdEd::Options options = 0, const OdCmColor* defaultValue = nullptr,
                     const OdString& keywords = {}) override;
  OdString getFilePath(const OdString& prompt, OdEd::Options options = 0, const OdString& caption = {},
                       const OdString& extension = {}, const OdString& fileName = {}, const OdString& filter = {},
                       const OdString& keywords = {}, OdEdStringTracker* tracker = nullptr) override;

  // Points

  OdGePoint3d getLastPoint() const override { return lastPoint_; }
  void setLastPoint(const OdGePoint3d& point) override { lastPoint_ = point; }
  OdEdPointDefTrackerPtr createRubberBand(const OdGePoint3d& base, OdGsModel* model = nullptr) const override;
  OdEdPointDefTrackerPtr createRectFrame(const OdGePoint3d& base, OdGsModel* model = nullptr) const override;
  /// Typed text without a comma is thrown as OdEdOtherInput. The default serves only an empty word of a command line.
  OdGePoint3d getPoint(const OdString& prompt, OdEd::Options options = 0, const OdGePoint3d* defaultValue = nullptr,
                       const OdString& keywords = {}, OdEdPointTracker* tracker = nullptr) override;
  double getAngle(const OdString& prompt, OdEd::Options options = 0, double defaultValue = 0.0,
                  const OdString& keywords = {}, OdEdRealTracker* tracker = nullptr) override;
  double getDist(const OdString& prompt, OdEd::Options options = 0, double defaultValue = 0.0,
                 const OdString& keywords = {}, OdEdRealTracker* tracker = nullptr) override;

  // Selections

  void setPickfirst(OdDbSelectionSet* set) override;
  OdDbSelectionSetPtr pickfirst() override;
  void setPreviousSelection(OdDbSelectionSet* set);
  OdDbSelectionSetPtr previousSelection();
  /// The caller's keywords replace those of the selection ("Window", "Fence", ...), and are thrown.
  OdDbSelectionSetPtr select(const OdString& prompt = {}, OdEd::Options options = 0,
                             const OdDbSelectionSet* defaultSet = nullptr, const OdString& keywords = {},
                             OdDbSelectionFilter* filter = nullptr,
                             OdArray<OdGePoint3d>* pickedPoints = nullptr) override;

  // The steps of a selection, for commands that select in their own way

  OdDbSelectionSetPtr newSelectionSet();
  /// What `points` select in the drawing's active viewport. Locked layers and other spaces are not sorted out here.
  OdDbSelectionSetPtr selectByPoints(std::span<const OdGePoint3d> points, OdDbSelectionMode mode);
  /// Asks for the opposite corner, showing the frame of a selection.
  OdDbSelectionSetPtr boxSelection(const OdGePoint3d& firstCorner);
  /// The last selectable entity of the space that the active viewport shows, and all of them.
  OdDbSelectionSetPtr selectLast();
  OdDbSelectionSetPtr selectAll();
  /// Adds `found` to `result`, or with OdEd::kSelectRemove takes it away, sorting out and counting what the options
  /// refuse; the counts go to `output`. True when `result` has changed.
  bool merge(OdDbSelectionSet& result, OdEd::Options options, const OdDbSelectionSet& found,
             OdDbSelectionFilter* filter, OdEdUserIO* output);
  void highlight(const OdDbSelectionSet& set, bool on);
  void highlight(const OdDbSelectionSet::Entry& entry, bool on);

 private:
  /// A number that was typed where a point was asked for.
  struct RealInput {
    double value;
  };

  struct SelectionRun;

  std::variant<OdGePoint3d, RealInput> getPointOrReal(const OdString& prompt, OdEd::Options options,
                                                      const OdString& keywords, OdEdPointTracker* tracker);

  OdEdBaseIOPtr io_;
  OdRxObject* database_;
  OdGePoint3d lastPoint_;
  std::unordered_map<OdString, OdRxObjectPtr> data_;
  ExDbCommandContext* parent_ = nullptr;
};

/// For as long as it lives, the context's rectangle frames are those of a selection: filled, in a colour that tells a
/// window from a crossing.
class DUCT_API KyEnhRectFrameScope {
 public:
  explicit KyEnhRectFrameScope(OdEdCommandContext& context);
  KyEnhRectFrameScope(const KyEnhRectFrameScope&) = delete;
  KyEnhRectFrameScope& operator=(const KyEnhRectFrameScope&) = delete;
  ~KyEnhRectFrameScope();

 private:
  OdEdCommandContext& context_;
};
