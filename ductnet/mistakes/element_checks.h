#pragma once

// The two checks that the mistake analysis asks of single elements. Both only read, from any thread while the drawing
// is shared between readers.

#include <ductnet/network_mistake.h>

class KyBaseAppObjDocument;
class KyHVACRSysAppObjDocument;
class OdDbObject;

namespace ductnet::mistakes {

/// What an element that no chain links amounts to: None for a tool, which needs no network.
NetworkMistakeType classifyUnlinkedElement(const OdDbObjectId& elementId);

/// Whether the catalogue components that the element names exist. A missing project document counts as having them.
class ComponentCheck {
 public:
  ComponentCheck(const KyBaseAppObjDocument* baseProject, const KyHVACRSysAppObjDocument* hvacrProject)
      : baseProject_(baseProject), hvacrProject_(hvacrProject) {}

  /// MissingComponent or None.
  NetworkMistakeType checkElementComponent(const OdDbObject* element) const;

 private:
  bool hasDiffuserComponent(std::int64_t key) const;

  const KyBaseAppObjDocument* baseProject_;
  const KyHVACRSysAppObjDocument* hvacrProject_;
};

}  // namespace ductnet::mistakes
