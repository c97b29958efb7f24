// Copyright Orvo Studio authors.
#include "SkiaSG/owned_texture_materials.h"

namespace SkiaSG {

OwnedTextureMaterials::OwnedTextureMaterials() = default;

OwnedTextureMaterials::~OwnedTextureMaterials() {
  delete texture_;
}

bool OwnedTextureMaterials::setTexture(QSGTexture* texture) {
  if (texture_ == texture)
    return false;
  delete texture_;
  texture_ = texture;
  material_.setTexture(texture);
  opaque_material_.setTexture(texture);
  return true;
}

void OwnedTextureMaterials::setFiltering(QSGTexture::Filtering filtering) {
  material_.setFiltering(filtering);
  opaque_material_.setFiltering(filtering);
}

void OwnedTextureMaterials::installOn(QSGGeometryNode& node) {
  node.setMaterial(&material_);
  node.setOpaqueMaterial(&opaque_material_);
}

}  // namespace SkiaSG
