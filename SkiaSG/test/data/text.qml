import QtQuick

// Text at several sizes, colours and weights, and with outline styles.
Rectangle {
    color: "#fffaf0"

    Text { x: 10; y: 8; text: "Orvo Studio"; font.family: "DejaVu Sans"; font.pixelSize: 14; color: "#1a202c" }
    Text { x: 10; y: 32; text: "Live video 1080p"; font.family: "DejaVu Sans"; font.pixelSize: 28; color: "#c53030" }
    Text { x: 10; y: 74; text: "Bold caption"; font.family: "DejaVu Sans"; font.bold: true; font.pixelSize: 22; color: "#2f855a" }
    Text { x: 10; y: 110; text: "72 px"; font.family: "DejaVu Sans"; font.pixelSize: 72; color: "#2b6cb0" }
    Text { x: 170; y: 74; text: "Outline"; font.family: "DejaVu Sans"; font.pixelSize: 22; color: "white"; style: Text.Outline; styleColor: "black" }
    Text { x: 240; y: 102; text: "Raised"; font.family: "DejaVu Sans"; font.pixelSize: 18; color: "#2b6cb0"; style: Text.Raised; styleColor: "#f6ad55" }
    Text { x: 200; y: 130; text: "translucent"; font.family: "DejaVu Sans"; font.pixelSize: 18; color: "#80000000"; rotation: -10 }
}
