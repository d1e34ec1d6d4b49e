#pragma once

#include <drawkit/graphics/context.h>
#include <drawkit/graphics/recording.h>

#include <unordered_map>

namespace drawkit::graphics {

/// Resolves "by layer" and "by block". It asks the context once for each layer and line type.
class LookResolver {
 public:
  /// What a drawable hands down to those that it nests.
  struct Inheritance {
    OdDbStub* layer = nullptr;
    recorded::Look look = plainLook();
  };

  /// The context may be null.
  explicit LookResolver(const OdGiContext* context) : context_(context) {}

  Inheritance resolve(const OdGiTraits& traits, const Inheritance& parent);
  const OdGiLayerStyle& layer(OdDbStub* id);

 private:
  struct LineType {
    std::shared_ptr<const std::vector<double>> dashes;
    bool byLayer = false;
    bool byBlock = false;
  };

  static recorded::Look plainLook();
  const LineType& lineType(OdDbStub* id);

  const OdGiContext* context_;
  std::unordered_map<OdDbStub*, OdGiLayerStyle> layers_;
  std::unordered_map<OdDbStub*, LineType> lineTypes_;
};

}  // namespace drawkit::graphics
