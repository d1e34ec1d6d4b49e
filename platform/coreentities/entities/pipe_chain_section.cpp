/*
 * Decides which cross-section a chain has. Three sources compete in section(): dimensions
 * calculated for the chain, those forced by the user, and those copied from the application
 * component, which also supplies the shape in each case. The component's section is cached in
 * componentSection_ and refreshed when the key is set or the document reports changes. Calculated
 * dimensions are dropped once the key, the shape or the forced input they were based on changes.
 */
#include <base/numbers.h>
#include <coreentities/app_objects/document.h>
#include <coreentities/database/database.h>
#include <coreentities/entities/pipe_chain_entity.h>

#include <cmath>

namespace {

// NaN and infinity become 0, so that hasArea() judges finite numbers.
double finiteOrZero(double dimension) { return std::isfinite(dimension) ? dimension : 0.0; }

KyPipeSection sectionOf(PipeSectionShape shape, double first, double second) {
  return {shape, finiteOrZero(first), finiteOrZero(second)};
}

}  // namespace

// With a component of 400 by 200, forced 300 by 150 and calculated 250 by 125, the answer is 250
// by 125. Once the calculated pair is reset it is 300 by 150, and with forcing off 400 by 200.
KyPipeSection KyBasePipeChainEntity::section() const {
  const PipeSectionShape shape = componentSection_.shape;
  if (calculated_) return {shape, calculated_->first, calculated_->second};
  const KyPipeSection forced = sectionOf(shape, forcedDimensions_.first, forcedDimensions_.second);
  return forced_ && forced.hasArea() ? forced : componentSection_;
}

PipeSectionShape KyBasePipeChainEntity::sectionShape() const { return componentSection_.shape; }

double KyBasePipeChainEntity::sectionFirstDimension() const { return section().first; }

double KyBasePipeChainEntity::sectionSecondDimension() const { return section().second; }

PipeLocationLine KyBasePipeChainEntity::locationLine() const { return locationLine_; }

void KyBasePipeChainEntity::setLocationLine(PipeLocationLine line) {
  assertWriteEnabled();
  // Ignores values past the last enumerator, which a cast could bring in; the old line then stays.
  if (line <= PipeLocationLine::BottomRight) locationLine_ = line;
}

// The component

std::int64_t KyBasePipeChainEntity::appComponentKey() const { return componentKey_; }

void KyBasePipeChainEntity::setAppComponentKey(std::int64_t key) {
  assertWriteEnabled();
  if (key != componentKey_) calculated_.reset();
  componentKey_ = key;
  // Runs for an unchanged key as well, which refreshes the cached section.
  takeComponentSection();
}

OdSharedPtr<KyBasePipeAppObj> KyBasePipeChainEntity::appComponent() const {
  const KyDbDatabase* drawing = kyDatabase();
  const KyBaseAppObjDocument* document = drawing ? drawing->kyGetBaseAppObjDocument() : nullptr;
  return document ? document->kyPipeComponentStorage().kyGetPipeComponent(componentKey_) : nullptr;
}

void KyBasePipeChainEntity::kyNotifyAppObjDocumentChanges() { takeComponentSection(); }

void KyBasePipeChainEntity::takeComponentSection() {
  const OdSharedPtr<KyBasePipeAppObj> component = appComponent();
  // Without a component the last section taken stays, so the chain keeps its size.
  if (!component) return;

  const bool isRound = component->kySectionShape() == PipeSectionShape::Circular;
  KyPipeSection taken = sectionOf(isRound ? PipeSectionShape::Circular : PipeSectionShape::Rectangular,
                                  component->kySectionFirstDimension(), component->kySectionSecondDimension());
  // Replaces both dimensions, even if just one of them was unusable.
  if (!taken.hasArea()) taken = {taken.shape, DEFAULT_PIPESECTIONFIRSTDIMENSION, DEFAULT_PIPESECTIONSECONDDIMENSION};
  // Has to come before assertWriteEnabled, so that a notification that changes nothing needs no
  // write access.
  if (taken == componentSection_) return;

  assertWriteEnabled();
  if (taken.shape != componentSection_.shape) calculated_.reset();
  componentSection_ = taken;
}

// Forced and calculated dimensions

void KyBasePipeChainEntity::SetUserForcedDimensions(bool forced, double first, double second) {
  assertWriteEnabled();
  // While forcing stays off, new numbers are stored but have no effect on the section, so the
  // calculated pair survives.
  if (forced != forced_ || (forced && (first != forcedDimensions_.first || second != forcedDimensions_.second))) {
    calculated_.reset();
  }
  forced_ = forced;
  forcedDimensions_ = {first, second};
}

void KyBasePipeChainEntity::GetUserForcedDimensions(bool* forced, double* first, double* second) const {
  if (forced) *forced = forced_;
  if (first) *first = forcedDimensions_.first;
  if (second) *second = forcedDimensions_.second;
}

bool KyBasePipeChainEntity::isUserForcedDimensions() const { return forced_; }

double KyBasePipeChainEntity::userForcedFirstDimension() const { return forcedDimensions_.first; }

double KyBasePipeChainEntity::userForcedSecondDimension() const { return forcedDimensions_.second; }

void KyBasePipeChainEntity::UpdateDimensions(double first, double second) {
  assertWriteEnabled();
  const KyPipeSection sized = sectionOf(componentSection_.shape, first, second);
  // Dimensions without an area clear the calculated pair, and section() falls back to the forced
  // or component ones.
  calculated_ = sized.hasArea() ? std::optional(Dimensions{sized.first, sized.second}) : std::nullopt;
}

void KyBasePipeChainEntity::GetComputedDimensions(double& first, double& second) const {
  first = base::kNotSet;
  second = base::kNotSet;
}

void KyBasePipeChainEntity::resetProperties(KyResetPropertyCategory category) {
  KyBaseNetworkElementEntity::resetProperties(category);
  // Nothing to drop means no write access is needed. The category makes no difference to this
  // step.
  if (!calculated_) return;
  assertWriteEnabled();
  calculated_.reset();
}
