import QtQuick

// One picture stretched, cropped, tiled and mirrored.
Rectangle {
    color: "#edf2f7"

    Image { x: 10; y: 10; width: 140; height: 70; source: testImage; fillMode: Image.Stretch }
    Image { x: 170; y: 10; width: 60; height: 70; source: testImage; fillMode: Image.PreserveAspectCrop; clip: true }
    Image { x: 250; y: 10; width: 60; height: 70; source: testImage; fillMode: Image.PreserveAspectFit }
    Image { x: 10; y: 100; width: 190; height: 130; source: testImage; fillMode: Image.Tile }
    Image { x: 220; y: 100; width: 80; height: 60; source: testImage; mirror: true }
    Image { x: 220; y: 170; width: 80; height: 60; source: testImage; mirrorVertically: true }
}
