#pragma once

#include <drawkit/entities/sketch.h>
#include <drawkit/entities/text.h>

#include <functional>

namespace drawkit {

using AttributeSketcher = std::function<void(const OdDbAttributeDefinition& definition, Sketch& sketch)>;

/// Sketches the visible entities of a block, moved by a matrix, in the current colour unless they have one of their
/// own. A missing block adds nothing, and so does a block within itself. `attributes`, if given, takes over the
/// attribute definitions.
void sketchBlock(OdDbObjectId blockId, const OdGeMatrix3d& matrix, Sketch& sketch,
                 const AttributeSketcher& attributes = {});

/// Sketches an entity as a part of another one.
void sketchPart(const OdDbSketchedEntity& part, Sketch& sketch);

/// Moves a block's origin to (0, 0, 0).
OdGeMatrix3d fromBlockOrigin(OdDbObjectId blockId);

/// A filled arrow head, `size` long, that points along the unit vector `direction`.
void sketchArrow(const OdGePoint3d& tip, const OdGeVector3d& direction, const OdGeVector3d& normal, double size,
                 Sketch& sketch);

}  // namespace drawkit
