/*
 * Works out the final look of a drawable from its traits and what its parent hands down. resolve()
 * starts from the parent's values and replaces those that aren't "by block", settling the layer
 * first because "by layer" values are read from it. Layer and line type styles are kept by id, so
 * later changes in the context go unnoticed by the same resolver.
 */
#include "platform/drawkit/graphics/recording/look_resolver.h"

namespace drawkit::graphics {

recorded::Look LookResolver::plainLook() {
  recorded::Look look;
  look.color = OdCmEntityColor::fromIndex(OdCmEntityColor::kForeground);
  return look;
}

LookResolver::Inheritance LookResolver::resolve(const OdGiTraits& traits, const Inheritance& parent) {
  // What is "by block" keeps the parent's value.
  Inheritance result = parent;
  // A nested drawable on layer zero, or without a layer, takes its parent's layer; at the top
  // level layer zero stands.
  if (traits.layer() && !(parent.layer && layer(traits.layer()).isLayerZero)) result.layer = traits.layer();
  const OdGiLayerStyle& onLayer = layer(result.layer);
  recorded::Look& look = result.look;

  if (const OdCmEntityColor color = traits.trueColor(); !color.isByBlock()) {
    look.color = color.isByLayer() ? onLayer.color : color;
  }
  if (const OdCmTransparency transparency = traits.transparency(); !transparency.isByBlock()) {
    look.alpha = (transparency.isByLayer() ? onLayer.transparency : transparency).alpha();
  }
  if (const OdDb::LineWeight weight = traits.lineWeight(); weight != OdDb::kLineWeightByBlock) {
    look.lineWeight = weight == OdDb::kLineWeightByLayer ? onLayer.lineWeight : weight;
  }
  if (const LineType& type = lineType(traits.lineType()); !type.byBlock) {
    // `type` stays valid although this call may add an entry, since an unordered_map doesn't move
    // its elements.
    look.dashes = type.byLayer ? lineType(onLayer.lineType).dashes : type.dashes;
  }
  // The scale is the drawable's own, even when the dashes are inherited.
  look.dashScale = traits.lineTypeScale();
  return result;
}

const OdGiLayerStyle& LookResolver::layer(OdDbStub* id) {
  const auto [entry, isNew] = layers_.try_emplace(id);
  // Without an id or a context, the default style stays in the map and is used.
  if (isNew && id && context_) entry->second = context_->layerStyle(id);
  return entry->second;
}

const LookResolver::LineType& LookResolver::lineType(OdDbStub* id) {
  const auto [entry, isNew] = lineTypes_.try_emplace(id);
  LineType& type = entry->second;
  if (isNew) {
    OdGiLineTypeStyle style = id && context_ ? context_->lineTypeStyle(id) : OdGiLineTypeStyle{};
    type.byLayer = !id || style.byLayer;
    type.byBlock = style.byBlock;
    // A continuous type leaves `dashes` null, which the painter draws as a solid line.
    if (!style.dashes.empty()) type.dashes = std::make_shared<std::vector<double>>(std::move(style.dashes));
  }
  return type;
}

}  // namespace drawkit::graphics
