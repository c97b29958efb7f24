// Copyright Orvo Studio authors.
#include "sg2/sg2_adaptation.h"

#include "sg2/context.h"
#include "sg2/plugin.h"
#include "sg2/render_loop.h"

SG2Adaptation::SG2Adaptation(QObject* parent) : QSGContextPlugin(parent) {}

QStringList SG2Adaptation::keys() const {
  static const QStringList keys{QStringLiteral("sg2")};
  return keys;
}

QSGContext* SG2Adaptation::create(const QString&) const {
  // Windows never come here (the loop supplies their contexts); a
  // QQuickRenderControl does, and renders with Qt's rendering interface.
  return new sg2::Context();
}

QSGContextFactoryInterface::Flags SG2Adaptation::flags(const QString&) const {
  return QSGContextFactoryInterface::SupportsShaderEffectNode;
}

QSGRenderLoop* SG2Adaptation::createWindowManager() {
  return new sg2::RenderLoop(sg2::GetSoftwareRenderer());
}
