// Copyright Orvo Studio authors.
#include "SkiaSG/null_material.h"

namespace SkiaSG {

NullMaterial::~NullMaterial() = default;

QSGMaterialType* NullMaterial::type() const {
  return nullptr;
}

QSGMaterialShader* NullMaterial::createShader(QSGRendererInterface::RenderMode) const {
  return nullptr;
}

int NullMaterial::compare(const QSGMaterial*) const {
  return 0;
}

}  // namespace SkiaSG
