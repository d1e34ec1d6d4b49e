#pragma once

class OdDbDatabase;

namespace cadhost {

/// How many entities a selection highlights at most: the host services' limit for grips, read once per process.
int highlightLimit(OdDbDatabase* drawing);

}  // namespace cadhost
