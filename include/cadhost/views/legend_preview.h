#pragma once

#include <base/export.h>
#include <cadhost/api/host_types.h>
#include <desktop/desktop.h>
#include <drawkit/database/database.h>
#include <drawkit/editor/base_io.h>
#include <drawkit/graphics/database_context.h>
#include <drawkit/graphics/layout_helper.h>
#include <drawkit/runtime/smart_ptr.h>
#include <drawkit/runtime/string.h>

#include <cstdint>
#include <memory>
#include <unordered_set>

class KyDbSimpleDatabase;
class KySimpleView;

/// A small drawing of its own in which legend styles are previewed, shown by any number of preview views. It is no
/// design document: it has no commands, logic documents or host callbacks. Failures never throw: they leave the
/// operation's error text in the caller's buffer and give null or false.
class DUCT_API KySimpleDocument {
 public:
  static KySimpleDocument* Create(char16_t* errorBuffer);
  /// Deletes the views that the host has not.
  virtual ~KySimpleDocument();
  KySimpleDocument(const KySimpleDocument&) = delete;
  KySimpleDocument& operator=(const KySimpleDocument&) = delete;

  /// Reads the file, or makes a new empty metric drawing for an empty path, a missing file or one of no bytes. After a
  /// failure the document keeps no drawing.
  bool OpenDB(const OdString& path, char16_t* errorBuffer);
  /// The file is replaced in one step, or stays as it was.
  bool SaveDB(const OdString& path, OdDb::SaveType type, OdDb::DwgVersion version, char16_t* errorBuffer);
  /// A view of the drawing in the window, or null when it cannot be set up.
  KySimpleView* CreateView(HWND window, char16_t* errorBuffer);

  /// Null until OpenDB succeeds.
  OdDbDatabase* Database() const;
  const std::unordered_set<KySimpleView*>& views() const { return views_; }
  /// A silent user: it answers every question with an empty text, for operations of the kit that want one.
  OdEdBaseIO& io() const { return *io_; }

 private:
  friend class KySimpleView;
  KySimpleDocument();

  OdSmartPtr<KyDbSimpleDatabase> database_;
  std::unordered_set<KySimpleView*> views_;
  OdEdBaseIOPtr io_;
};

/// A preview window's view of a simple document; the document outlives it.
class DUCT_API KySimpleView {
 public:
  /// Sets up the device; throws OdError when it cannot, and then holds nothing of the window.
  KySimpleView(KySimpleDocument* document, HWND window);
  /// Leaves its document's set and lets the window go.
  virtual ~KySimpleView();
  KySimpleView(const KySimpleView&) = delete;
  KySimpleView& operator=(const KySimpleView&) = delete;

  /// Draws; a request that comes while it draws is dropped. Errors are shown to the user, never thrown.
  void OnPaint();
  void OnResize(const KyViewRectangle& rectangle);
  /// Fits the drawing into the window with a small margin, and asks the host to repaint.
  void ZoomExtents();
  void SetCallbacks(const KySimpleViewCallbacks& callbacks) { callbacks_ = callbacks; }

  KySimpleDocument* document() const { return document_; }
  HWND window() const { return window_; }
  /// Null only while it is being set up.
  OdGsLayoutHelper* device() const { return device_.get(); }
  OdGiContextForDbDatabase& context() const { return *context_; }

 private:
  void SetupDevice();

  KySimpleDocument* document_;
  HWND window_;
  HDC deviceContext_;
  std::uint32_t backgroundColor_ = 0;
  KySimpleViewCallbacks callbacks_;
  bool painting_ = false;
  OdSmartPtr<OdGiContextForDbDatabase> context_;
  OdGsLayoutHelperPtr device_;
};
