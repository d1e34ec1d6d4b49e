#pragma once

#include <base/export.h>
#include <drawkit/database/reactors.h>
#include <drawkit/graphics/context.h>

/// The context for drawing a database: it looks layers and line types up there.
class DUCT_API OdGiContextForDbDatabase : public OdGiContext, private OdDbChangeObserver {
  DRAWKIT_DECLARE_CLASS(OdGiContextForDbDatabase, OdGiContext);

  OdGiContextForDbDatabase() = default;
  OdGiContextForDbDatabase(const OdGiContextForDbDatabase&) = delete;
  OdGiContextForDbDatabase& operator=(const OdGiContextForDbDatabase&) = delete;
  ~OdGiContextForDbDatabase() override;

  /// The database is borrowed, and always forgotten when it is destroyed.
  void setDatabase(OdDbDatabase* database, bool trackDestruction = true);
  OdDbDatabase* getDatabase() const { return database_; }

  OdRxObject* database() const override;
  OdGiLayerStyle layerStyle(OdDbStub* layerId) const override;
  OdGiLineTypeStyle lineTypeStyle(OdDbStub* lineTypeId) const override;

  /// Graphics are always cached, the foreground colour always suits the palette's background, and text is always
  /// drawn as polygons. So these switches have nothing to change.
  void enableGsModel(bool) {}
  void enableContextualColorsManagement(bool) {}
  void setTtfPolyDrawMode(bool) {}

 private:
  void objectChanged(const OdDbObject&, Change) noexcept override {}
  void databaseClosing(const OdDbDatabase&) noexcept override { database_ = nullptr; }

  OdDbDatabase* database_ = nullptr;
};
using OdGiContextForDbDatabasePtr = OdSmartPtr<OdGiContextForDbDatabase>;
