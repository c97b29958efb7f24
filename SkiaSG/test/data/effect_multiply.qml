import QtQuick
import OrvoSkiaTest

// A layer whose content is multiplied onto what lies below it.
Rectangle {
    color: "white"

    Rectangle {
        width: 320; height: 240
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#f6e05e" }
            GradientStop { position: 1.0; color: "#4299e1" }
        }
    }
    Rectangle { x: 0; y: 120; width: 320; height: 60; color: "#e53e3e" }
    BlendEffectItem {
        x: 40; y: 40; width: 240; height: 160
        blendMode: "multiply"
        Rectangle { width: 120; height: 160; color: "#9f7aea" }
        Rectangle { x: 120; width: 120; height: 160; color: "#80c0c0c0" }
        Image { x: 60; y: 50; width: 120; height: 90; source: testImage }
    }
}
