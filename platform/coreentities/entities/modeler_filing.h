/*
 * Writes profiles and bodies to a drawing filer and reads them back, each read taking the values
 * in its writer's order.
 */
#pragma once

#include <drawkit/modeler/body.h>
#include <drawkit/modeler/profile.h>

class OdDbDwgFiler;

namespace coreentities {

void writeProfile(OdDbDwgFiler& filer, const FacetModeler::Profile2D& profile);
FacetModeler::Profile2D readProfile(OdDbDwgFiler& filer);

/// The shape alone, without colours.
void writeBody(OdDbDwgFiler& filer, const FacetModeler::Body& body);
FacetModeler::Body readBody(OdDbDwgFiler& filer);

}  // namespace coreentities
