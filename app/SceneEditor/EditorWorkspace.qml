import QtQuick

// The editor: canvases, scene and layer lists, mixer and outputs, and the
// cards it shows over them.
// For now an empty workspace with the window's interface: the two overlay
// flags and the four cards, whose request it remembers in `shownCard` while
// no card exists. It has no panes, docked web views or key handling yet.
Item {
    id: root

    // While an overlay covers the workspace its docked web views go down.
    property bool loginOverlayActive: false
    property bool onboardingOverlayActive: false
    // The card last asked for: "whatsNew", "vorrelOnboarding",
    // "achievements", "achievementPrompt", or "" for none.
    property string shownCard: ""

    function openWhatsNewCard() { root.shownCard = "whatsNew" }
    function openVorrelOnboardingCard(forced) { root.shownCard = "vorrelOnboarding" }
    function openAchievementsDialog() { root.shownCard = "achievements" }
    function openAchievementPrompt() { root.shownCard = "achievementPrompt" }
}
