// Copyright Orvo Studio authors.
#include "TestSupport.h"

#include <QtGui/QKeySequence>
#include <QtGui/private/qguiapplication_p.h>
#include <QtQml/qqml.h>
#include <QtTest/QTest>

#include "base/check.h"

#include "Model/Audio/OutputAudioTrackSourceProvider.h"
#include "Model/KeyBindingModel.h"
#include "Model/OutputDescriptionsModel.h"
#include "Model/OutputsController.h"
#include "OutputVideoTrackSourceProvider.h"
#include "base/functional/callback_helpers.h"
#include "Render/VirtualCamera.h"

namespace Orvo {

TestSupport::TestSupport(QObject* parent)
    : QObject(parent)
{
}

TestSupport::~TestSupport() = default;

void TestSupport::setApplicationState(int state)
{
    QGuiApplicationPrivate::setApplicationState(static_cast<Qt::ApplicationState>(state));
}

void TestSupport::keySequence(QWindow* window, const QVariant& sequence)
{
    CHECK(window);
    QKeySequence keys;
    if (sequence.typeId() == QMetaType::QString) {
        keys = QKeySequence(sequence.toString());
    } else {
        const QList<QKeySequence> bindings =
            QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(sequence.toInt()));
        CHECK(!bindings.isEmpty()) << "no key binds standard key " << sequence.toInt();
        keys = bindings.first();
    }
    QTest::keySequence(window, keys);
}

QObject* TestSupport::createOutputsControllerForTesting() const
{
    // Parentless: the engine takes ownership of what an invokable returns.
    return new OutputsController();
}

QObject* TestSupport::createOutputsControllerWithDefaultOutputsForTesting()
{
    auto& descriptions = m_outputDescriptions.emplace_back(
        std::make_unique<OutputDescriptionsModel>(base::DoNothing()));
    descriptions->fromDict(OutputDescriptionsModel::GetDefaultDict());
    return new OutputsController(descriptions.get(), nullptr, nullptr);
}

QObject* TestSupport::createVirtualCameraForTesting() const { return new VirtualCamera(); }

QObject* TestSupport::createKeyBindingModelForTesting() const { return new KeyBindingModel(); }

namespace {

OutputsController& AsOutputsController(QObject* object)
{
    auto* outputs = qobject_cast<OutputsController*>(object);
    CHECK(outputs) << "not an outputs controller";
    return *outputs;
}

} // namespace

QObject* TestSupport::createOutput(QObject* outputs, const QVariantMap& fields) const
{
    return AsOutputsController(outputs).createOutputForTesting(fields);
}

void TestSupport::setOutputsState(QObject* outputs, const QVariantMap& fields) const
{
    AsOutputsController(outputs).setForTesting(fields);
}

void TestSupport::resetOutputs(QObject* outputs) const
{
    AsOutputsController(outputs).resetForTesting();
}

QVariantList TestSupport::clipRequests(QObject* outputs) const
{
    return AsOutputsController(outputs).clipRequestsForTesting();
}

// Puts a camera in any state without a device behind it.
class VirtualCameraTestAccess
{
public:
    static void setState(VirtualCamera& camera, VirtualCamera::State state) { camera.setState(state); }
};

void TestSupport::setVirtualCameraState(QObject* camera, int state) const
{
    auto* virtualCamera = qobject_cast<VirtualCamera*>(camera);
    CHECK(virtualCamera) << "not a virtual camera";
    VirtualCameraTestAccess::setState(*virtualCamera, static_cast<VirtualCamera::State>(state));
}

void TestSupport::Register()
{
    qmlRegisterSingletonType<TestSupport>("OrvoTestSupport", 1, 0, "TestSupport",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestSupport(); });
}

} // namespace Orvo
