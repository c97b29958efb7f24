import QtQuick
import QtTest
import Orvo.Theme

// The theme's values as views read them, and every resource it names.
TestCase {
    id: root

    name: "Theme"

    Component {
        id: imageComponent
        Image {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_paletteEntriesKeepAlphaAndOrder() {
        const black = Theme.colors.semi_transparent_black
        compare(black.a, 128 / 255)
        compare([black.r, black.g, black.b], [0, 0, 0])
        compare(String(black), "#80000000")
        verify(Theme.colors.gray_20.hslLightness < Theme.colors.gray_50.hslLightness)
        verify(Theme.colors.gray_10.hslLightness < Theme.colors.gray_20.hslLightness)
        compare(String(Theme.colors.gray_800), "#272729")
    }

    function test_groupsFollowThePalette_data() {
        return [
            { tag: "unfocused border", value: Theme.themeColors.focusAreaColors.borderUnfocused, expected: "#1c1c1d" },
            { tag: "text selection", value: Theme.themeColors.textSelection, expected: "#800083cb" },
            { tag: "primary disabled", value: Theme.themeColors.button.primaryDisabledBackground, expected: "#0083cb" },
            { tag: "secondary disabled outline", value: Theme.themeColors.button.secondaryDisabledOutlineBG, expected: "#545459" },
            { tag: "warning disabled outline", value: Theme.themeColors.button.warningDisabledOutlineBG, expected: "#00000000" },
            { tag: "colour field focus border", value: Theme.themeColors.colorTextField.focusBorder, expected: "#ffffff" },
            { tag: "text field focus border", value: Theme.themeColors.textField.focusBorder, expected: "#ffffff" },
            { tag: "scroll bar", value: Theme.themeColors.scrollbar.background, expected: "#336a737d" },
            { tag: "hover overlay", value: Theme.themeColors.hoverArea.hoverOverlay, expected: "#26ffffff" },
            { tag: "window", value: Theme.themeColors.orvoWindow.background, expected: "#272729" },
        ]
    }

    function test_groupsFollowThePalette(data) {
        compare(String(data.value), data.expected)
    }

    function test_gradientsHoldTwoStops() {
        const stops = ["#247ADF", "#8E51ED"]
        compare(Array.from(Theme.themeColors.switchControl.activeGradient), stops)
        compare(Theme.themeColors.slider.backgroundGradient, stops)
        compare(Theme.themeColors.rangeSlider.backgroundGradient, stops)
    }

    function test_fontStylesCarryTheirWeights() {
        compare(Theme.baseline1RegularFont.weight, 600)
        compare(Theme.baseline1MediumFont.weight, Font.Normal)
        compare(Theme.h3BoldFont.weight, 700)
        compare(Theme.h3BoldFont.pixelSize, 14)
        compare(Theme.consoleFont.family, "Menlo")
        compare(Theme.consoleFont.pixelSize, 11)
    }

    function test_iconFontAndGlyphs() {
        tryCompare(Theme.controlIcons, "status", FontLoader.Ready)
        compare(Theme.iconFont.family, "FluentSystemIcons-Regular")
        compare(Theme.iconFont.pixelSize, 12)
        compare(Theme.icons.dropdown, "\uF2A2")
        compare(Theme.icons.collapseSection, Theme.icons.dropdown)
        compare(Theme.icons.passwordCharacter, "\u2022")
    }

    function test_windowMinimumSize() {
        compare(Theme.ui.orvoWindow.minimumWindowWidth, 690)
        compare(Theme.ui.orvoWindow.minimumWindowHeight, 856)
    }

    function test_interFamilyIsTheOneWritableValue() {
        Theme.interFamily = "DejaVu Sans"
        compare(Theme.interRegular.family, "DejaVu Sans")
        compare(Theme.h1BoldFont.family, "DejaVu Sans")
        compare(Theme.consoleFont.family, "Menlo")
        Theme.interFamily = "Inter"
        compare(Theme.interRegular.family, "Inter")
        let failed = false
        try {
            Theme.radius = 3
        } catch (e) {
            failed = true
        }
        verify(failed)
        compare(Theme.radius, 6)
    }

    function test_iconsAreLookedUpByName() {
        compare(Theme.imageIcons.opacity, "qrc:///Orvo/Theme/icons/icon-opacity-circle.svg")
        compare(Theme.imageIcons["emptyIcon"], "qrc:///Orvo/Theme/icons/icon-empty.svg")
        compare(Theme.imageIcons["noSuchIcon"], undefined)
    }

    function test_presetsInDisplayOrder() {
        const presets = Theme.effectsPresetsArray
        compare(presets.length, 18)
        compare(presets[0].presetName, "3D")
        compare(presets[2].presetName, "B&W")
        compare(presets[2].presetPath, "qrc:///Orvo/Theme/effectsPresets/BW/BW.orvx")
        compare(presets[9].presetName, "Pixel Cam")
        compare(presets[17].presetName, "TV Screen")
        verify(Theme.multiCanvasTemplatesAssets.gamingPresetImage.endsWith("chat-template.webp"))
    }

    // Every address the theme names, icons and artwork, gives a picture.
    function test_everyImagePathLoads() {
        const groups = [Theme.imageIcons, Theme.images, Theme.welcomeScene, Theme.multistreamFeaturePopup,
                        Theme.obsImportDialog, Theme.clipButton, Theme.multiCanvasOnboardPopup,
                        Theme.multiCanvasTemplatesAssets, Theme.onboarding, Theme.whatsNewAssets,
                        Theme.multiTrackOnboardPopup]
        const paths = []
        for (const group of groups) {
            for (const key in group) {
                const value = group[key]
                if (typeof value === "string" && value.startsWith("qrc:") && !value.includes("/audio/"))
                    paths.push(value)
            }
        }
        for (const preset of Theme.effectsPresetsArray)
            paths.push(preset.presetPreviewImage)
        verify(paths.length > 240, paths.length)
        for (const path of paths) {
            const image = createTemporaryObject(imageComponent, root, { source: path })
            compare(image.status, Image.Ready, path)
        }
    }

    // Reads `url` from the resources and answers the parsed JSON through
    // `results[url]` (null when it does not parse).
    function _readJson(url, results) {
        const request = new XMLHttpRequest()
        request.onreadystatechange = () => {
            if (request.readyState !== XMLHttpRequest.DONE)
                return
            try {
                results[url] = JSON.parse(request.responseText)
            } catch (e) {
                results[url] = null
            }
        }
        request.open("GET", url)
        request.send()
    }

    function test_everyEffectsListAndTemplateParses() {
        const urls = Theme.effectsPresetsArray.map(preset => preset.presetPath)
        urls.push("qrc:///Orvo/Theme/replayClipEffect/frame-replay-clip.orvx")
        urls.push(Theme.sceneTemplates.gamingSceneTemplate, Theme.sceneTemplates.chatSceneTemplate)
        const results = {}
        for (const url of urls)
            root._readJson(url, results)
        tryVerify(() => Object.keys(results).length === urls.length)
        for (const url of urls)
            verify(results[url] !== null, url)
        for (const preset of Theme.effectsPresetsArray)
            verify(results[preset.presetPath].effects.length > 0, preset.presetName)
        compare(results[Theme.effectsPresetsArray[8].presetPath].effects[0].type, "Invert")
        const chat = results[Theme.sceneTemplates.chatSceneTemplate]
        compare(chat.version, 2)
        compare(chat.scenes[0].sceneObjects.map(item => item.name), ["Webcam", "Chat Overlay", "Background"])
        verify(chat.scenes[0].sceneObjects[1].url.startsWith("https://"))
        const gaming = results[Theme.sceneTemplates.gamingSceneTemplate]
        compare(gaming.scenes[0].sceneObjects.map(item => item.name), ["Webcam", "Game"])
    }
}
