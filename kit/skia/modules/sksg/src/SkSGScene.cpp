// Copyright Orvo Studio authors.
#include "modules/sksg/include/SkSGScene.h"

namespace sksg {

std::unique_ptr<Scene> Scene::Make(sk_sp<RenderNode> root) {
  return root ? std::unique_ptr<Scene>(new Scene(std::move(root))) : nullptr;
}

Scene::Scene(sk_sp<RenderNode> root) : fRoot(std::move(root)) {}

Scene::~Scene() = default;

void Scene::render(SkCanvas* canvas) const {
  fRoot->render(canvas, nullptr);
}

void Scene::revalidate(InvalidationController* ic) {
  fRoot->revalidate(ic, SkMatrix::I());
}

const RenderNode* Scene::nodeAt(const SkPoint& p) const {
  return fRoot->nodeAt(p);
}

}  // namespace sksg
