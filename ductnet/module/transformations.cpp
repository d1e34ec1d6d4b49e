/*
 * Decides whether objects may be transformed, gives their elevation for a vertical move and
 * prepares the mapping of cloned entities. The permission check needs no document, while the other
 * two find the network manager through the object's database and fall back to kNoValue or to doing
 * nothing without one.
 */
#include <cadhost/document/document.h>
#include <ductnet/ductnet_module.h>
#include <ductnet/logic_document.h>

namespace {

const KyHVACRSysNetworkManager* networkOf(const OdDbDatabase* database) {
  const KyHVACRSysLogicDocument* logic =
      database ? ductnetModule::Instance()->kyLogicDocumentForDb(kyDocumentOf(database)) : nullptr;
  return logic ? &logic->networkManager() : nullptr;
}

}  // namespace

bool ductnetModule::IsObjectAllowed4Transformations(const OdDbObject* object, TransformationTypes type) const {
  if (!object) return false;
  // Objects outside the network are under no restriction here.
  if (!KyBaseNetworkElementEntity::cast(object)) return true;
  return KyHVACRSysNetworkManager::IsObjectAllowed4Transformations(object, type);
}

double ductnetModule::ObjectZCoord4VerticalMoveTransformation(const OdDbObject* object) const {
  if (!object) return kNoValue;
  const KyHVACRSysNetworkManager* network = networkOf(object->database());
  return network ? network->ObjectZCoord4VerticalMoveTransformation(object) : kNoValue;
}

void ductnetModule::ConfigureClonedEntitiesMapping(const OdDbObjectIdArray& sourceIds, OdDbIdMapping& mapping) const {
  if (sourceIds.isEmpty()) return;
  // The first id's database stands for all, so the ids should come from one drawing.
  if (const KyHVACRSysNetworkManager* network = networkOf(sourceIds.front().database())) {
    network->ConfigureClonedEntitiesMapping(sourceIds, mapping);
  }
}
