// Copyright Orvo Studio authors.
#ifndef SkSGNode_DEFINED
#define SkSGNode_DEFINED

// The base of every scene-graph node. A node caches its bounds; changing a
// node invalidates it and every node observing it (its parents, which may
// be several: a node can be shared), and revalidate() recomputes what was
// invalidated, children first, reporting damaged areas to an optional
// InvalidationController.
// Threading: a scene graph is used by one thread at a time.
// Ownership: parents own their children (sk_sp) and observe them; children
// keep raw pointers to their observers, which unregister on destruction.

#include <vector>

#include "include/core/SkMatrix.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"

namespace sksg {

class InvalidationController;

class Node : public SkRefCnt {
 public:
  // Recomputes the bounds if invalidated; `ctm` maps the node's local space
  // to device space (for damage reporting).
  const SkRect& revalidate(InvalidationController* ic, const SkMatrix& ctm);
  // Marks the node (and its observers) as needing revalidation. Damage
  // propagates up to the first node that records it.
  void invalidate(bool damage = true);
  // True until the next revalidate() after a change.
  bool hasInval() const { return (fFlags & kInvalidated_Flag) != 0; }
  // The bounds computed by the last revalidate().
  const SkRect& bounds() const { return fBounds; }

 protected:
  enum InvalTraits {
    // Damage bubbles up to observers instead of being recorded here.
    kBubbleDamage_Trait = 1 << 0,
    // Damage is always reported on revalidation.
    kOverrideDamage_Trait = 1 << 1,
  };

  explicit Node(uint32_t invalTraits);
  ~Node() override;

  void observeInval(const sk_sp<Node>& node);
  void unobserveInval(const sk_sp<Node>& node);

  virtual SkRect onRevalidate(InvalidationController* ic, const SkMatrix& ctm) = 0;

  // Bits a few subclasses use for their own state.
  uint32_t fNodeFlags = 0;

 private:
  enum Flags : uint32_t {
    kInvalidated_Flag = 1 << 0,
    kDamage_Flag = 1 << 1,
    kInTraversal_Flag = 1 << 2,
  };

  std::vector<Node*> fInvalObservers;
  SkRect fBounds = SkRect::MakeEmpty();
  const uint32_t fInvalTraits;
  uint32_t fFlags = kInvalidated_Flag;
};

// Declares a setter that invalidates the node only when the value changes.
#define SG_ATTRIBUTE(attr_name, attr_type, attr_container) \
  const attr_type& get##attr_name() const {                \
    return attr_container;                                 \
  }                                                        \
  void set##attr_name(const attr_type& v) {                \
    if (attr_container == v)                               \
      return;                                              \
    attr_container = v;                                    \
    this->invalidate();                                    \
  }

}  // namespace sksg

#endif  // SkSGNode_DEFINED
