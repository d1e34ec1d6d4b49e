/*
 * Builds the objects that the document tests work on and the two answers of the scripted module
 * that depend on an object. Ducts and sections are made in memory and go through one append
 * function, which puts them into model space and returns the handle that tests use from then on.
 */
#include "tests/cadhost/document/document_fixture.h"

#include <coreentities/sections/section_entity.h>
#include <drawkit/database/block_table.h>

namespace support {

namespace {

constexpr OdGeVector3d kSpan{4, 0, 0};

}  // namespace

DRAWKIT_DEFINE_CLASS(PlainDuct);

DeleteObjectCheckResultData ScriptedModule::kyCanDeleteObject(KyDocument*, const OdDbObject* object) const {
  // An object without an entry gets a default result, so this module objects only to what a test
  // has listed.
  const auto objection = objections.find(object->getDbHandle());
  return objection == objections.end() ? DeleteObjectCheckResultData() : objection->second;
}

void ScriptedModule::kyDbReactorObjectAppend(KyDbDatabase*, const OdDbObject* object) {
  // Other entities are appended too, and reporting them would disturb the calls a test counts.
  if (PlainDuct::cast(object)) onCall("appended");
}

host::Handle DocumentTest::append(OdDbEntity* entity) {
  const OdDbBlockTableRecordPtr modelSpace = database().getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return modelSpace->appendOdDbEntity(entity).getHandle();
}

host::Handle DocumentTest::addDuct(const OdGePoint3d& start, KyZAMModuleType module) {
  const auto duct = PlainDuct::createObject();
  duct->module = module;
  // The duct gets two points, so a start of (0, 0, 1) gives a second one at (4, 0, 1).
  for (const OdGePoint3d& point : {start, start + kSpan}) {
    const Axis2Placement3D placement(point, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    duct->appendPoint(KyLevelRelativeAxis2Placement3D::onOwningLevel(&database(), placement));
  }
  return append(duct);
}

host::Handle DocumentTest::addSection(const OdGePoint3d& start) {
  const auto section = KyBaseSectionEntity::createObject();
  section->setSectionLineLocation({start, start + kSpan});
  return append(section);
}

}  // namespace support
