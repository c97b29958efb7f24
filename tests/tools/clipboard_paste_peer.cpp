// Copyright Orvo Studio authors.
// A second running instance for clipboard tests: makes a session with the
// built-in plugins on the display it is given, pastes the system clipboard
// into a new scene and writes the pasted layers (identifiers kept) as JSON
// {"layers": [...]} to the file named on the command line.
//
// Usage: orvo-clipboard-paste-peer OUTPUT.json (with DISPLAY set).

#include <cstdio>
#include <cstdlib>

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "Model/Scene.h"
#include "PluginManager.h"
#include "Session.h"
#include "base/at_exit.h"
#include "base/command_line.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_writer.h"
#include "base/test/task_environment.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_Utils_NativePlugin)

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.json\n", argv[0]);
        return 2;
    }
    base::AtExitManager atExit;
    base::CommandLine::Init(argc, argv);
    // The peer's own data and home folders, as a fresh instance has.
    base::ScopedTempDir dataDir;
    if (!dataDir.CreateUniqueTempDir())
        return 1;
    base::CommandLine::ForCurrentProcess()->AppendSwitchPath(
        "data-path", dataDir.GetPath().Append("data"));
    setenv("HOME", dataDir.GetPath().Append("home").value().c_str(), /*overwrite=*/1);
    qputenv("QT_QPA_PLATFORM", "xcb");

    QGuiApplication application(argc, argv);
    base::test::TaskEnvironment taskEnvironment;
    int result = 1;
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        Orvo::Session::Create(&engine);
        Orvo::Session& session = Orvo::Session::Get();
        session.pluginManager()->loadPlugins();
        Orvo::Scene* scene = session.addScene();
        session.paste(scene);

        base::Value::List layers;
        for (const auto& layer : scene->layers()->rootChildren()) {
            base::Value::Dict stored;
            layer->storeTo(stored, /*withId=*/true);
            layers.Append(std::move(stored));
        }
        base::Value::Dict output;
        output.Set("layers", std::move(layers));
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::WriteOnly)
            && file.write(QByteArray::fromStdString(*base::WriteJson(output))) > 0)
            result = 0;
        Orvo::Session::Destroy();
        taskEnvironment.RunUntilIdle();
    }
    return result;
}
