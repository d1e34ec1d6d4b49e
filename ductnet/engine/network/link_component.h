#pragma once

#include <cstdint>

#include "ductnet/engine/network/elements.h"

class NSLLinkComponent;

// One size of a catalogue, with the wall thickness that goes with it. Both in metres.
class NSLLinkComponentDimensions : public NSLBaseElem {
 public:
  NSLLinkComponentDimensions(std::uint64_t id, NSLLinkComponent* component) : NSLBaseElem(id), Component(component) {}

  NSLLinkComponent* const Component;
  double Dimension = 0;
  double Thickness = 0;
};

// A type of duct and the sizes it comes in. The one catalogue serves both sides of a rectangular section.
class NSLLinkComponent : public NSLBaseElem {
 public:
  using NSLBaseElem::NSLBaseElem;

  // Null when the id is taken.
  NSLLinkComponentDimensions* AddDimensions(std::uint64_t id) { return Catalogue.add(id, this); }

  // The first entry that is no further than the tolerance from the dimension (metres), or null.
  const NSLLinkComponentDimensions* FindDimensions(double dimension, double tolerance) const;

  // The catalogue size for a value, both in millimetres. A value beyond the catalogue gives its nearer end whatever
  // the mode. NaN for an empty catalogue, an unknown mode or a NaN value.
  double RoundDimension(double millimetres, std::int8_t roundingMode) const;

  engine::ElementList<NSLLinkComponentDimensions> Catalogue;
  bool IsPreInsulated = false;
};
