// The utilities command: one keyword picks the tool.

#include <cadhost/base_module/drawing_standards.h>
#include <cadhost/utilities/utilities_command.h>
#include <coreentities/database/database.h>
#include <drawkit/database/dim_style_table.h>

#include "cadhost/utilities/utilities_parts.h"

namespace {

enum class Tool {
  Length,
  Area,
  MoveEntities,
  VerticalMoveEntities,
  RotateEntities,
  MirrorEntities,
  CloneAndMoveEntities,
  CloneAndRotateEntities,
  CloneAndMirrorEntities,
};

OdDbCommandContext& drawingContextOf(OdEdCommandContext* context) {
  auto* drawing = dynamic_cast<OdDbCommandContext*>(context);
  if (!drawing) throw OdError_NotThatKindOfClass();
  return *drawing;
}

OdDbUserIO& drawingInputOf(OdDbCommandContext& context) {
  auto* io = dynamic_cast<OdDbUserIO*>(context.userIO());
  if (!io) throw OdError_NotThatKindOfClass();
  return *io;
}

}  // namespace

namespace cadhost {

UtilitiesInput::UtilitiesInput(OdEdCommandContext* given)
    : context(drawingContextOf(given)), io(drawingInputOf(context)), database(*context.database()) {
  const auto* drawing = dynamic_cast<const KyDbDatabase*>(&database);
  document = drawing ? drawing->document() : nullptr;
}

}  // namespace cadhost

void KyBaseUtilitiesCommand::execute(OdEdCommandContext* context) {
  const cadhost::UtilitiesInput input(context);
  const int index = input.io.getKeyword({}, KEYWORDS, OdEdUserIO::kNoDefaultKeyword, 0, nullptr);
  switch (static_cast<Tool>(index)) {
    case Tool::Length: MeasureLengths(context); break;
    case Tool::Area: MeasureArea(context); break;
    default: TransformEntities(context, index - static_cast<int>(Tool::MoveEntities)); break;
  }
  input.io.putString({});
}

OdDbObjectId KyBaseUtilitiesCommand::DimensionStyleId(const OdDbDatabase* database) {
  if (!database) return {};
  const auto table = database->getDimStyleTableId().openAs<OdDbDimStyleTable>();
  return table ? table->getAt(kBaseDimStyleName) : OdDbObjectId();
}

double KyBaseUtilitiesCommand::ObjectZCoord(const OdDbObject* object) {
  const KyZAMLogicModule* module = KyZAMLogicModule::kyGetLogicModule(object);
  return module ? module->ObjectZCoord4VerticalMoveTransformation(object) : NO_ELEVATION;
}
