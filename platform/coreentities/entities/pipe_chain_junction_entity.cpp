/*
 * Joins pipe chains in a fitting and keeps one link for each chain: its id, which end meets the
 * junction and where its segment leaves. Every lookup goes by chain id, so addLink keeps the ids
 * unique and free of nulls. A bonded junction gets its world body from junctionBody, while one
 * that stands by itself leaves that to the plain node. Records and filing run through the base
 * class first.
 */
#include <coreentities/ducts/network_element_utilities.h>
#include <coreentities/entities/pipe_chain_junction_entity.h>
#include <drawkit/database/filer.h>

#include <algorithm>

#include "platform/coreentities/ducts/chain_layout.h"
#include "platform/coreentities/entities/record_filling.h"

namespace {
constexpr std::int16_t kVersion = 1;
constexpr double kDefaultCurvatureRatio = 0.5;
}  // namespace

DRAWKIT_DEFINE_CLASS(KyBasePipeChainJunctionEntity);

// Links

KyBasePipeChainJunctionEntity::Link KyBasePipeChainJunctionEntity::linkFrom(
    const OdDbObjectId& chainId, const KyBaseLinkedPipeChainSegmentOutlet& outlet) {
  // The placement is tied to a level in the chain's database, so this works even if the junction
  // itself is not in one yet.
  return {
      chainId, outlet.linkedOnFirstPipeChainPoint(),
      KyLevelRelativeAxis2Placement3D::onOwningLevel(chainId.database(), outlet.outGoingPipeChainSegmentPlacement())};
}

OdDbObjectIdArray KyBasePipeChainJunctionEntity::linkedPipeChainIds() const {
  OdDbObjectIdArray ids;
  for (const Link& link : links_) ids.append(link.chainId);
  return ids;
}

std::size_t KyBasePipeChainJunctionEntity::nr_linkedPipeChains() const { return links_.size(); }

bool KyBasePipeChainJunctionEntity::isLinkedTo(const OdDbObjectId& chainId) const {
  return std::ranges::find(links_, chainId, &Link::chainId) != links_.end();
}

KyBaseLinkedPipeChainSegmentOutlet KyBasePipeChainJunctionEntity::getLinkOf(const OdDbObjectId& chainId) const {
  const auto link = std::ranges::find(links_, chainId, &Link::chainId);
  // An unknown chain gives a default outlet and no error; use isLinkedTo to tell the cases apart.
  if (link == links_.end()) return {};
  // The stored placement is relative to its level and is turned back into an absolute one here.
  return {link->placement.absolutePlacement(), link->chainId, link->onFirstPoint};
}

bool KyBasePipeChainJunctionEntity::addLink(const OdDbObjectId& chainId,
                                            const KyBaseLinkedPipeChainSegmentOutlet& outlet) {
  // A second link to the same chain could never be reached, because the lookups stop at the first
  // match. A chain is thus linked by one end only.
  if (chainId.isNull() || isLinkedTo(chainId)) return false;
  assertWriteEnabled();
  links_.push_back(linkFrom(chainId, outlet));
  return true;
}

bool KyBasePipeChainJunctionEntity::updateLinkOf(const OdDbObjectId& chainId,
                                                 const KyBaseLinkedPipeChainSegmentOutlet& outlet) {
  // Never adds a link: an unknown chain returns false.
  if (!isLinkedTo(chainId)) return false;
  // The link is replaced where it stands, so the order of the chains stays the same.
  assertWriteEnabled();
  *std::ranges::find(links_, chainId, &Link::chainId) = linkFrom(chainId, outlet);
  return true;
}

bool KyBasePipeChainJunctionEntity::removeLinkOf(const OdDbObjectId& chainId) {
  // The test also makes sure that the search below finds an element, as erasing the end iterator
  // is not allowed.
  if (!isLinkedTo(chainId)) return false;
  assertWriteEnabled();
  links_.erase(std::ranges::find(links_, chainId, &Link::chainId));
  return true;
}

void KyBasePipeChainJunctionEntity::removeLinks() {
  assertWriteEnabled();
  links_.clear();
}

bool KyBasePipeChainJunctionEntity::isBondedToPipes() const { return bonded_; }

void KyBasePipeChainJunctionEntity::setIsBondedToPipes(bool bonded) { setField(bonded_, bonded); }

std::size_t KyBasePipeChainJunctionEntity::bondedPipesMaxNr() const { return maxChains_; }

void KyBasePipeChainJunctionEntity::setBondedPipesMaxNr(std::size_t count) { setField(maxChains_, count); }

// A bonded junction needs at least two chains to join: with one link it is degenerate, with two it
// is not. One that is not bonded never is, even without links.
bool KyBasePipeChainJunctionEntity::isDegenerate() const { return bonded_ && links_.size() < 2; }

// The fitting

double KyBasePipeChainJunctionEntity::ratioCurvatureRadius() const { return kDefaultCurvatureRatio; }

double KyBasePipeChainJunctionEntity::transitionLength() const { return KyThresholds::Dm; }

double KyBasePipeChainJunctionEntity::computePipeChainJunctionOffsetFor(const OdDbObjectId&, const OdGeTol&) const {
  // Chain and tolerance are not used, so every linked chain is cut back by the same offset.
  return KyNetworkElementUtilities::ComputePipeChainCuttingOffsetForJunction(this);
}

FacetModeler::Body KyBasePipeChainJunctionEntity::kyGetBodyOCS() const {
  // An invalid placement gives an empty body, since there is no frame to express it in.
  if (!levelRelativePlacement().isValid()) return {};
  FacetModeler::Body body = coreentities::junctionBody(*this, {}, KyThresholds::zero_CmTol);
  body.transform(computeTransformMatrix().inverse());
  return body;
}

// The viewport is passed on in both cases, so the body can differ from one viewport to another.
FacetModeler::Body KyBasePipeChainJunctionEntity::kyGetBodyWCS(const OdDbObjectId& viewportId) const {
  // One that stands by itself has a body of its own, in its own frame.
  return bonded_ ? coreentities::junctionBody(*this, viewportId, KyThresholds::zero_CmTol)
                 : KyBaseNetworkNodeEntity::kyGetBodyWCS(viewportId);
}

// Records and filing

void* KyBasePipeChainJunctionEntity::kyFillItemDataInternal(KyItemDataList* record) const {
  KyBaseNetworkNodeEntity::kyFillItemDataInternal(record);
  return coreentities::fillOwnBlock<KyBasePipeChainJunctionEntityDataList,
                                    KyBasePipeChainJunctionLiteEditEntityDataList>(
      *this, record, [this](KyBasePipeChainJunctionEntityData& data) {
        data.isBondedToPipes = bonded_;
        // Since each chain is linked once at most, this is the number of different chains.
        data.linkedChainCount = static_cast<std::uint32_t>(links_.size());
      });
}

void KyBasePipeChainJunctionEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  KyBaseNetworkNodeEntity::dwgOutFields(filer);
  filer->writeFields(kVersion, links_, bonded_, maxChains_);
}

OdResult KyBasePipeChainJunctionEntity::dwgInFields(OdDbDwgFiler* filer) {
  // The result is held back so that the links can be tidied before it is returned.
  const OdResult result =
      filer->readFields(KyBaseNetworkNodeEntity::dwgInFields(filer), kVersion, links_, bonded_, maxChains_);
  // Drops links whose chain id came back null. Otherwise they would count in nr_linkedPipeChains
  // and isDegenerate: a bonded junction with one real and one null link would pass as joining two.
  std::erase_if(links_, [](const Link& link) { return link.chainId.isNull(); });
  return result;
}
