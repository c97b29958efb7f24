// Copyright Orvo Studio authors.
#ifndef SKIASG_OWNED_TEXTURE_MATERIALS_H_
#define SKIASG_OWNED_TEXTURE_MATERIALS_H_

// The texture material and its opaque twin of a public node that owns its
// texture (nine-patch and sprite nodes): both always show the same texture
// with the same filtering, and a replaced texture is deleted.
//
// Threading: the scene graph's render thread.
// Ownership: owns the texture; the node borrows the materials.

#include <QtQuick/QSGGeometryNode>
#include <QtQuick/QSGTextureMaterial>

namespace SkiaSG {

class OwnedTextureMaterials {
 public:
  OwnedTextureMaterials();
  ~OwnedTextureMaterials();
  OwnedTextureMaterials(const OwnedTextureMaterials&) = delete;
  OwnedTextureMaterials& operator=(const OwnedTextureMaterials&) = delete;

  // Takes `texture` and deletes the previous one; false when it is the same.
  bool setTexture(QSGTexture* texture);
  void setFiltering(QSGTexture::Filtering filtering);
  // Makes the two materials `node`'s material and opaque material.
  void installOn(QSGGeometryNode& node);

  QSGTexture* texture() const { return texture_; }

 private:
  QSGTexture* texture_ = nullptr;
  QSGTextureMaterial material_;
  QSGOpaqueTextureMaterial opaque_material_;
};

}  // namespace SkiaSG

#endif  // SKIASG_OWNED_TEXTURE_MATERIALS_H_
