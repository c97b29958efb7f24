// Copyright Orvo Studio authors.
#ifndef SKIASG_TEST_TEST_CONTEXT_PLUGIN_H_
#define SKIASG_TEST_TEST_CONTEXT_PLUGIN_H_

// A static Qt Quick scene-graph plug-in, the backend "skiasg-test": the Skia
// scene graph with the immediate core, drawn by TestRenderLoop. Select it with
// UseSkiaSceneGraphForTesting() before the GUI application exists (that also
// links the plug-in into the program).

#include <QtQuick/private/qsgcontextplugin_p.h>

namespace SkiaSG::test {
inline constexpr char kTestBackendName[] = "skiasg-test";
}  // namespace SkiaSG::test

class SkiaSGTestContextPlugin : public QSGContextPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QSGContextFactoryInterface_iid FILE "skiasg_test_plugin.json")

 public:
  explicit SkiaSGTestContextPlugin(QObject* parent = nullptr);

  QStringList keys() const;
  QSGContext* create(const QString& key) const override;
  QSGContextFactoryInterface::Flags flags(const QString& key) const override;
  QQuickTextureFactory* createTextureFactoryFromImage(const QImage& image) override;
  QSGRenderLoop* createWindowManager() override;
};

namespace SkiaSG::test {

// Selects the backend; call before the QGuiApplication is made.
void UseSkiaSceneGraphForTesting();

}  // namespace SkiaSG::test

#endif  // SKIASG_TEST_TEST_CONTEXT_PLUGIN_H_
