import QtQuick

// Fills, borders, radii and gradients in both directions.
Rectangle {
    color: "#f4f1ea"

    Rectangle { x: 10; y: 10; width: 90; height: 60; color: "#2b6cb0" }
    Rectangle { x: 110; y: 10; width: 90; height: 60; color: "#e53e3e"; border.color: "#1a202c"; border.width: 5 }
    Rectangle { x: 210; y: 10; width: 100; height: 60; color: "#38a169"; radius: 16 }
    Rectangle { x: 10; y: 85; width: 90; height: 70; radius: 20; color: "#ecc94b"; border.color: "#744210"; border.width: 3 }
    Rectangle {
        x: 110; y: 85; width: 90; height: 70
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#805ad5" }
            GradientStop { position: 0.6; color: "#ed64a6" }
            GradientStop { position: 1.0; color: "#f6e05e" }
        }
    }
    Rectangle {
        x: 210; y: 85; width: 100; height: 70
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#2c7a7b" }
            GradientStop { position: 1.0; color: "#fbd38d" }
        }
    }
    Rectangle { x: 10; y: 170; width: 140; height: 60; color: "#80000000" }
    Rectangle { x: 60; y: 180; width: 140; height: 50; color: "#6000ff00"; border.color: "#c00000ff"; border.width: 8 }
    // A border wider than half the rectangle covers it entirely.
    Rectangle { x: 230; y: 175; width: 12; height: 12; color: "white"; border.color: "#c05621"; border.width: 7 }
}
