#pragma once

#include <base/export.h>
#include <drawkit/database/object_id.h>
#include <drawkit/editor/command.h>

class KyDocument;

// The commands of the group "KyView". Each is held as a static object by the base command set.

/// Zooms the active viewport: to a window of two points, to the extents, by a typed factor, or with the mouse.
class DUCT_API KyBaseZoomCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  OdString groupName() const override { return u"KyView"; }
  OdString globalName() const override { return u"ZOOM"; }
  void execute(OdEdCommandContext* context) override;
};

/// Pans the active viewport with the mouse until Esc or Enter.
class DUCT_API KyBaseDollyCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  OdString groupName() const override { return u"KyView"; }
  OdString globalName() const override { return u"DOLLY"; }
  void execute(OdEdCommandContext* context) override;
};

/// Sets the working plane of the active view: the world's, by three points, by a plane, or moved along its Z axis.
class DUCT_API KyBaseReferenceSystemCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  OdString groupName() const override { return u"KyView"; }
  OdString globalName() const override { return u"REF_SYS"; }
  void execute(OdEdCommandContext* context) override;
};

/// Adds a 3D view, new or as a copy of another view's camera.
class DUCT_API KyBase3DViewCommand : public OdStaticRxObject<OdEdCommand> {
 public:
  OdString groupName() const override { return u"KyView"; }
  OdString globalName() const override { return u"3DView"; }
  void execute(OdEdCommandContext* context) override;

  /// A new 3D viewport with that name; null when the drawing cannot make one. The name is cut to 255 code units.
  static OdDbObjectId create3DViewport(KyDocument* document, const OdString& name);
  /// A 3D view with the camera of the view that shows the viewport; nothing when no view shows it.
  static void cloneView(KyDocument* document, const OdDbObjectId& viewportId);
};
