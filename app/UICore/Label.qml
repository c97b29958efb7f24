import QtQuick
import QtQuick.Templates as T
import Orvo.Theme

// A styled label that wraps at words; plain text unless a caller opts in.
T.Label {
    font.family: Theme.interFamily
    font.pixelSize: 12
    wrapMode: Text.WordWrap
    color: Theme.themeColors.foreground
    textFormat: Text.PlainText
}
