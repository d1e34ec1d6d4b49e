#pragma once

#include <base/export.h>
#include <drawkit/database/database.h>
#include <drawkit/database/reactors.h>
#include <drawkit/database/types.h>
#include <drawkit/files/stream.h>
#include <drawkit/runtime/object.h>
#include <drawkit/runtime/string.h>

#include <string_view>
#include <utility>

class OdDbAuditInfo;

/// Where an application would have its undo data stored. The kit keeps them in memory, and never asks for one.
class DUCT_API OdDbUndoController : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbUndoController, OdRxObject);
};
using OdDbUndoControllerPtr = OdSmartPtr<OdDbUndoController>;

class DUCT_API ExFileUndoController : public OdDbUndoController {
 public:
  void setStorage(OdStreamBufPtr storage) { storage_ = std::move(storage); }

 private:
  OdStreamBufPtr storage_;
};

/// Makes and reads drawings, and holds the settings that belong to the application and not to a drawing. It may be
/// constructed before the kit starts, and must outlive its drawings.
class DUCT_API OdDbHostAppServices : public OdRxObject {
  DRAWKIT_DECLARE_CLASS(OdDbHostAppServices, OdRxObject);

  /// What fileDialog answers when the application has none.
  static constexpr char16_t kNoFileDialog[] = u"*unsupported*";

  /// OdDbDatabase or a subclass; asked each time a database is made. Null stands for OdDbDatabase.
  virtual OdRxClass* databaseClass() const;
  virtual OdDbUndoControllerPtr newUndoController();
  virtual OdStreamBufPtr newUndoStream();
  /// By default goes to the debug output.
  virtual void warning(const OdString& text);
  virtual OdString fileDialog(int flags, const OdString& caption, const OdString& extension, const OdString& fileName,
                              const OdString& filter);

  /// A drawing with its tables and standard records; it cannot do without them, whatever `createDefaults` says.
  OdDbDatabasePtr createDatabase(bool createDefaults = true, OdDb::MeasurementValue measurement = OdDb::kMetric);

  /// Reads a drawing file or a DXF file, told apart by their content, wholly and without holding on to it. Gives null
  /// for a file of no known kind. Throws OdError for one that is missing, damaged, too new or a real DWG file.
  OdDbDatabasePtr readFile(const OdString& path, bool convertCodePage = true, bool partial = false,
                           Oda::FileShareMode share = Oda::kShareDenyNo, const OdString& password = {});
  /// As readFile, but saves what it can from a damaged drawing file. Every loss is reported to `audit` and as a
  /// warning. Without `audit`, or without the drawing's tables, a damaged file is refused.
  OdDbDatabasePtr recoverFile(OdStreamBuf* stream, OdDbAuditInfo* audit, const OdString& password = {});

  OdDbLayoutManager* layoutManager() { return &layoutManager_; }

  void setPICKADD(int value) { pickAdd_ = value; }
  bool getPICKFIRST() const { return pickFirst_; }
  bool getFILEDIA() const { return fileDialogs_; }
  int getOSMODE() const { return snapModes_; }
  void setOSMODE(int modes) { snapModes_ = modes; }

  /// In pixels.
  virtual int getAPERTURE() const { return 10; }
  virtual int getGRIPSIZE() const { return 5; }
  virtual int getGRIPOBJLIMIT() const { return 100; }
  /// Colour indexes.
  virtual int getGRIPCONTOUR() const { return 251; }
  virtual int getGRIPCOLOR() const { return 160; }
  virtual int getGRIPHOVER() const { return 3; }
  virtual int getGRIPHOT() const { return 1; }

 private:
  friend class OdDbBlockTableRecord;

  OdDbDatabasePtr instantiate(OdRxClass* databaseClass);
  OdDbDatabasePtr load(OdStreamBuf& stream, OdRxClass* databaseClass, OdDbAuditInfo* audit);

  OdDbLayoutManager layoutManager_;
  int pickAdd_ = 1;
  bool pickFirst_ = true;
  bool fileDialogs_ = true;
  int snapModes_ = 0;
};

/// The base for an application's services. The defaults are all it needs.
using ExHostAppServices = OdDbHostAppServices;
using OdDbBaseHostAppServices = OdDbHostAppServices;
