#pragma once

#include <drawkit/database/entity.h>

namespace support {

// The least that an entity can be: a number, which is also its place on the x axis, and some links.
// It is registered by Marker::rxInit().
class Marker : public OdDbEntity {
  DRAWKIT_DECLARE_CLASS(Marker, OdDbEntity);

  static OdSmartPtr<Marker> make(int value);

  int value() const { return value_; }
  void setValue(int value) { setField(value_, value); }
  const OdDbObjectIdArray& links() const { return links_; }
  void setLinks(const OdDbObjectIdArray& links) { setField(links_, links); }

  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dwgInFields(OdDbDwgFiler* filer) override;

 protected:
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

 private:
  int value_ = 0;
  OdDbObjectIdArray links_;
};

using MarkerPtr = OdSmartPtr<Marker>;

}  // namespace support
