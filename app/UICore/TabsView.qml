import QtQuick
import QtQuick.Layouts
import Orvo.Theme
import Orvo.UICore as Ui

// The master and detail view of the large dialogs: tab titles in a column on
// the left (an optional item above them), a separator, and the current tab's
// page on the right, scrollable, with soft shadows where more content lies.
// Exactly one page exists at a time: switching tabs destroys the shown page
// and makes the new one. Disabled tabs are not listed and do not count in
// indexes.
Ui.Frame {
    id: root

    // One tab: its title, its page and how the page is sized.
    component TabItem: QtObject {
        required property string name
        required property Component contentComponent
        property bool enabled: true
        property string tag: ""
        property bool fitHorizontally: true
        property bool fitVertically: false
    }

    property list<QtObject> model
    property Component topItemComponent: null
    property bool asynchronousContent: false
    property font titleFont: Theme.interRegular
    property double detailContentLeftMargin: 0
    property double detailContentRightMargin: 0
    property double detailContentTopMargin: 0
    property double detailContentBottomMargin: 0
    property alias currentTabIndex: tabList.currentIndex
    property alias currentContentItem: pageLoader.item
    readonly property string currentTabTag: tabList.currentItem && tabList.currentItem.tab
        ? tabList.currentItem.tab.tag : ""
    property alias tabsModel: tabList.model
    property alias tabItemComponent: tabList.delegate
    readonly property alias topItemLoader: topLoader
    readonly property alias loader: pageLoader
    readonly property alias contentFlickable: flickable
    readonly property alias listView: tabList

    signal contentLoaderLoaded()

    // The index of the first enabled tab whose tag is `tag`, counting enabled
    // tabs only; -1 when none has it.
    function indexOfTag(tag) {
        let index = 0
        for (let i = 0; i < root.model.length; ++i) {
            const tab = root.model[i]
            if (!tab.enabled)
                continue
            if (tab.tag === tag)
                return index
            ++index
        }
        return -1
    }

    function setByTag(tag) {
        const index = root.indexOfTag(tag)
        root.currentTabIndex = index >= 0 ? index : 0
    }

    function _enabledTabs() {
        const tabs = []
        for (let i = 0; i < root.model.length; ++i) {
            // Read so that enabling or disabling a tab rebuilds the list.
            if (root.model[i].enabled)
                tabs.push(root.model[i])
        }
        return tabs
    }

    objectName: "tabsView"
    topPadding: 1
    rightPadding: 1
    bottomPadding: 1
    leftPadding: 0

    Accessible.role: Accessible.Grouping
    Accessible.name: "Group"

    contentItem: RowLayout {
        spacing: 0

        ColumnLayout {
            // Its list fills the column's width; the column itself does not
            // grow into the detail area.
            Layout.fillWidth: false
            Layout.preferredWidth: 168
            Layout.topMargin: 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.fillHeight: true
            spacing: 16

            Loader {
                id: topLoader

                active: root.topItemComponent !== null
                visible: topLoader.active
                sourceComponent: root.topItemComponent
                Layout.fillWidth: true
                Layout.preferredHeight: topLoader.active && topLoader.item ? topLoader.item.implicitHeight : 0
            }

            ListView {
                id: tabList

                objectName: "listView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                interactive: false
                keyNavigationEnabled: false
                model: root._enabledTabs()
                // Two tabs may share a page component: the page is made anew
                // on every switch all the same.
                onCurrentIndexChanged: {
                    pageLoader.active = false
                    pageLoader.active = true
                }
                Accessible.role: Accessible.List
                Accessible.name: "Group"

                delegate: Rectangle {
                    id: cell

                    required property var modelData
                    required property int index
                    readonly property QtObject tab: cell.modelData
                    readonly property string name: cell.modelData.name
                    readonly property Component contentComponent: cell.modelData.contentComponent
                    readonly property bool fitHorizontally: cell.modelData.fitHorizontally
                    readonly property bool fitVertically: cell.modelData.fitVertically
                    readonly property bool isCurrent: ListView.isCurrentItem

                    objectName: "cell"
                    width: ListView.view.width
                    implicitHeight: 28
                    color: cellMouse.containsMouse || cell.isCurrent ? Theme.colors.gray_800 : Theme.themeColors.transparent
                    border.width: 1
                    border.color: cell.isCurrent ? Theme.colors.gray_50 : "transparent"
                    radius: Theme.radius

                    Accessible.role: Accessible.ListItem
                    Accessible.name: cell.name
                    Accessible.onPressAction: tabList.currentIndex = cell.index

                    Ui.Text {
                        objectName: "titleView"
                        anchors.left: parent.left
                        anchors.leftMargin: 9
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignLeft
                        text: cell.name
                        font: root.titleFont
                        color: cell.isCurrent ? Theme.colors.gray_100 : Theme.colors.white
                        Accessible.ignored: true
                    }

                    MouseArea {
                        id: cellMouse

                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: tabList.currentIndex = cell.index
                        Accessible.ignored: true
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }
        }

        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.themeColors.splitView.border
        }

        Ui.CornerRectangle {
            id: detail

            objectName: "detailContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: 2
            color: Theme.colors.gray_900
            topRightRadius: 10
            bottomRightRadius: 10
            Accessible.role: Accessible.Grouping
            Accessible.name: "ListContent"

            Ui.DesktopFlickable {
                id: flickable

                // The list has no rows until it is first shown; the page is
                // taken from the model so it can be made before that.
                readonly property var _currentTab: tabList.currentIndex >= 0
                    ? (tabList.model[tabList.currentIndex] ?? null) : null
                readonly property var _currentRow: tabList.currentItem

                anchors.fill: parent
                clip: true
                contentWidth: pageLoader.status === Loader.Ready && pageLoader.item
                    ? (pageLoader.item.fitHorizontally === true ? pageLoader.item.width : pageLoader.item.implicitWidth)
                      + root.detailContentLeftMargin + root.detailContentRightMargin
                    : 0
                contentHeight: pageLoader.status === Loader.Ready && pageLoader.item
                    ? (pageLoader.item.fitVertically === true ? pageLoader.item.height : pageLoader.item.implicitHeight)
                      + root.detailContentTopMargin + root.detailContentBottomMargin
                    : 0

                Ui.ScrollBar.vertical: Ui.ScrollBar {
                    policy: Ui.ScrollBar.AsNeeded
                }
                Ui.ScrollBar.horizontal: Ui.ScrollBar {}

                Loader {
                    id: pageLoader

                    objectName: "pageLoader"
                    x: root.detailContentLeftMargin
                    y: root.detailContentTopMargin
                    asynchronous: root.asynchronousContent
                    sourceComponent: flickable._currentTab ? flickable._currentTab.contentComponent : null
                    onLoaded: root.contentLoaderLoaded()

                    Binding on width {
                        when: !!flickable._currentRow && flickable._currentRow.fitHorizontally
                        value: detail.width - root.detailContentLeftMargin - root.detailContentRightMargin
                    }
                    Binding on height {
                        when: !!flickable._currentRow && flickable._currentRow.fitVertically
                        value: detail.height - root.detailContentTopMargin - root.detailContentBottomMargin
                    }

                    // Takes the clicks no control of the page takes, and with
                    // them the focus from the page's text fields.
                    MouseArea {
                        id: focusCatcher

                        anchors.fill: parent
                        z: -1
                        onClicked: focusCatcher.forceActiveFocus()
                    }
                }
            }

            Ui.CornerRectangle {
                anchors.top: parent.top
                width: parent.width
                height: 28
                topRightRadius: 10
                gradient: Gradient {
                    GradientStop { position: 0; color: "#CC131313" }
                    GradientStop { position: 1; color: "#00131313" }
                }
                opacity: flickable.contentHeight > flickable.height && flickable.contentY > 0 ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }

            Ui.CornerRectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 28
                bottomRightRadius: 10
                gradient: Gradient {
                    GradientStop { position: 0; color: "#00131313" }
                    GradientStop { position: 1; color: "#CC131313" }
                }
                opacity: flickable.contentY + flickable.height < flickable.contentHeight ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }
        }
    }
}
