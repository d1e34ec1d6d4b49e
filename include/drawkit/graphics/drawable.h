#pragma once

#include <base/export.h>
#include <drawkit/runtime/object.h>

#include <cstdint>
#include <memory>

class OdDbStub;
class OdGeExtents3d;
class OdGiDrawable;
class OdGiTraits;
class OdGiViewportDraw;
class OdGiWorldDraw;

/// How views refer to a drawable that they do not own. It dies with the drawable, which so leaves all its views.
struct OdGsNode {
  const OdGiDrawable* drawable = nullptr;
};

/// Anything that can be drawn. Drawing is three calls: setAttributes sets the traits to start with, worldDraw draws
/// what looks the same everywhere, and when that answers false viewportDraw follows for each viewport.
/// Subclasses override the protected sub... forms.
class DUCT_API OdGiDrawable : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdGiDrawable, OdRxObject);

  enum AttributeFlag : std::uint32_t {
    kIsEntity = 1,
    kInvisible = 16,
    /// Drawables outside a database are regenerated for each frame in any case. Those inside are cached in any case:
    /// until they change or, if they asked the viewport about it, until the camera does.
    kRegenerateEachDraw = 256,
    kDefaultAttributes = kIsEntity | kRegenerateEachDraw
  };
  enum class DrawableType { kGeometry = 0 };

  OdGiDrawable() = default;
  /// A copy is in none of the original's views.
  OdGiDrawable(const OdGiDrawable& other) : OdRxObject(other) {}
  OdGiDrawable& operator=(const OdGiDrawable&) { return *this; }

  /// Answers a set of AttributeFlag.
  std::uint32_t setAttributes(OdGiTraits* traits) const { return subSetAttributes(traits); }
  bool worldDraw(OdGiWorldDraw* draw) const { return subWorldDraw(draw); }
  void viewportDraw(OdGiViewportDraw* draw) const { subViewportDraw(draw); }

  virtual bool isPersistent() const { return false; }
  virtual OdDbStub* id() const { return nullptr; }

  /// A highlighted drawable is shown in the highlight style, with all that it nests.
  virtual bool isHighlighted() const { return false; }

  /// Null until a view shows the drawable. Setting another node takes the drawable out of its views.
  const std::shared_ptr<OdGsNode>& gsNode() const { return gsNode_; }
  void setGsNode(std::shared_ptr<OdGsNode> node) { gsNode_ = std::move(node); }

  /// Adds the drawable's box to `extents`. Fails unless overridden.
  virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;

 protected:
  virtual std::uint32_t subSetAttributes(OdGiTraits*) const { return kDefaultAttributes; }
  virtual bool subWorldDraw(OdGiWorldDraw*) const { return false; }
  virtual void subViewportDraw(OdGiViewportDraw*) const {}

 private:
  std::shared_ptr<OdGsNode> gsNode_;
};

using OdGiDrawablePtr = OdSmartPtr<OdGiDrawable>;

/// The base of drawables that live outside a database. OdGiDrawable's defaults are already theirs.
template <class Base = OdGiDrawable>
class OdGiDrawableImpl : public Base {};
