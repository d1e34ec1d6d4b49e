#pragma once

// What the placement rules and reactions of the HVACR manager share.

#include <cadhost/network/network_manager.h>

namespace ductnet {

/// Whether the class is that one or derives from it. False for null.
template <class Entity>
bool isClass(const OdRxClass* elementClass) {
  return elementClass && elementClass->isDerivedFrom(Entity::desc());
}

/// Upgrades the object, for the setter that follows.
template <class T>
T* writable(T* object) {
  if (!object->isWriteEnabled()) object->upgradeOpen();
  return object;
}

/// The placement rebuilt from its own directions, or invalid when they do not make a frame.
Axis2Placement3D rebuilt(const OdGePoint3d& location, const OdGeVector3d& axis, const OdGeVector3d& reference,
                         const OdGeVector3d& cross);

}  // namespace ductnet

namespace ductnet {

/// Keeps what a reaction changed open until it ends, and then closes it, the last change first.
class HeldUntilEnd {
 public:
  HeldUntilEnd() = default;
  HeldUntilEnd(const HeldUntilEnd&) = delete;
  HeldUntilEnd& operator=(const HeldUntilEnd&) = delete;
  ~HeldUntilEnd();

  KyHeldEntities& entities() { return held_; }

 private:
  KyHeldEntities held_;
};

/// Has the entity drawn anew, unless it is open for write and so will be anyway.
void redraw(const OdDbObjectId& entityId, KyHeldEntities& held);

/// The snapshot that the document took when the object was opened for a change, or null.
const KyObjectState* previousStateOf(const OdDbObject* object);

}  // namespace ductnet

namespace FacetModeler {
class Body;
}

namespace ductnet {

/// The volume that two bodies share; 0 when either is null or open, or when they cannot be intersected.
double overlapVolume(const FacetModeler::Body& a, const FacetModeler::Body& b);

}  // namespace ductnet
