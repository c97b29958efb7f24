// Copyright Orvo Studio authors.
#ifndef SG2_SG2_ADAPTATION_H_
#define SG2_SG2_ADAPTATION_H_

// The scene-graph adaptation plug-in registered under the key "sg2". Qt asks
// it for the window manager (our RenderLoop), which hands every window its
// scene-graph context itself. Only a QQuickRenderControl asks the plug-in for
// a context: it gets the hardware context, as offscreen rendering through a
// render control always draws with Qt's rendering interface.
//
// Threading: created and used on the GUI thread by Qt's plug-in loader.

#include <QtQuick/private/qsgcontextplugin_p.h>

class SG2Adaptation : public QSGContextPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QSGContextFactoryInterface_iid FILE "sg2_adaptation.json")

 public:
  explicit SG2Adaptation(QObject* parent = nullptr);

  QStringList keys() const override;
  QSGContext* create(const QString& key) const override;
  QSGContextFactoryInterface::Flags flags(const QString& key) const override;
  QSGRenderLoop* createWindowManager() override;
};

#endif  // SG2_SG2_ADAPTATION_H_
