pragma Singleton
import QtQml

// The weights of binding groups. Declared for the settings and for bindings
// that set one; no lookup reads them: where bindings share a chord, the
// order of the lists decides.
QtObject {
    enum Weight {
        PropertiesPanel = 300,
        SceneEditor = 400,
        AudioMixer = 500,
        StreamAndRecording = 600
    }
}
