import QtQuick
import Orvo.Theme

// Styled text of the interface. Plain text unless a caller opts into a rich
// format: names and titles from outside must never be read as markup.
Text {
    font.family: Theme.interFamily
    font.pixelSize: 12
    color: Theme.themeColors.foreground
    textFormat: Text.PlainText
}
