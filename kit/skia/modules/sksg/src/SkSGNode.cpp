// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGNode.h"

#include <algorithm>

#include "modules/sksg/include/SkSGInvalidationController.h"

namespace sksg {

Node::Node(uint32_t invalTraits) : fInvalTraits(invalTraits) {}

Node::~Node() {
  // Every observer must have unregistered before this node dies: parents
  // hold references to their children.
  SkASSERT(fInvalObservers.empty());
}

void Node::observeInval(const sk_sp<Node>& node) {
  SkASSERT_RELEASE(node);
  node->fInvalObservers.push_back(this);
}

void Node::unobserveInval(const sk_sp<Node>& node) {
  SkASSERT_RELEASE(node);
  auto& observers = node->fInvalObservers;
  auto it = std::find(observers.begin(), observers.end(), this);
  // Unobserving a node that is not observed is our bug.
  SkASSERT_RELEASE(it != observers.end());
  observers.erase(it);
}

void Node::invalidate(bool damage) {
  // A cycle in the graph would recurse forever: that is a construction bug.
  SkASSERT_RELEASE(!(fFlags & kInTraversal_Flag));
  if (this->hasInval() && (!damage || (fFlags & kDamage_Flag)))
    return;
  fFlags |= kInvalidated_Flag;
  if (damage && !(fInvalTraits & kBubbleDamage_Trait)) {
    // This node records the damage; observers only need revalidation.
    fFlags |= kDamage_Flag;
    damage = false;
  }
  fFlags |= kInTraversal_Flag;
  // Copy: an observer may unobserve while it is being invalidated.
  std::vector<Node*> observers = fInvalObservers;
  for (Node* observer : observers)
    observer->invalidate(damage);
  fFlags &= ~kInTraversal_Flag;
}

const SkRect& Node::revalidate(InvalidationController* ic, const SkMatrix& ctm) {
  SkASSERT_RELEASE(!(fFlags & kInTraversal_Flag));
  if (!this->hasInval())
    return fBounds;
  fFlags |= kInTraversal_Flag;
  bool generateDamage = ic && ((fFlags & kDamage_Flag) || (fInvalTraits & kOverrideDamage_Trait));
  if (!generateDamage) {
    fBounds = this->onRevalidate(ic, ctm);
  } else {
    SkRect previous = fBounds;
    fBounds = this->onRevalidate(ic, ctm);
    ic->inval(previous, ctm);
    if (fBounds != previous)
      ic->inval(fBounds, ctm);
  }
  fFlags &= ~(kInvalidated_Flag | kDamage_Flag | kInTraversal_Flag);
  return fBounds;
}

}  // namespace sksg
