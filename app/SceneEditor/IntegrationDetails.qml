pragma Singleton
import QtQml

// Facts about the streaming platforms the outputs can belong to.
// For now only which platforms keep the stream key in a list of their own;
// no names, icons or links yet.
QtObject {
    function usesStreamKeyList(platform) {
        return platform === "X" || platform === "YOUTUBE"
    }
}
