// Copyright Orvo Studio authors.
#include "SkiaSG/test/blend_effect_item.h"

#include <QtQuick/private/qquickitem_p.h>
#include <QtQml/QQmlEngine>

#include "SkiaSG/effect_node.h"

namespace SkiaSG::test {

namespace {

class BlendEffectItemPrivate : public QQuickItemPrivate {
 public:
  QSGTransformNode* createTransformNode() override { return new EffectNode(); }
};

}  // namespace

BlendEffectItem::BlendEffectItem(QQuickItem* parent)
    : QQuickItem(*new BlendEffectItemPrivate, parent) {
  setFlag(ItemHasContents, true);
}

BlendEffectItem::~BlendEffectItem() = default;

void BlendEffectItem::setBlendMode(const QString& mode) {
  if (m_blendMode == mode)
    return;
  m_blendMode = mode;
  update();
  emit blendModeChanged();
}

QSGNode* BlendEffectItem::updatePaintNode(QSGNode*, UpdatePaintNodeData*) {
  if (auto* effect = dynamic_cast<EffectNode*>(QQuickItemPrivate::get(this)->itemNode())) {
    effect->setBlendMode(m_blendMode == QLatin1String("multiply") ? SkBlendMode::kMultiply
                                                                  : SkBlendMode::kSrcOver);
  }
  return nullptr;
}

void BlendEffectItem::RegisterQmlType() {
  qmlRegisterType<BlendEffectItem>("OrvoSkiaTest", 1, 0, "BlendEffectItem");
}

}  // namespace SkiaSG::test
