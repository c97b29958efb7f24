import QtQuick

// Opacity, rotation and clips nested inside one another.
Rectangle {
    color: "#1a202c"

    Item {
        x: 20; y: 20; width: 140; height: 100
        opacity: 0.7
        Rectangle { width: 140; height: 100; color: "#63b3ed" }
        Item {
            x: 20; y: 20; width: 100; height: 60
            opacity: 0.6
            Rectangle { width: 100; height: 60; color: "#f56565" }
            Rectangle { x: 40; y: 20; width: 80; height: 60; color: "#faf089" }
        }
    }
    Item {
        x: 180; y: 20; width: 120; height: 100
        clip: true
        Rectangle { x: -30; y: 40; width: 200; height: 30; color: "#68d391"; rotation: 25 }
        Item {
            x: 30; y: 10; width: 60; height: 60
            clip: true
            Rectangle { x: -20; y: -20; width: 100; height: 100; color: "#ed8936" }
        }
    }
    Item {
        x: 60; y: 140; width: 100; height: 80
        rotation: 20
        clip: true
        Rectangle { x: -20; y: -20; width: 160; height: 60; color: "#b794f4" }
        Rectangle { x: 20; y: 40; width: 60; height: 60; color: "#f6ad55"; opacity: 0.5; rotation: -45 }
    }
    Item {
        x: 200; y: 150; width: 80; height: 60
        scale: 1.5
        Rectangle { width: 40; height: 30; color: "#4fd1c5" }
        Rectangle { x: 40; y: 30; width: 40; height: 30; color: "#fc8181" }
    }
}
