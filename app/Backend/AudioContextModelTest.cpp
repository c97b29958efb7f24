// Copyright Orvo Studio authors.
// Adding an audio track before the audio engine runs: refused, with the
// warning, and no interaction recorded, whoever asks.

#include "Backend/AudioContextModel.h"

#include "Model/Audio/AudioTrackModel.h"

#include <string>
#include <vector>

#include <QtCore/QJsonObject>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include "Session.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"

namespace Orvo {
namespace {

// In a child process of its own: the session is process-wide.
void AddTracksBeforeTheEngineStarts()
{
    {
        // The session's preference and session stores write on the thread pool.
        base::test::TaskEnvironment taskEnvironment;
        int argc = 1;
        char arg0[] = "test";
        char* argv[] = { arg0, nullptr };
        QGuiApplication application(argc, argv);
        base::test::ScopedLogCapture log;
        std::vector<QString> recorded;
        SetInteractionObserverForTesting(base::BindRepeating(
            [](std::vector<QString>* out, const QJsonObject& record) {
                out->push_back(record.value(QLatin1String("name")).toString());
            },
            &recorded));
        Session::Create();

        CHILD_EXPECT(!AudioContextModel::Get()->addTrack(QStringLiteral("mixerViewAddTrackButton")));
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Orvo.Backend\nQtObject {"
                          " property var track: AudioContextModel.addTrack(\"mainAddAudioTrackCommandAction\") }",
            QUrl(QStringLiteral("qrc:/test/AddTrack.qml")));
        QObject* root = component.create();
        CHILD_EXPECT(root);
        CHILD_EXPECT(root->property("track").isNull() || !root->property("track").value<QObject*>());
        CHILD_EXPECT(log.CountContaining("Must call start before adding a track") == 2);
        CHILD_EXPECT(recorded.empty());
        CHILD_EXPECT(AudioContextModel::Get()->trackModel()->rowCount() == 0);
    }
}

TEST(AudioContextModelTest, AddingATrackBeforeTheEngineStartsIsRefusedAndRecordsNothing)
{
    EXPECT_IN_CHILD({ AddTracksBeforeTheEngineStarts(); });
}

} // namespace
} // namespace Orvo
