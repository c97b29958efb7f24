import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// Tabs by tag among enabled tabs, one page at a time, and the underline tab
// bar's shared spare width.
Item {
    id: scene

    width: 600
    height: 400

    Component {
        id: pageComponent
        Rectangle {
            implicitWidth: 200
            implicitHeight: 900
            color: "gray"
        }
    }

    Component {
        id: fieldPageComponent
        Item {
            property alias field: field

            implicitWidth: 300
            implicitHeight: 300

            Ui.TextField { id: field; x: 10; y: 10; width: 100 }
        }
    }

    Component {
        id: fieldViewComponent
        Ui.TabsView {
            anchors.fill: parent
            model: [ Ui.TabsView.TabItem { name: "Fields"; contentComponent: fieldPageComponent } ]
        }
    }

    Component {
        id: viewComponent
        Ui.TabsView {
            anchors.fill: parent
            model: [
                Ui.TabsView.TabItem { name: "A"; tag: "a"; contentComponent: pageComponent },
                Ui.TabsView.TabItem { name: "B"; tag: "b"; enabled: false; contentComponent: pageComponent },
                Ui.TabsView.TabItem { name: "C"; tag: "c"; contentComponent: pageComponent }
            ]
        }
    }

    Component {
        id: barComponent
        Ui.TabBar {
            width: 200
            Ui.TabButton { text: "One"; fixedWidth: -1 }
            Ui.TabButton { text: "Two" }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: root

        name: "TabsView"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_tagsCountEnabledTabsOnly_data() {
            return [
                { tag: "first", key: "a", index: 0 },
                { tag: "after a disabled tab", key: "c", index: 1 },
                { tag: "disabled", key: "b", index: -1 },
                { tag: "unknown", key: "zz", index: -1 },
            ]
        }

        function test_tagsCountEnabledTabsOnly(data) {
            const view = createTemporaryObject(viewComponent, scene)
            compare(view.indexOfTag(data.key), data.index)
            view.setByTag(data.key)
            compare(view.currentTabIndex, Math.max(0, data.index))
            compare(view.currentTabTag, data.index >= 0 ? data.key : "a")
        }

        function test_switchingTabsMakesANewPage() {
            const view = createTemporaryObject(viewComponent, scene)
            const loaded = createTemporaryObject(spyComponent, scene, { target: view, signalName: "contentLoaderLoaded" })
            tryVerify(() => view.currentContentItem !== null)
            const first = view.currentContentItem
            view.setByTag("c")
            tryVerify(() => view.currentContentItem !== null && view.currentContentItem !== first)
            verify(loaded.count >= 1)
            compare(view.listView.count, 2)
        }

        function test_noCurrentTabShowsNoPage() {
            const view = createTemporaryObject(viewComponent, scene)
            view.currentTabIndex = -1
            compare(view.currentContentItem, null)
            compare(view.contentFlickable.contentHeight, 0)
            compare(view.currentTabTag, "")
        }

        function test_tallPageShowsTheBottomShadow() {
            const view = createTemporaryObject(viewComponent, scene)
            tryVerify(() => view.currentContentItem !== null)
            verify(view.contentFlickable.contentHeight > view.contentFlickable.height)
            // The wheel scrolls the tall page.
            const flickable = view.contentFlickable
            mouseWheel(flickable, flickable.width / 2, flickable.height / 2, 0, -120)
            tryVerify(() => flickable.contentY > 0)
        }

        function test_tabBarSharesSpareWidth() {
            const bar = createTemporaryObject(barComponent, scene)
            const one = bar.itemAt(0)
            const two = bar.itemAt(1)
            const spare = 200 - one.implicitWidth - two.implicitWidth
            verify(spare > 0)
            compare(bar.buttonGrowthWidth, spare / 2)
            compare(one.width, one.implicitWidth + spare / 2)
            two.fixedWidth = 0
            compare(two.width, 0)
            compare(bar.growingChildCount, 1)
        }

        function test_disablingTheCheckedTabUnchecksIt() {
            const bar = createTemporaryObject(barComponent, scene)
            const one = bar.itemAt(0)
            verify(one.checked)
            verify(findChild(one, "tabIndicator").visible)
            one.enabled = false
            verify(!one.checked)
            compare(findChild(one, "tabTitle").opacity, Theme.disabledOpacity)
        }

        function test_clickOnAnEmptySpotTakesTheFocusFromAField() {
            const view = createTemporaryObject(fieldViewComponent, scene)
            tryVerify(() => view.currentContentItem !== null)
            const field = view.currentContentItem.field
            field.forceActiveFocus()
            verify(field.activeFocus)
            compare(view.listView.width, 168)
            mouseClick(view.currentContentItem, 200, 200)
            verify(!field.activeFocus)
        }
    }
}
