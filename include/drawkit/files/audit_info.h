#pragma once

#include <base/export.h>
#include <drawkit/runtime/string.h>

/// Is told what a recovery finds. By default it prints to the debug output.
class DUCT_API OdDbAuditInfo {
 public:
  virtual ~OdDbAuditInfo() = default;

  virtual void printError(const OdString& text);
  virtual void printInfo(const OdString& text);
  virtual OdString getLastInfo() const { return lastInfo_; }
  virtual void setLastInfo(const OdString& text) { lastInfo_ = text; }

  /// Counts a loss, prints it and keeps it as the last information.
  void errorFound(const OdString& text);
  int numErrors() const { return errors_; }

 private:
  OdString lastInfo_;
  int errors_ = 0;
};
