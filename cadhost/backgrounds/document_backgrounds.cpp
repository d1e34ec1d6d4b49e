// The document's share of the background files.

#include <cadhost/backgrounds/background_utilities.h>
#include <cadhost/document/document.h>

void KyDocument::RemoveTempBkGrndFiles() {
  if (hasDrawing()) KyBkGroundUtilites::RemoveTempBkGrndFiles(Database());
}
