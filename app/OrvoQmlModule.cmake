# QML module Orvo: the application's model as QML sees it, with the `App` and
# `Session` singletons. It sits on top of the shell and the session, whose
# objects it registers; the model types it names are built below it and
# registered here as foreign types. Types carry major version 254: the
# module has no version of its own, so QML imports it without one. Included
# from app/CMakeLists.txt, so its sources are named from app/.
qt_add_library(Orvo_Quick STATIC)
qt_add_qml_module(Orvo_Quick
  URI Orvo
  VERSION 254.254
  RESOURCE_PREFIX /
  OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/Orvo
  CLASS_NAME OrvoPlugin
  DEPENDENCIES QtQml QtQuick
  SOURCES
    AnimationForeign.h
    BackupManagerForeign.h
    AudioContextForeign.h
    AudioEncodersControllerForeign.h
    AudioTrackSceneMatrixModelForeign.h
    CaptureDeviceMetrics.cpp CaptureDeviceMetrics.h
    ImporterForeign.h
    QuickSceneRendererForeign.h
    ScenesModelForeign.h
    UserInfoForeign.h
    UserPrefsForeign.h
    VerticalScenesModelForeign.h
    VideoEncodersControllerForeign.h
    Backend/Settings.cpp Backend/Settings.h
    CornerRadiiForeign.h
    EasingCurveForeign.h
    EffectForeign.h
    EffectsModelForeign.h
    ExperimentalFeaturesForeign.h
    ErrorForeignValueType.cpp ErrorForeignValueType.h
    ErrorsForeign.h
    GroupSceneObjectForeign.h
    ItemForeign.h
    ItemSelectionModelForeign.h
    ItemTreeModelExtendedForeign.h
    ItemTreeModelForeign.h
    LayerItemForeign.h
    KeyBindingForeign.h
    KeyBindingModelForeign.h
    ListModelBaseForeign.h
    Model/AppAPI.cpp Model/AppAPI.h
    ObjectForeign.h
    OutputsControllerForeign.h
    PersistentKeyValueStoreForeign.h
    PluginForeign.h
    PluginManagerForeign.h
    QmlErrorCategoryEnums.h
    SceneEditorForeign.h
    SceneForeign.h
    SceneObjectForeign.h
    SceneObjectSourceForeign.h
    SceneViewContainerForeign.h
    ScenesModelBaseForeign.h
    SessionForeign.h
    ValueTypeFactory.cpp ValueTypeFactory.h
)
target_include_directories(Orvo_Quick PUBLIC
  ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/app ${CMAKE_SOURCE_DIR}/app/Model)
target_link_libraries(Orvo_Quick PUBLIC app_shell app_session app_model app_core oqk kit_base
  Qt6::Core Qt6::Qml Qt6::Quick)

# Registration, the QML engine and the application object, over the real
# modules as the framework links them.
orvo_add_gtest(app_qml_tests
  SOURCES
    AppTest.cpp
    Backend/AudioContextModelTest.cpp
    Backend/SettingsTest.cpp
    Model/Audio/AudioTestSupport.cpp
    Model/ModelTestSupport.cpp
    ErrorForeignValueTypeTest.cpp
    Model/AppAPITest.cpp
    QmlEngineTest.cpp
    QmlRegistrationTest.cpp
    QmlModuleTablesTest.cpp
    CaptureDeviceMetricsTest.cpp
    Shell/ShellTestMain.cpp
  LIBRARIES
    Orvo_Quick Orvo_Quickplugin Orvo_Backend Orvo_Backendplugin Orvo_Render Orvo_Renderplugin
    Orvo_SceneEditor Orvo_SceneEditorplugin Orvo_UICore Orvo_UICoreplugin
    app_shell kit_base_test_support streamcore_test_support streamcore_webaudio_test_support
    Qt6::Test
  LABELS app)
orvo_add_qml_test(tst_ErrorForeignValueType.qml LABELS app)
orvo_add_qml_test(tst_QmlRegistration.qml LABELS app)
