#!/usr/bin/env bash
# The theme as the running application sees it: a start-up script reads the
# Theme singleton in the application's own QML engine, after the start-up has
# registered its fonts, and logs one line of values.
#   theme_probe_test.sh ORVO_STUDIO   (under tests/tools/with-display)
set -u
. "$(dirname "$0")/../../tests/session/harness.sh"

harness_init "$1"

harness_run 'const probe = Qt.createQmlObject(`
import QtQuick
import Orvo.Theme
Item {
    TextMetrics { id: regular; font: Theme.interRegular; text: "Orvo Studio Theme" }
    TextMetrics { id: bold; font: Theme.interBold; text: "Orvo Studio Theme" }
    function line() {
        return [Theme.radius, Theme.colors.semi_transparent_black, Theme.interFamily,
                Theme.baseline1RegularFont.weight, Theme.h3BoldFont.weight, Theme.iconFont.family,
                Theme.icons.dropdown.charCodeAt(0).toString(16)].join("|")
    }
    function boldIsWider() { return bold.advanceWidth > regular.advanceWidth }
}`, session, "themeProbe");
session.callLater(function() {
    console.log("theme probe: " + probe.line());
    console.log("theme probe bold wider: " + probe.boldIsWider());
    session.shutdown();
}, 10);'
expect_status 0
expect_log "theme probe: 6|#80000000|Inter|600|700|FluentSystemIcons-Regular|f2a2"
expect_log "theme probe bold wider: true"
harness_finish
