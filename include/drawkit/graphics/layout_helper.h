#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/graphics/database_context.h>
#include <drawkit/graphics/device.h>

/// A device whose views show a drawing's model space. It stands in front of the device that it was set up on.
class DUCT_API OdGsLayoutHelper : public OdGsDevice {
  DRAWKIT_DECLARE_CLASS(OdGsLayoutHelper, OdGsDevice);

  /// See OdDbGsManager::setupActiveLayoutViews.
  OdGsLayoutHelper(OdGsDevice& device, OdGiContextForDbDatabase& context);

  /// The model of the drawing's graphics.
  OdGsModel* gsModel() const { return model_; }

  /// The view of the database's active viewport, or else the first one. Null when there are no views.
  OdGsView* activeView() const;
  /// Makes the viewport the database's active one, unless it is that already.
  void setActiveViewport(OdDbObjectId viewportId);

 private:
  OdGiContextForDbDatabasePtr context_;
  OdGsModelPtr model_;
};
using OdGsLayoutHelperPtr = OdSmartPtr<OdGsLayoutHelper>;

/// The helper of a paper layout. Drawings here have none, so no device is of this class.
class DUCT_API OdGsPaperLayoutHelper : public OdGsLayoutHelper {
  DRAWKIT_DECLARE_CLASS(OdGsPaperLayoutHelper, OdGsLayoutHelper);

  OdGsPaperLayoutHelper() = delete;
};

class DUCT_API OdDbGsManager {
 public:
  /// Adds one view for each viewport record named viewportActiveNameStr, and links the record to it. Each view starts
  /// with its record's camera and render mode, and keeps up with the drawing from then on.
  /// Throws OdError: kInvalidInput for a null argument, kNoDatabase for a context without one.
  static OdGsLayoutHelperPtr setupActiveLayoutViews(OdGsDevice* device, OdGiContextForDbDatabase* context);
};
