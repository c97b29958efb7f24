// Copyright Orvo Studio authors.
#ifndef SKIASG_TEST_BLEND_EFFECT_ITEM_H_
#define SKIASG_TEST_BLEND_EFFECT_ITEM_H_

// A QML item whose own transform node is a SkiaSG::EffectNode, so that its
// children are drawn with its blend mode ("normal" or "multiply") and effect
// states, the way a layer item of a scene is. Under another scene graph the
// node is an ordinary transform node and the blend mode has no effect.
//
// Threading: GUI thread; the node is updated during synchronisation.

#include <QtQuick/QQuickItem>

namespace SkiaSG::test {

class BlendEffectItem : public QQuickItem {
  Q_OBJECT
  Q_PROPERTY(QString blendMode READ blendMode WRITE setBlendMode NOTIFY blendModeChanged)

 public:
  explicit BlendEffectItem(QQuickItem* parent = nullptr);
  ~BlendEffectItem() override;

  QString blendMode() const { return m_blendMode; }
  void setBlendMode(const QString& mode);

  // Registers the type as OrvoSkiaTest.BlendEffectItem 1.0.
  static void RegisterQmlType();

 signals:
  void blendModeChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

 private:
  QString m_blendMode = QStringLiteral("normal");
};

}  // namespace SkiaSG::test

#endif  // SKIASG_TEST_BLEND_EFFECT_ITEM_H_
