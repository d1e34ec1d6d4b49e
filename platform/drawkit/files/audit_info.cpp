/*
 * Sends audit messages to the debugger's output, a line each; errorFound also counts the error and
 * keeps its text.
 */
#include <desktop/desktop.h>
#include <drawkit/files/audit_info.h>

void OdDbAuditInfo::printError(const OdString& text) { OutputDebugStringW((text + u"\n").c_str()); }

void OdDbAuditInfo::printInfo(const OdString& text) { OutputDebugStringW((text + u"\n").c_str()); }

void OdDbAuditInfo::errorFound(const OdString& text) {
  ++errors_;
  setLastInfo(text);
  printError(text);
}
