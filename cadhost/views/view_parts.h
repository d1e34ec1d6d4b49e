/*
 * Holds three overlay objects directly as members, which live as long as the struct, and the other
 * two through smart pointers.
 */
#pragma once

#include <cadhost/views/navigation_cube.h>
#include <cadhost/views/orbit_tracker.h>
#include <cadhost/views/view.h>
#include <cadhost/views/view_overlays.h>

/// What every view draws over its drawing.
struct KyView::Overlays {
  OdStaticRxObject<KyMouseCursor> cursor;
  OdStaticRxObject<KyGrid> grid;
  OdStaticRxObject<KyOrbit3DTracker> orbit;
  Ky3DCubePtr cube;
  OdSmartPtr<KyCurrentLevelFootPrint> footprint;
};
