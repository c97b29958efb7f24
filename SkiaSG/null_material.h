// Copyright Orvo Studio authors.
#ifndef SKIASG_NULL_MATERIAL_H_
#define SKIASG_NULL_MATERIAL_H_

// The material of the Skia node kinds that draw themselves (internal image
// and glyph nodes): Qt requires every geometry node to have one, but nothing
// ever shades with it. No type, no shader, equal to everything.

#include <QtQuick/QSGMaterial>

namespace SkiaSG {

class NullMaterial : public QSGMaterial {
 public:
  ~NullMaterial() override;
  QSGMaterialType* type() const override;
  QSGMaterialShader* createShader(QSGRendererInterface::RenderMode renderMode) const override;
  int compare(const QSGMaterial* other) const override;
};

}  // namespace SkiaSG

#endif  // SKIASG_NULL_MATERIAL_H_
