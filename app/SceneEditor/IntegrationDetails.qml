pragma Singleton
import QtQml

// Facts about the streaming platforms the outputs can belong to.
// Least form: which platforms keep the stream key in a list of their own;
// names, icons and links come with the outputs pane.
QtObject {
    function usesStreamKeyList(platform) {
        return platform === "X" || platform === "YOUTUBE"
    }
}
