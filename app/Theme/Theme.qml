pragma Singleton
pragma ComponentBehavior: Bound
import QtQuick

// Every design value of the interface: shared sizes and opacities, the base
// palette, one colour group per control, the text font styles, the glyphs of
// the icon font and the addresses of the icons, images, scene templates and
// effect presets in this module's resources. Views read it; nothing writes it
// but `interFamily`.
//
// A colour of a group that names a palette entry is bound to it, so it
// follows the palette. Groups are inline components, instantiated once each.
// The start-up registers the text font (fonts/Inter-Variable.ttf) before the
// first view reads `interFamily`; this object only loads the icon font.
QtObject {
    id: root

    objectName: "themeObject"

    readonly property int sliderHandleSize: 12
    readonly property int sliderHorHandleWidth: 2
    readonly property int sliderVerHandleHeight: 2
    readonly property real disabledOpacity: 0.5
    readonly property int sliderVerHandleGrowHeight: 4
    readonly property int sliderHorHandleGrowWidth: 4
    readonly property int radius: 6
    readonly property int dividerWidth: 1
    readonly property double disabledStateAlpha: 0.4
    readonly property int viewportViewBorderWidth: 6

    readonly property Suffixes suffixes: Suffixes {}
    readonly property UiProps ui: UiProps {}
    readonly property GlobalColors colors: GlobalColors {}
    readonly property ThemeColors themeColors: ThemeColors {}
    readonly property ImageIcons imageIcons: ImageIcons {}
    readonly property UnicodeIcons icons: UnicodeIcons {}
    readonly property Images images: Images {}
    readonly property WelcomeScene welcomeScene: WelcomeScene {}
    readonly property MultistreamFeaturePopup multistreamFeaturePopup: MultistreamFeaturePopup {}
    readonly property OBSImportDialog obsImportDialog: OBSImportDialog {}
    readonly property ClipButton clipButton: ClipButton {}
    readonly property MultiCanvasOnboardPopup multiCanvasOnboardPopup: MultiCanvasOnboardPopup {}
    readonly property MultiCanvasTemplatesAssets multiCanvasTemplatesAssets: MultiCanvasTemplatesAssets {}
    readonly property Onboarding onboarding: Onboarding {}
    readonly property WhatsNewAssets whatsNewAssets: WhatsNewAssets {}
    readonly property SceneTemplates sceneTemplates: SceneTemplates {}
    readonly property MultiTrackOnboardPopup multiTrackOnboardPopup: MultiTrackOnboardPopup {}

    readonly property EffectPreset effect3D: EffectPreset {
        presetName: "3D"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/3D/3D.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/3D/3D.webp"
    }
    readonly property EffectPreset effect90s: EffectPreset {
        presetName: "90s"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/90s/90s.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/90s/90s.webp"
    }
    readonly property EffectPreset effectBW: EffectPreset {
        presetName: "B&W"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/BW/BW.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/BW/BW.webp"
    }
    readonly property EffectPreset effectColored: EffectPreset {
        presetName: "Colored"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Colored/Colored.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Colored/Colored.webp"
    }
    readonly property EffectPreset effectDuoTone: EffectPreset {
        presetName: "Duotone"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Duotone/Duotone.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Duotone/Duotone.webp"
    }
    readonly property EffectPreset effectFisheye: EffectPreset {
        presetName: "Fisheye"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Fisheye/Fisheye.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Fisheye/Fisheye.webp"
    }
    readonly property EffectPreset effectGhost: EffectPreset {
        presetName: "Ghost"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Ghost/Ghost.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Ghost/Ghost.webp"
    }
    readonly property EffectPreset effectHologram: EffectPreset {
        presetName: "Hologram"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Hologram/Hologram.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Hologram/Hologram.webp"
    }
    readonly property EffectPreset effectLuminance: EffectPreset {
        presetName: "Luminance"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Luminance/Luminance.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Luminance/Luminance.webp"
    }
    readonly property EffectPreset effectPixelCam: EffectPreset {
        presetName: "Pixel Cam"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/PixelCam/PixelCam.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/PixelCam/PixelCam.webp"
    }
    readonly property EffectPreset effectRedMoon: EffectPreset {
        presetName: "Red Moon"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/RedMoon/RedMoon.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/RedMoon/RedMoon.webp"
    }
    readonly property EffectPreset effectScanlines: EffectPreset {
        presetName: "Scanlines"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Scanlines/Scanlines.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Scanlines/Scanlines.webp"
    }
    readonly property EffectPreset effectSepia: EffectPreset {
        presetName: "Sepia"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Sepia/Sepia.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Sepia/Sepia.webp"
    }
    readonly property EffectPreset effectSmooth: EffectPreset {
        presetName: "Smooth"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Smooth/Smooth.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Smooth/Smooth.webp"
    }
    readonly property EffectPreset effectThermal: EffectPreset {
        presetName: "Thermal"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Thermal/Thermal.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Thermal/Thermal.webp"
    }
    readonly property EffectPreset effectThreshold: EffectPreset {
        presetName: "Threshold"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Threshold/Threshold.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Threshold/Threshold.webp"
    }
    readonly property EffectPreset effectTritone: EffectPreset {
        presetName: "Tritone"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/Tritone/Tritone.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/Tritone/Tritone.webp"
    }
    readonly property EffectPreset effectTVScreen: EffectPreset {
        presetName: "TV Screen"
        presetPath: "qrc:///Orvo/Theme/effectsPresets/TVScreen/TVScreen.orvx"
        presetPreviewImage: "qrc:///Orvo/Theme/effectsPresets/TVScreen/TVScreen.webp"
    }
    readonly property var effectsPresetsArray: [
        root.effect3D,
        root.effect90s,
        root.effectBW,
        root.effectColored,
        root.effectDuoTone,
        root.effectFisheye,
        root.effectGhost,
        root.effectHologram,
        root.effectLuminance,
        root.effectPixelCam,
        root.effectRedMoon,
        root.effectScanlines,
        root.effectSepia,
        root.effectSmooth,
        root.effectThermal,
        root.effectThreshold,
        root.effectTritone,
        root.effectTVScreen
    ]

    // The glyphs below are drawn in this font; `iconFont.family` stays empty
    // until the loader has registered it.
    readonly property font iconFont: Qt.font({ family: root.controlIcons.name, pixelSize: 12 })
    readonly property FontLoader controlIcons: FontLoader {
        source: "fonts/FluentSystemIcons-Regular.ttf"
    }

    property string interFamily: "Inter"

    readonly property font interRegular: Qt.font({ family: root.interFamily, bold: false, pixelSize: 12 })
    readonly property font interSemiBold: Qt.font({ family: root.interFamily, weight: Font.DemiBold, pixelSize: 12 })
    readonly property font interBold: Qt.font({ family: root.interFamily, bold: true, pixelSize: 12 })
    readonly property font small1BoldFont: Qt.font({ family: root.interFamily, bold: true, pixelSize: 8 })
    readonly property font small1RegularFont: Qt.font({ family: root.interFamily, bold: false, pixelSize: 8 })
    readonly property font small2RegularFont: Qt.font({ family: root.interFamily, bold: false, pixelSize: 10 })
    readonly property font baseline1RegularFont: Qt.font({ family: root.interFamily, weight: Font.DemiBold, pixelSize: 12 })
    readonly property font baseline1ItalicFont: Qt.font({ family: root.interFamily, bold: false, italic: true, pixelSize: 12 })
    readonly property font baseline1MediumFont: Qt.font({ family: root.interFamily, pixelSize: 12 })
    readonly property font baseline1BoldFont: Qt.font({ family: root.interFamily, bold: true, pixelSize: 12 })
    readonly property font baseline2RegularFont: Qt.font({ family: root.interFamily, bold: false, pixelSize: 12 })
    readonly property font baseline2BoldFont: Qt.font({ family: root.interFamily, bold: true, pixelSize: 12 })
    readonly property font h3RegularFont: Qt.font({ family: root.interFamily, bold: false, pixelSize: 14 })
    // Weight 57 lies below Thin; no view uses this style.
    readonly property font h3MediumFont: Qt.font({ family: root.interFamily, bold: false, weight: 57, pixelSize: 14 })
    readonly property font h3BoldFont: Qt.font({ family: root.interFamily, bold: true, pixelSize: 14 })
    readonly property font h2RegularFont: Qt.font({ family: root.interFamily, bold: false, pixelSize: 16 })
    readonly property font h2BoldFont: Qt.font({ family: root.interFamily, bold: true, pixelSize: 16 })
    readonly property font h1BoldFont: Qt.font({ family: root.interFamily, bold: true, pixelSize: 20 })
    // "Menlo" resolves to DejaVu Sans Mono here (a substitution the start-up
    // installs).
    readonly property font consoleFont: Qt.font({ family: "Menlo", pixelSize: 11 })
    readonly property font consoleDisabledFont: Qt.font({ family: "Menlo", pixelSize: 11 })
    readonly property font consoleGroupingFont: Qt.font({ family: "Menlo", pixelSize: 11 })

    component Suffixes: QtObject {
        readonly property string pixels: "px"
        readonly property string degree: "\u00B0"
    }

    component AudioTrackControlUiProps: QtObject {
        readonly property real width: 140
    }
    component PropertyEditorUiProps: QtObject {
        readonly property real panelWidth: 280
        readonly property real panelRowHeight: 28
        readonly property real panelLeftMargin: 16
        readonly property real panelRightMargin: 16
        readonly property real panelTopMargin: 16
        readonly property real panelBottomMargin: 16
    }
    component SceneListViewHelperProps: QtObject {
        readonly property real panelLeftMargin: 8
        readonly property real panelRightMargin: 16
        readonly property real depthLeftPadding: 16
    }
    component ComboBoxUiProps: QtObject {
        readonly property real maximumPopupContentWidth: 400
    }
    component OrvoWindowUiProps: QtObject {
        readonly property int minimumWindowWidth: 690
        readonly property int minimumWindowHeight: 856
    }
    component UiProps: QtObject {
        readonly property AudioTrackControlUiProps audioTrackControl: AudioTrackControlUiProps {}
        readonly property PropertyEditorUiProps propertyEditor: PropertyEditorUiProps {}
        readonly property SceneListViewHelperProps sceneListViewHelper: SceneListViewHelperProps {}
        readonly property ComboBoxUiProps comboBox: ComboBoxUiProps {}
        readonly property OrvoWindowUiProps orvoWindow: OrvoWindowUiProps {}
    }

    // Code points of the Fluent System Icons Regular font as the npm package
    // ships it. Five glyphs sit elsewhere in this build of the font than in
    // older ones (checkmark U+F96C, subtract U+FC71, search U+FE35, caret up
    // U+F94E, laughing emoji U+FF83): this table is the one place that maps
    // them.
    component UnicodeIcons: QtObject {
        readonly property string checkboxChecked: "\uE305"
        readonly property string checkboxCheckedPartial: "\uEBCF"
        readonly property string dropdown: "\uF2A2"
        readonly property string search: "\uEA7C"
        readonly property string expandSection: "\uF2AF"
        readonly property string collapseSection: "\uF2A2"
        readonly property string add: "\uF108"
        readonly property string remove: "\uEBCF"
        readonly property string dismiss: "\uF368"
        readonly property string chevronLeft: "\uF2A9"
        readonly property string chevronRight: "\uF2AF"
        readonly property string caretUp: "\uE2A8"
        readonly property string caretDown: "\uF260"
        readonly property string passwordCharacter: "\u2022"
        readonly property string exampleIcon1: "\uF3DF"
        readonly property string exampleIcon2: "\uE5D1"
        readonly property string exampleIcon3: "\uF3EB"
    }

    component GlobalColors: QtObject {
        readonly property color black: "#000000"
        readonly property color semi_transparent_black: "#80000000"
        readonly property color white: "#FFFFFF"
        readonly property color eerie_black: "#1E1E1E"
        readonly property color gray_base: "#131313"
        readonly property color gray_900: "#1C1C1D"
        readonly property color gray_800: "#272729"
        readonly property color gray_700: "#373739"
        readonly property color gray_600: "#545459"
        readonly property color gray_500: "#606066"
        readonly property color gray_400: "#787880"
        readonly property color gray_300: "#909099"
        readonly property color gray_200: "#BDBDC6"
        readonly property color gray_100: "#E2E2E2"
        readonly property color gray_50: "#F8F8F8"
        readonly property color gray_20: "#363636"
        readonly property color gray_10: "#151515"
        readonly property color green_300: "#6DDE92"
        readonly property color green_400: "#2FD164"
        readonly property color green_stats: "#07FA9F"
        readonly property color orvo_mustard: "#CFAE00"
        readonly property color orvo_dijon_mustard: "#55490B"
        readonly property color orange_400: "#F97316"
        readonly property color orange_300: "#FB923C"
        readonly property color red_400: "#E83A3A"
        readonly property color red_300: "#F04A4A"
        readonly property color red_200: "#ED6A5F"
        readonly property color orvo_red: "#EA002A"
        readonly property color orvo_light_blue: "#2486FF"
        readonly property color orvo_rhodamine_red: "#E51A9B"
        readonly property color orvo_violet: "#49149F"
        readonly property color orvo_bubble: "#0366D6"
        readonly property color orvo_indigo: "#8E51ED"
        readonly property color orvo_process_blue: "#0083CB"
        readonly property color orvo_blue: "#017AFF"
        readonly property color orvo_teal: "#52FFC0"
    }

    component ThemeColors: QtObject {
        readonly property color foreground: root.colors.gray_200
        readonly property color focusBorder: "#005cc5"
        readonly property color opaque_light_16: "#26FFFFFF"
        readonly property color opaque_dark_16: "#29000000"
        readonly property color transparent: "transparent"
        readonly property color backgroundPrimary: "#2f363d"
        readonly property color backgroundSecondary: "#808080"
        readonly property color backgroundHovered: "#E3E3E3"
        readonly property color secondarySelection: "#808080"
        readonly property color borderPanel: "#1b1f23"
        readonly property color textSelection: "#800083CB"
        readonly property color labelHeader: root.colors.gray_100
        readonly property ButtonColors button: ButtonColors {}
        readonly property TextColors text: TextColors {}
        readonly property FocusAreaColors focusAreaColors: FocusAreaColors {}
        readonly property SceneUnderlayColors sceneUnderlay: SceneUnderlayColors {}
        readonly property FrameColors frame: FrameColors {}
        readonly property ButtonsGroupColors buttonsGroup: ButtonsGroupColors {}
        readonly property ButtonLinkColors buttonLink: ButtonLinkColors {}
        readonly property ButtonIconColors buttonIcon: ButtonIconColors {}
        readonly property CheckBoxColors checkbox: CheckBoxColors {}
        readonly property ColorTextFieldColors colorTextField: ColorTextFieldColors {}
        readonly property ComboBoxColors comboBox: ComboBoxColors {}
        readonly property FaderColors fader: FaderColors {}
        readonly property ManipulationControlColors manipulationControl: ManipulationControlColors {}
        readonly property MixerColors mixer: MixerColors {}
        readonly property SwitchControlColors switchControl: SwitchControlColors {}
        readonly property ColorPickerColors colorPicker: ColorPickerColors {}
        readonly property DropdownColors dropdown: DropdownColors {}
        readonly property IconLabelColors iconLabel: IconLabelColors {}
        readonly property ImageBrowserColors imageBrowser: ImageBrowserColors {}
        readonly property HeaderColors header: HeaderColors {}
        readonly property ListItemColors listItem: ListItemColors {}
        readonly property HoverAreaColors hoverArea: HoverAreaColors {}
        readonly property TabBarColors tabBar: TabBarColors {}
        readonly property TabButtonColors tabButton: TabButtonColors {}
        readonly property TextFieldColors textField: TextFieldColors {}
        readonly property TextFieldSliderColors textFieldSlider: TextFieldSliderColors {}
        readonly property TextAreaColors textArea: TextAreaColors {}
        readonly property TextEditColors textEdit: TextEditColors {}
        readonly property ToolTipColors toolTip: ToolTipColors {}
        readonly property ListColors list: ListColors {}
        readonly property SliderColors slider: SliderColors {}
        readonly property SplitViewColors splitView: SplitViewColors {}
        readonly property SpinBoxHSwipeColors spinBoxHSwipe: SpinBoxHSwipeColors {}
        readonly property ScrollbarColors scrollbar: ScrollbarColors {}
        readonly property PopupColors popup: PopupColors {}
        readonly property PopupWindowColors popupWindow: PopupWindowColors {}
        readonly property ProgressColors progress: ProgressColors {}
        readonly property RadioButtonColors radioButton: RadioButtonColors {}
        readonly property RangeSliderColors rangeSlider: RangeSliderColors {}
        readonly property RowSeparatorColors rowSeparator: RowSeparatorColors {}
        readonly property MenuBarColors menuBar: MenuBarColors {}
        readonly property MenuBarItemColors menuBarItem: MenuBarItemColors {}
        readonly property MenuColors menu: MenuColors {}
        readonly property OrvoWindowColors orvoWindow: OrvoWindowColors {}
    }

    component ButtonColors: QtObject {
        id: buttonGroup
        readonly property color primaryBackground: root.colors.orvo_process_blue
        readonly property color primaryText: root.colors.gray_50
        readonly property color primaryIcon: root.colors.gray_50
        readonly property color primaryHoveredBG: "#2B98D3"
        readonly property color primaryOutlineBG: root.colors.gray_900
        readonly property color primaryOutlineHoveredBorder: "#2B98D3"
        readonly property color primaryOutlineBorder: root.colors.orvo_process_blue
        readonly property color primaryDisabledBackground: root.colors.orvo_process_blue
        readonly property color primaryDisabledText: root.colors.gray_50
        readonly property color primaryDisabledIcon: root.colors.gray_50
        readonly property color primaryDisabledOutlineBG: "transparent"
        readonly property color primaryDisabledOutlineBorder: root.colors.orvo_process_blue
        readonly property color secondaryBackground: root.colors.gray_700
        readonly property color secondaryHoveredBG: root.colors.gray_600
        readonly property color secondaryPressedBG: root.colors.gray_500
        readonly property color secondaryText: root.colors.gray_50
        readonly property color secondaryIcon: root.colors.gray_50
        readonly property color secondaryOutlineBG: "transparent"
        readonly property color secondaryOutlineHoveredBorder: "#656569"
        readonly property color secondaryOutlineBorder: root.colors.gray_600
        readonly property color secondaryDisabledBackground: root.colors.gray_600
        readonly property color secondaryDisabledText: root.colors.gray_50
        readonly property color secondaryDisabledIcon: root.colors.gray_50
        readonly property color secondaryDisabledOutlineBG: root.colors.gray_600
        readonly property color secondaryDisabledOutlineBorder: root.colors.gray_600
        readonly property color warningBackground: root.colors.red_300
        readonly property color warningText: root.colors.gray_50
        readonly property color warningIcon: root.colors.gray_50
        readonly property color warningHoveredBG: root.colors.red_400
        readonly property color warningOutlineBG: "transparent"
        readonly property color warningOutlineHoveredBorder: root.colors.red_400
        readonly property color warningOutlineBorder: root.colors.red_300
        readonly property color warningDisabledBackground: root.colors.red_300
        readonly property color warningDisabledText: root.colors.gray_50
        readonly property color warningDisabledIcon: root.colors.gray_50
        readonly property color warningDisabledOutlineBG: "transparent"
        readonly property color warningDisabledOutlineBorder: root.colors.red_300
    }
    component TextColors: QtObject {
        id: textGroup
        readonly property color textGrey_50: root.colors.gray_50
        readonly property color textDisabled: root.colors.gray_600
        readonly property color textLink: root.colors.orvo_bubble
        readonly property color textInactive: root.colors.gray_200
    }
    component FocusAreaColors: QtObject {
        id: focusAreaColorsGroup
        readonly property color background: root.colors.gray_900
        readonly property color borderFocused: root.colors.gray_600
        readonly property color borderUnfocused: focusAreaColorsGroup.background
    }
    component SceneUnderlayColors: QtObject {
        id: sceneUnderlayGroup
        readonly property color background: "#111111"
    }
    component FrameColors: QtObject {
        id: frameGroup
        readonly property color background: root.colors.gray_900
        readonly property color border: "transparent"
    }
    component ButtonsGroupColors: QtObject {
        id: buttonsGroupGroup
        readonly property color border: "#f3f3f3"
        readonly property color background: root.colors.gray_800
        readonly property color backgroundBorder: root.colors.gray_700
        readonly property color normalButtonBG: root.colors.gray_800
        readonly property color selectedButtonBG: root.colors.gray_600
    }
    component ButtonLinkColors: QtObject {
        id: buttonLinkGroup
        readonly property color textPrimary: root.colors.orvo_process_blue
        readonly property color textSecondary: root.colors.gray_600
        readonly property color textSecondaryHovered: root.colors.gray_400
        readonly property color textWarning: root.colors.red_300
    }
    component ButtonIconColors: QtObject {
        id: buttonIconGroup
        readonly property color backgroundPrimary: root.colors.orvo_process_blue
        readonly property color backgroundSecondary: root.colors.gray_600
        readonly property color backgroundWarning: root.colors.red_300
        readonly property color primaryHovered: "#2B98D3"
        readonly property color secondaryHovered: root.colors.gray_400
        readonly property color warningHovered: root.colors.red_400
        readonly property color backgroundIconOnlyHovered: root.colors.gray_800
    }
    component CheckBoxColors: QtObject {
        id: checkboxGroup
        readonly property color background: "#444d56"
        readonly property color border: "#1b1f23"
        readonly property color icon: root.colors.white
        readonly property color iconPressed: "#2B2B2B"
        readonly property color secondaryHoverBackground: "#586069"
        readonly property color inactiveBackground: root.colors.gray_800
        readonly property color inactiveBorder: root.colors.gray_700
        readonly property color inactiveText: root.colors.gray_200
        readonly property color activeBackground: root.colors.orvo_indigo
        readonly property color activeBorder: "#B180FA"
        readonly property color activeText: root.colors.gray_50
        readonly property color activeIcon: root.colors.gray_50
        readonly property color disabledBackground: root.colors.gray_800
        readonly property color disabledBorder: root.colors.gray_600
        readonly property color disabledText: root.colors.gray_600
        readonly property color errorBackground: root.colors.gray_900
        readonly property color errorBorder: root.colors.red_300
        readonly property color errorText: root.colors.gray_200
        readonly property color errorIcon: root.colors.gray_200
        readonly property color activeDisabledBackground: root.colors.orvo_indigo
        readonly property color activeDisabledBorder: "#B180FA"
        readonly property color activeDisabledText: root.colors.gray_600
        readonly property color activeDisabledIcon: root.colors.gray_200
    }
    component ColorTextFieldColors: QtObject {
        id: colorTextFieldGroup
        readonly property color background: root.colors.gray_800
        readonly property color border: root.colors.gray_700
        readonly property color disabledBG: root.colors.gray_800
        readonly property color disabledTextFieldBG: root.colors.gray_600
        readonly property color focusBG: root.colors.black
        readonly property color focusBorder: "white"
    }
    component ComboBoxColors: QtObject {
        id: comboBoxGroup
        readonly property color closedBackground: root.colors.gray_800
        readonly property color closedBorder: root.colors.gray_700
        readonly property color closedHoveredBorder: root.colors.gray_50
        readonly property color openedBackground: root.colors.black
        readonly property color openedBorder: "white"
        readonly property color openedPopupBG: root.colors.black
        readonly property color openedPopupBorder: root.colors.gray_700
        readonly property color text: root.colors.gray_100
        readonly property color highlight: root.colors.gray_900
        readonly property color textDisabled: root.colors.gray_600
        readonly property color selectedIcon: root.colors.gray_100
    }
    component FaderColors: QtObject {
        id: faderGroup
        readonly property color trackBackground: root.colors.gray_700
    }
    component ManipulationControlColors: QtObject {
        id: manipulationControlGroup
        readonly property color defaultColor: root.colors.white
        readonly property color defaultAccent: root.colors.orvo_process_blue
        readonly property color croppedAccent: root.colors.gray_600
        readonly property color disabledCroppedHandleColor: root.colors.gray_700
    }
    component MixerColors: QtObject {
        id: mixerGroup
        readonly property color titleBackground: root.colors.gray_800
        readonly property color titleText: root.colors.gray_100
        readonly property color background: root.colors.gray_base
    }
    component SwitchControlColors: QtObject {
        id: switchControlGroup
        readonly property color inactiveBackground: root.colors.gray_800
        readonly property color inactiveBorder: root.colors.gray_700
        readonly property color inactiveText: root.colors.gray_200
        readonly property color inactiveElement: root.colors.gray_100
        readonly property color activeBackground: root.colors.orvo_indigo
        readonly property color activeBorder: "#B180FA"
        readonly property color activeText: root.colors.gray_50
        readonly property color activeIcon: root.colors.gray_50
        readonly property color activeElement: root.colors.white
        readonly property color disabledBackground: root.colors.gray_800
        readonly property color disabledBorder: root.colors.gray_600
        readonly property color disabledText: root.colors.gray_600
        readonly property color disabledElement: root.colors.gray_600
        readonly property color errorBackground: root.colors.gray_900
        readonly property color errorBorder: root.colors.red_300
        readonly property color errorText: root.colors.gray_200
        readonly property color errorIcon: root.colors.gray_200
        readonly property color activeDisabledBackground: root.colors.orvo_indigo
        readonly property color activeDisabledBorder: "#B180FA"
        readonly property color activeDisabledText: root.colors.gray_600
        readonly property color activeDisabledIcon: root.colors.gray_200
        readonly property var activeGradient: ["#247ADF", "#8E51ED"]
    }
    component ColorPickerColors: QtObject {
        id: colorPickerGroup
        readonly property color interactiveElement: "#474747"
        readonly property color border: root.colors.gray_600
        readonly property color primarySelection: root.colors.orvo_bubble
        readonly property color secondarySelection: "#f3f3f3"
    }
    component DropdownColors: QtObject {
        id: dropdownGroup
        readonly property color highlight: "#2B2B2B"
        readonly property color background: "#474747"
    }
    component IconLabelColors: QtObject {
        id: iconLabelGroup
        readonly property color iconColor: root.colors.white
        readonly property color activeColor: root.colors.white
        readonly property color selectedColor: "#2B2B2B"
        readonly property color hoveredColor: "#808080"
        readonly property color pressedColor: "#2B2B2B"
        readonly property color disabled: "#B3B3B3"
    }
    component ImageBrowserColors: QtObject {
        id: imageBrowserGroup
        readonly property color background: root.colors.gray_base
    }
    component HeaderColors: QtObject {
        id: headerGroup
        readonly property color background: "#474747"
    }
    component ListItemColors: QtObject {
        id: listItemGroup
        readonly property color hoverBackground: "#e1e4e8"
        readonly property color focusBorder: "#005cc5"
    }
    component HoverAreaColors: QtObject {
        id: hoverAreaGroup
        readonly property color disabledOverlay: "#66000000"
        readonly property color darkOverlay: "#29000000"
        readonly property color hoverOverlay: "#26FFFFFF"
    }
    component TabBarColors: QtObject {
        id: tabBarGroup
        readonly property color background: root.colors.gray_900
    }
    component TabButtonColors: QtObject {
        id: tabButtonGroup
        readonly property color background: root.colors.gray_900
        readonly property color textChecked: root.colors.gray_50
        readonly property color textUnchecked: root.colors.gray_300
        readonly property color indicator: root.colors.gray_50
        readonly property color bottomLine: root.colors.gray_600
    }
    component TextFieldColors: QtObject {
        id: textFieldGroup
        readonly property color background: root.colors.gray_800
        readonly property color focusBackground: root.colors.black
        readonly property color border: root.colors.gray_700
        readonly property color focusBorder: root.colors.white
        readonly property color textColor: root.colors.white
        readonly property color placeholderTextColor: root.colors.gray_500
        readonly property color selectionColor: "#F6F2FB"
    }
    component TextFieldSliderColors: QtObject {
        id: textFieldSliderGroup
        readonly property color background: root.colors.gray_800
    }
    component TextAreaColors: QtObject {
        id: textAreaGroup
        readonly property color inactiveBackground: root.colors.gray_base
        readonly property color inactiveBorder: root.colors.gray_700
        readonly property color activeBackground: root.colors.black
        readonly property color activeBorder: root.colors.white
        readonly property color selectedText: root.colors.orvo_indigo
        readonly property color placeholderForeground: root.colors.gray_500
        readonly property color textActive: "white"
        readonly property color disabledBackground: root.colors.gray_base
        readonly property color disabledBorder: root.colors.gray_700
    }
    component TextEditColors: QtObject {
        id: textEditGroup
        readonly property color selection: "#808080"
    }
    component ToolTipColors: QtObject {
        id: toolTipGroup
        readonly property color border: "#2B2B2B"
        readonly property color background: root.colors.black
        readonly property color shadow: "#4C000000"
        readonly property color text: root.colors.gray_100
    }
    component ListColors: QtObject {
        id: listGroup
        readonly property color hoverForeground: root.colors.gray_100
        readonly property color hoverBackground: root.colors.gray_800
        readonly property color inactiveSelectionForeground: "#e1e4e8"
        readonly property color activeSelectionForeground: "#e1e4e8"
        readonly property color inactiveSelectionBackground: "#282e34"
        readonly property color activeSelectionBackground: "#39414a"
        readonly property color inactiveFocusBackground: "#1d2d3e"
        readonly property color focusOutline: "#044289"
    }
    component SliderColors: QtObject {
        id: sliderGroup
        readonly property color activeGroove: root.colors.orvo_indigo
        readonly property color inactiveGroove: root.colors.gray_700
        readonly property color disabledGroove: root.colors.gray_700
        readonly property color disabledActiveGroove: root.colors.orvo_indigo
        readonly property color handleBackground: root.colors.gray_50
        readonly property color handleInactiveBackground: "#B3B3B3"
        readonly property color handlePressedBackground: "#CCCCCC"
        readonly property color handleDisabledBackground: "#808080"
        readonly property var backgroundGradient: ["#247ADF", "#8E51ED"]
    }
    component SplitViewColors: QtObject {
        id: splitViewGroup
        readonly property color border: root.colors.gray_700
        readonly property color primarySelection: root.colors.orvo_process_blue
    }
    component SpinBoxHSwipeColors: QtObject {
        id: spinBoxHSwipeGroup
        readonly property color background: root.colors.gray_800
        readonly property color border: root.colors.gray_700
        readonly property color hoverBorder: root.colors.gray_600
        readonly property color pressedBorder: root.colors.orvo_light_blue
        readonly property color focusBorder: root.colors.gray_700
        readonly property color focusBG: root.colors.black
        readonly property color disabledText: root.colors.gray_600
        readonly property color scrubValue: root.colors.orvo_light_blue
        readonly property color scrubChevron: root.colors.orvo_light_blue
        readonly property color chevronRest: root.colors.gray_500
    }
    component ScrollbarColors: QtObject {
        id: scrollbarGroup
        readonly property color backgroundActive: "#886a737d"
        readonly property color background: "#336a737d"
    }
    component PopupColors: QtObject {
        id: popupGroup
        readonly property color dim: "#1F000000"
        readonly property color background: "#2B2B2B"
        readonly property color border: "#1F1F1F"
        readonly property color shadow: "#66000000"
    }
    component PopupWindowColors: QtObject {
        id: popupWindowGroup
        readonly property color backgroundInactive: "#1F1F1F"
    }
    component ProgressColors: QtObject {
        id: progressGroup
        readonly property color incompleteCircle: "#808080"
        readonly property color completeCircle: "#E3E3E3"
    }
    component RadioButtonColors: QtObject {
        id: radioButtonGroup
        readonly property color inactiveText: root.colors.gray_50
        readonly property color inactiveBorder: root.colors.gray_200
        readonly property color inactiveBackground: root.colors.gray_800
        readonly property color activeText: root.colors.gray_50
        readonly property color activeBorder: "#B180FA"
        readonly property color activeBackground: root.colors.orvo_indigo
        readonly property color activeElement: root.colors.white
        readonly property color disabledText: root.colors.gray_600
        readonly property color disabledBorder: root.colors.gray_600
        readonly property color disabledBackground: root.colors.gray_800
        readonly property color activeDisabledText: root.colors.gray_600
        readonly property color activeDisabledBorder: root.colors.gray_600
        readonly property color activeDisabledBackground: root.colors.gray_800
        readonly property color activeDisabledElement: root.colors.white
        readonly property color errorText: root.colors.gray_200
        readonly property color errorBorder: root.colors.red_300
        readonly property color errorBackground: root.colors.gray_900
        readonly property color errorElement: root.colors.white
    }
    component RangeSliderColors: QtObject {
        id: rangeSliderGroup
        readonly property color interactiveElement: "#474747"
        readonly property color border: "#2B2B2B"
        readonly property color primarySelection: root.colors.orvo_bubble
        readonly property color handlePressedBackground: "#808080"
        readonly property color handleBackground: "#CCCCCC"
        readonly property color handleBorder: "#363636"
        readonly property var backgroundGradient: ["#247ADF", "#8E51ED"]
    }
    component RowSeparatorColors: QtObject {
        id: rowSeparatorGroup
        readonly property color border: "#2B2B2B"
    }
    component MenuBarColors: QtObject {
        id: menuBarGroup
        readonly property color background: "black"
    }
    component MenuBarItemColors: QtObject {
        id: menuBarItemGroup
        readonly property color background: "black"
        readonly property color backgroundHovered: root.colors.gray_800
    }
    component MenuColors: QtObject {
        id: menuGroup
        readonly property color primaryDivider: "#0A0A0A"
        readonly property color background: "#1F1F1F"
    }
    component OrvoWindowColors: QtObject {
        id: orvoWindowGroup
        readonly property color background: root.colors.gray_800
    }

    component ImageIcons: QtObject {
        readonly property string alignHorizontalCenterIcon: "qrc:///Orvo/Theme/icons/icon-align-horizontal-center.svg"
        readonly property string alignToTheBottomIcon: "qrc:///Orvo/Theme/icons/icon-align-to-bottom.svg"
        readonly property string alignToTheLeftIcon: "qrc:///Orvo/Theme/icons/icon-align-to-the-left.svg"
        readonly property string alignToTheRightIcon: "qrc:///Orvo/Theme/icons/icon-align-to-the-right.svg"
        readonly property string alignToTheTopIcon: "qrc:///Orvo/Theme/icons/icon-align-to-the-top.svg"
        readonly property string alignVerticalCenterIcon: "qrc:///Orvo/Theme/icons/icon-align-vertical-center.svg"
        readonly property string appsIcon: "qrc:///Orvo/Theme/icons/icon-apps.svg"
        readonly property string arrowLeft: "qrc:///Orvo/Theme/icons/icon-arrow-left.svg"
        readonly property string arrowRight: "qrc:///Orvo/Theme/icons/icon-arrow-right.svg"
        readonly property string autoSyncIcon: "qrc:///Orvo/Theme/icons/icon-auto-sync.svg"
        readonly property string blendModeIcon: "qrc:///Orvo/Theme/icons/icon-blend-mode.svg"
        readonly property string bluetoothIcon: "qrc:///Orvo/Theme/icons/icon-bluetooth.svg"
        readonly property string borderRadiusIcon: "qrc:///Orvo/Theme/icons/icon-border-radius.svg"
        readonly property string broadcastIcon: "qrc:///Orvo/Theme/icons/icon-broadcast.svg"
        readonly property string browserIcon: "qrc:///Orvo/Theme/icons/icon-browser-plugin.svg"
        readonly property string browserInteractive: "qrc:///Orvo/Theme/icons/icon-browser-interactive.svg"
        readonly property string bubbleDialogueIcon: "qrc:///Orvo/Theme/icons/icon-bubble-dialogue.svg"
        readonly property string cameraOffIcon: "qrc:///Orvo/Theme/icons/icon-camera-off.svg"
        readonly property string cameraIcon: "qrc:///Orvo/Theme/icons/icon-camera.svg"
        readonly property string cameraRecordingIcon: "qrc:///Orvo/Theme/icons/icon-camera-recording.svg"
        readonly property string canvasBothIcon: "qrc:///Orvo/Theme/icons/icon-canvas-both.svg"
        readonly property string multiCanvasIcon: "qrc:///Orvo/Theme/icons/multi-canvas.svg"
        readonly property string canvasMainIcon: "qrc:///Orvo/Theme/icons/icon-canvas-main.svg"
        readonly property string canvasVerticalIcon: "qrc:///Orvo/Theme/icons/icon-canvas-vertical.svg"
        readonly property string chatboxIcon: "qrc:///Orvo/Theme/icons/icon-chatbox.svg"
        readonly property string checkmarkIcon: "qrc:///Orvo/Theme/icons/icon-checkmark.svg"
        readonly property string chevronDownIcon: "qrc:///Orvo/Theme/icons/icon-chevron-down.svg"
        readonly property string chevronLeftIcon: "qrc:///Orvo/Theme/icons/icon-chevron-left.svg"
        readonly property string chevronRightIcon: "qrc:///Orvo/Theme/icons/icon-chevron-right.svg"
        readonly property string chevronUpIcon: "qrc:///Orvo/Theme/icons/icon-chevron-up.svg"
        readonly property string circleCheckmarkIcon: "qrc:///Orvo/Theme/icons/icon-circle-checkmark.svg"
        readonly property string circleInformationIcon: "qrc:///Orvo/Theme/icons/icon-circle-information.svg"
        readonly property string clockIcon: "qrc:///Orvo/Theme/icons/icon-clock.svg"
        readonly property string closeIcon: "qrc:///Orvo/Theme/icons/icon-close.svg"
        readonly property string copyIcon: "qrc:///Orvo/Theme/icons/icon-copy.svg"
        readonly property string cornerRotationBottomLeftIcon: "qrc:///Orvo/Theme/icons/icon-corner-rotation-bottom-left.svg"
        readonly property string cornerRotationBottomRightIcon: "qrc:///Orvo/Theme/icons/icon-corner-rotation-bottom-right.svg"
        readonly property string cornerRotationTopLeftIcon: "qrc:///Orvo/Theme/icons/icon-corner-rotation-top-left.svg"
        readonly property string cornerRotationTopRightIcon: "qrc:///Orvo/Theme/icons/icon-corner-rotation-top-right.svg"
        readonly property string connectionStableIcon: "qrc:///Orvo/Theme/icons/icon-connection-stable.svg"
        readonly property string connectionUnstableIcon: "qrc:///Orvo/Theme/icons/icon-connection-unstable.svg"
        readonly property string cropIcon: "qrc:///Orvo/Theme/icons/icon-crop.svg"
        readonly property string cursorIcon: "qrc:///Orvo/Theme/icons/icon-cursor.svg"
        readonly property string customOutputIcon: "qrc:///Orvo/Theme/icons/icon-custom-output.svg"
        readonly property string customOutputGrayIcon: "qrc:///Orvo/Theme/icons/icon-custom-gray-output.svg"
        readonly property string defaultUserIcon: "qrc:///Orvo/Theme/icons/icon-default-user.svg"
        readonly property string diagnosticIcon: "qrc:///Orvo/Theme/icons/icon-diagnostic.svg"
        readonly property string displayIcon: "qrc:///Orvo/Theme/icons/icon-display.svg"
        readonly property string horizontalIcon: "qrc:///Orvo/Theme/icons/icon-dots-horizontal.svg"
        readonly property string dotsVerticalIcon: "qrc:///Orvo/Theme/icons/icon-dots-vertical.svg"
        readonly property string dotsIcon: "qrc:///Orvo/Theme/icons/icon-dots.svg"
        readonly property string downloadIcon: "qrc:///Orvo/Theme/icons/icon-download.svg"
        readonly property string dragIcon: "qrc:///Orvo/Theme/icons/icon-drag.svg"
        readonly property string editIcon: "qrc:///Orvo/Theme/icons/icon-edit.svg"
        readonly property string easeIcon: "qrc:///Orvo/Theme/icons/icon-ease.svg"
        readonly property string emojiHappyIcon: "qrc:///Orvo/Theme/icons/icon-emoji-happy.svg"
        readonly property string emojiNeutralIcon: "qrc:///Orvo/Theme/icons/icon-emoji-neutral.svg"
        readonly property string emojiSadIcon: "qrc:///Orvo/Theme/icons/icon-emoji-sad.svg"
        readonly property string emptyIcon: "qrc:///Orvo/Theme/icons/icon-empty.svg"
        readonly property string exportIcon: "qrc:///Orvo/Theme/icons/icon-export.svg"
        readonly property string externalLinkIcon: "qrc:///Orvo/Theme/icons/icon-external-link.svg"
        readonly property string eyeDropperIcon: "qrc:///Orvo/Theme/icons/icon-eye-dropper.svg"
        readonly property string eyeOffIcon: "qrc:///Orvo/Theme/icons/icon-eye-off.svg"
        readonly property string eyeOnIcon: "qrc:///Orvo/Theme/icons/icon-eye-on.svg"
        readonly property string flipHorizontalIcon: "qrc:///Orvo/Theme/icons/icon-flip-horizontal.svg"
        readonly property string flipVerticalIcon: "qrc:///Orvo/Theme/icons/icon-flip-vertical.svg"
        readonly property string folderIcon: "qrc:///Orvo/Theme/icons/icon-folder.svg"
        readonly property string fontSizeIcon: "qrc:///Orvo/Theme/icons/icon-font-size.svg"
        readonly property string fourthwallIcon: "qrc:///Orvo/Theme/icons/icon-fourthwall.svg"
        readonly property string xIcon: "qrc:///Orvo/Theme/icons/icon-x.svg"
        readonly property string fullscreenIcon: "qrc:///Orvo/Theme/icons/icon-fullscreen.svg"
        readonly property string gameCaptureIcon: "qrc:///Orvo/Theme/icons/icon-game-capture.svg"
        readonly property string gearIcon: "qrc:///Orvo/Theme/icons/icon-gear.svg"
        readonly property string headphoneIcon: "qrc:///Orvo/Theme/icons/icon-headphone.svg"
        readonly property string headsetIcon: "qrc:///Orvo/Theme/icons/icon-headset.svg"
        readonly property string heartIcon: "qrc:///Orvo/Theme/icons/icon-heart.svg"
        readonly property string heightIcon: "qrc:///Orvo/Theme/icons/icon-height.svg"
        readonly property string hypeTrainIcon: "qrc:///Orvo/Theme/icons/icon-hype-train.svg"
        readonly property string imageIcon: "qrc:///Orvo/Theme/icons/icon-image.svg"
        readonly property string importIcon: "qrc:///Orvo/Theme/icons/icon-import.svg"
        readonly property string independentCornersIcon: "qrc:///Orvo/Theme/icons/icon-independent-corners.svg"
        readonly property string isolatedCornerIcon: "qrc:///Orvo/Theme/icons/icon-isolated-corner.svg"
        readonly property string letterSpacingIcon: "qrc:///Orvo/Theme/icons/icon-letter-spacing.svg"
        readonly property string lineHeightIcon: "qrc:///Orvo/Theme/icons/icon-line-height.svg"
        readonly property string linkBrokenIcon: "qrc:///Orvo/Theme/icons/icon-link-broken.svg"
        readonly property string linkOffIcon: "qrc:///Orvo/Theme/icons/icon-link-off.svg"
        readonly property string linkOnIcon: "qrc:///Orvo/Theme/icons/icon-link-on.svg"
        readonly property string linkOnIconGreen: "qrc:///Orvo/Theme/icons/icon-link-on-green.svg"
        readonly property string livestreamIcon: "qrc:///Orvo/Theme/icons/icon-livestream.svg"
        readonly property string lockedIcon: "qrc:///Orvo/Theme/icons/icon-locked.svg"
        readonly property string logoutIcon: "qrc:///Orvo/Theme/icons/icon-log-out.svg"
        readonly property string loginIcon: "qrc:///Orvo/Theme/icons/icon-log-in.svg"
        readonly property string mediaIcon: "qrc:///Orvo/Theme/icons/icon-media.svg"
        readonly property string markdownIcon: "qrc:///Orvo/Theme/icons/icon-markdown.svg"
        readonly property string orvo2orvoIcon: "qrc:///Orvo/Theme/icons/orvo-to-orvo.svg"
        readonly property string orvo2orvoOutputColorIcon: "qrc:///Orvo/Theme/icons/orvo-to-orvo-output-color.svg"
        readonly property string orvo2orvoOutputGrayIcon: "qrc:///Orvo/Theme/icons/orvo-to-orvo-output-grey.svg"
        readonly property string orvoLogoMonogram: "qrc:///Orvo/Theme/icons/icon-orvo-logo-monogram.svg"
        readonly property string orvoLogoWhite: "qrc:///Orvo/Theme/icons/orvo-white.svg"
        readonly property string menuIcon: "qrc:///Orvo/Theme/icons/icon-menu.svg"
        readonly property string microphoneMuteIcon: "qrc:///Orvo/Theme/icons/icon-microphone-mute.svg"
        readonly property string microphoneIcon: "qrc:///Orvo/Theme/icons/icon-microphone.svg"
        readonly property string mirrorIcon: "qrc:///Orvo/Theme/icons/icon-mirror.svg"
        readonly property string minusIcon: "qrc:///Orvo/Theme/icons/icon-minus.svg"
        readonly property string musicIcon: "qrc:///Orvo/Theme/icons/icon-music.svg"
        readonly property string muteIcon: "qrc:///Orvo/Theme/icons/icon-mute.svg"
        readonly property string opacity: "qrc:///Orvo/Theme/icons/icon-opacity-circle.svg"
        readonly property string partialCheckIcon: "qrc:///Orvo/Theme/icons/icon-partial-check.svg"
        readonly property string pauseIcon: "qrc:///Orvo/Theme/icons/icon-pause.svg"
        readonly property string pendingLoadIcon: "qrc:///Orvo/Theme/icons/icon-pending-load.svg"
        readonly property string perspectiveIcon: "qrc:///Orvo/Theme/icons/icon-perspective.svg"
        readonly property string platformCustom: "qrc:///Orvo/Theme/icons/icon-platform-custom.svg"
        readonly property string platformTwitch: "qrc:///Orvo/Theme/icons/icon-platform-twitch.svg"
        readonly property string platformYoutube: "qrc:///Orvo/Theme/icons/icon-platform-youtube.svg"
        readonly property string platformFourthwall: "qrc:///Orvo/Theme/icons/icon-platform-fourthwall-light.svg"
        readonly property string platformTiktok: "qrc:///Orvo/Theme/icons/icon-platform-tiktok.svg"
        readonly property string platformKick: "qrc:///Orvo/Theme/icons/icon-platform-kick.svg"
        readonly property string platformX: "qrc:///Orvo/Theme/icons/icon-platform-x.svg"
        readonly property string playIcon: "qrc:///Orvo/Theme/icons/icon-play.svg"
        readonly property string plusIcon: "qrc:///Orvo/Theme/icons/icon-plus.svg"
        readonly property string powerOffIcon: "qrc:///Orvo/Theme/icons/icon-power-off.svg"
        readonly property string propertiesIcon: "qrc:///Orvo/Theme/icons/icon-properties.svg"
        readonly property string proxySceneIcon: "qrc:///Orvo/Theme/icons/icon-proxy-scene.svg"
        readonly property string rabbitIcon: "qrc:///Orvo/Theme/icons/icon-rabbit.svg"
        readonly property string recordIcon: "qrc:///Orvo/Theme/icons/icon-record.svg"
        readonly property string recordIconRed: "qrc:///Orvo/Theme/icons/icon-record-red.svg"
        readonly property string rectangleIcon: "qrc:///Orvo/Theme/icons/icon-rectangle.svg"
        readonly property string referenceIcon: "qrc:///Orvo/Theme/icons/icon-reference.svg"
        readonly property string replayLayerIcon: "qrc:///Orvo/Theme/icons/icon-replay-layer.svg"
        readonly property string resizeCornerTopLeftBottomRightIcon: "qrc:///Orvo/Theme/icons/icon-resize-corner-top-left-bottom-right.svg"
        readonly property string resizeCornerTopRightBottomLeftIcon: "qrc:///Orvo/Theme/icons/icon-resize-corner-top-right-bottom-left.svg"
        readonly property string resizeLeftRightIcon: "qrc:///Orvo/Theme/icons/icon-resize-left-right.svg"
        readonly property string resizeTopBottomIcon: "qrc:///Orvo/Theme/icons/icon-resize-top-bottom.svg"
        readonly property string restartIcon: "qrc:///Orvo/Theme/icons/icon-restart.svg"
        readonly property string refreshIcon: "qrc:///Orvo/Theme/icons/icon-refresh.svg"
        readonly property string resetIcon: "qrc:///Orvo/Theme/icons/icon-reset.svg"
        readonly property string rotateIcon: "qrc:///Orvo/Theme/icons/icon-rotate.svg"
        readonly property string revealIcon: "qrc:///Orvo/Theme/icons/icon-reveal.svg"
        readonly property string sceneDuplicatorIcon: "qrc:///Orvo/Theme/icons/icon-scene-duplicator.svg"
        readonly property string searchIcon: "qrc:///Orvo/Theme/icons/icon-search.svg"
        readonly property string settingsIcon: "qrc:///Orvo/Theme/icons/icon-settings.svg"
        readonly property string skipBackIcon: "qrc:///Orvo/Theme/icons/icon-skip-back.svg"
        readonly property string sliderHorizontalIcon: "qrc:///Orvo/Theme/icons/icon-slider-horizontal.svg"
        readonly property string strokeIcon: "qrc:///Orvo/Theme/icons/icon-stroke.svg"
        readonly property string blackStarIcon: "qrc:///Orvo/Theme/icons/icon-black-star.svg"
        readonly property string sparkleIcon: "qrc:///Orvo/Theme/icons/icon-sparkle.svg"
        readonly property string orvoVorrelGradientIcon: "qrc:///Orvo/Theme/icons/icon-orvo-vorrel-gradient.svg"
        readonly property string basketballIcon: "qrc:///Orvo/Theme/icons/icon-basketball.svg"
        readonly property string trophyIcon: "qrc:///Orvo/Theme/icons/icon-trophy.svg"
        readonly property string loginAvatar: "qrc:///Orvo/Theme/icons/icon-login-avatar.svg"
        readonly property string lowIcon: "qrc:///Orvo/Theme/icons/icon-speaker-low.svg"
        readonly property string speakerMuteIcon: "qrc:///Orvo/Theme/icons/icon-speaker-mute.svg"
        readonly property string speakerOffIcon: "qrc:///Orvo/Theme/icons/icon-speaker-off.svg"
        readonly property string speakerOnIcon: "qrc:///Orvo/Theme/icons/icon-speaker-on.svg"
        readonly property string spinnerIcon: "qrc:///Orvo/Theme/icons/icon-spinner.svg"
        readonly property string starIcon: "qrc:///Orvo/Theme/icons/icon-star.svg"
        readonly property string starIconDefault: "qrc:///Orvo/Theme/icons/icon-star-default.svg"
        readonly property string starIconHovered: "qrc:///Orvo/Theme/icons/icon-star-hovered.svg"
        readonly property string starIconChecked: "qrc:///Orvo/Theme/icons/icon-star-checked.svg"
        readonly property string stickerIcon: "qrc:///Orvo/Theme/icons/icon-sticker.svg"
        readonly property string stopwatchIcon: "qrc:///Orvo/Theme/icons/icon-stopwatch.svg"
        readonly property string streamManagerIcon: "qrc:///Orvo/Theme/icons/icon-stream-manager.svg"
        readonly property string alignCenterIcon: "qrc:///Orvo/Theme/icons/icon-text-align-center.svg"
        readonly property string alignLeftIcon: "qrc:///Orvo/Theme/icons/icon-text-align-left.svg"
        readonly property string alignRightIcon: "qrc:///Orvo/Theme/icons/icon-text-align-right.svg"
        readonly property string stopIcon: "qrc:///Orvo/Theme/icons/icon-stop.svg"
        readonly property string textJustifiedIcon: "qrc:///Orvo/Theme/icons/icon-text-justified.svg"
        readonly property string textLowercaseIcon: "qrc:///Orvo/Theme/icons/icon-text-lowercase.svg"
        readonly property string textTitleCaseIcon: "qrc:///Orvo/Theme/icons/icon-text-title-case.svg"
        readonly property string textUppercaseIcon: "qrc:///Orvo/Theme/icons/icon-text-uppercase.svg"
        readonly property string textIcon: "qrc:///Orvo/Theme/icons/icon-text.svg"
        readonly property string transitionIcon: "qrc:///Orvo/Theme/icons/icon-transition.svg"
        readonly property string trashCanIcon: "qrc:///Orvo/Theme/icons/icon-trash-can.svg"
        readonly property string triangleWarningIcon: "qrc:///Orvo/Theme/icons/icon-triangle-warning.svg"
        readonly property string triangleWarningOrangeIcon: "qrc:///Orvo/Theme/icons/icon-triangle-warning-orange.svg"
        readonly property string triangleWarningFilledIcon: "qrc:///Orvo/Theme/icons/icon-triangle-filled-warning.svg"
        readonly property string turtleIcon: "qrc:///Orvo/Theme/icons/icon-turtle.svg"
        readonly property string twitchGlitchPurpleIcon: "qrc:///Orvo/Theme/icons/icon-twitch-glitch-purple.svg"
        readonly property string twitchGlitchPurpleAndWhiteIcon: "qrc:///Orvo/Theme/icons/icon-twitch-glitch-purple-and-white.svg"
        readonly property string twitchGlitchGrayAndWhiteIcon: "qrc:///Orvo/Theme/icons/icon-twitch-glitch-gray-and-white.svg"
        readonly property string twitchInfoIcon16px: "qrc:///Orvo/Theme/icons/icon-twitch-info-16px.svg"
        readonly property string youtubeColorIcon: "qrc:///Orvo/Theme/icons/icon-youtube-color.svg"
        readonly property string youtubeGrayIcon: "qrc:///Orvo/Theme/icons/icon-youtube-gray.svg"
        readonly property string kickColorIcon: "qrc:///Orvo/Theme/icons/icon-kick-color.svg"
        readonly property string kickGrayIcon: "qrc:///Orvo/Theme/icons/icon-kick-gray.svg"
        readonly property string tiktokColorIcon: "qrc:///Orvo/Theme/icons/icon-tiktok-color.svg"
        readonly property string tiktokGrayIcon: "qrc:///Orvo/Theme/icons/icon-tiktok-gray.svg"
        readonly property string uploadIcon: "qrc:///Orvo/Theme/icons/icon-upload.svg"
        readonly property string unlockedIcon: "qrc:///Orvo/Theme/icons/icon-unlocked.svg"
        readonly property string videoIcon: "qrc:///Orvo/Theme/icons/icon-video.svg"
        readonly property string widgetsIcon: "qrc:///Orvo/Theme/icons/icon-widgets.svg"
        readonly property string widthIcon: "qrc:///Orvo/Theme/icons/icon-width.svg"
        readonly property string xPositionIcon: "qrc:///Orvo/Theme/icons/icon-x-position.svg"
        readonly property string yPositionIcon: "qrc:///Orvo/Theme/icons/icon-y-position.svg"
        readonly property string xAxisIcon: "qrc:///Orvo/Theme/icons/icon-x-axis.svg"
        readonly property string yAxisIcon: "qrc:///Orvo/Theme/icons/icon-y-axis.svg"
        readonly property string zoomInIcon: "qrc:///Orvo/Theme/icons/icon-zoom-in.svg"
        readonly property string zoomOutIcon: "qrc:///Orvo/Theme/icons/icon-zoom-out.svg"
        readonly property string circleCropHoveredIcon: "qrc:///Orvo/Theme/icons/circle-crop.svg"
        readonly property string squareCropHoveredIcon: "qrc:///Orvo/Theme/icons/square-crop.svg"
        readonly property string verticalCropHoveredIcon: "qrc:///Orvo/Theme/icons/vertical-crop.svg"
        readonly property string circleCropDefaultIcon: "qrc:///Orvo/Theme/icons/circle-crop-default.svg"
        readonly property string squareCropDefaultIcon: "qrc:///Orvo/Theme/icons/square-crop-default.svg"
        readonly property string verticalCropDefaultIcon: "qrc:///Orvo/Theme/icons/vertical-crop-default.svg"
    }

    component Images: QtObject {
        readonly property string faderImage: "qrc:///Orvo/Theme/images/fader-default.png"
        readonly property string faderPressedImage: "qrc:///Orvo/Theme/images/fader-pressing.png"
        readonly property string orvoIcon: "qrc:///Orvo/Theme/images/orvo_icon.png"
    }
    component WelcomeScene: QtObject {
        readonly property string backgroundImage: "qrc:///Orvo/Theme/images/welcomeScene/background.gif"
        readonly property string catGIF: "qrc:///Orvo/Theme/images/welcomeScene/cat.gif"
        readonly property string textBunner: "qrc:///Orvo/Theme/images/welcomeScene/textBunner.png"
        readonly property string curvedArrowGIF: "qrc:///Orvo/Theme/images/welcomeScene/curvedArrow.gif"
        readonly property string straightArrowGIF: "qrc:///Orvo/Theme/images/welcomeScene/straightArrow.gif"
        readonly property string chatOverlay: "qrc:///Orvo/Theme/images/welcomeScene/chatOverlay.png"
        readonly property string chatVideoGIF: "qrc:///Orvo/Theme/images/welcomeScene/chatVideo.gif"
        readonly property string iconDiscord: "qrc:///Orvo/Theme/images/welcomeScene/icon-discord.png"
        readonly property string iconTwitch: "qrc:///Orvo/Theme/images/welcomeScene/icon-twitch.png"
        readonly property string iconTwitter: "qrc:///Orvo/Theme/images/welcomeScene/icon-twitter.png"
        readonly property string audioSample: "qrc:///Orvo/Theme/audio/welcomeScene/melodySample.mp4"
    }
    // The slides carry no suffix: image loading finds "info-slide_N.png".
    component MultistreamFeaturePopup: QtObject {
        readonly property string slide_1: "qrc:///Orvo/Theme/images/multistream/info-slide_1"
        readonly property string slide_2: "qrc:///Orvo/Theme/images/multistream/info-slide_2"
        readonly property string slide_3: "qrc:///Orvo/Theme/images/multistream/info-slide_3"
    }
    component OBSImportDialog: QtObject {
        readonly property string sparkleAnimation: "qrc:///Orvo/Theme/images/obsImportDialog/sparkleAnimation.webp"
    }
    component ClipButton: QtObject {
        readonly property string clipProgressAnimation: "qrc:///Orvo/Theme/images/clipButton/clip-progress.webp"
    }
    component MultiCanvasOnboardPopup: QtObject {
        readonly property string multiCanvasImage: "qrc:///Orvo/Theme/images/multiCanvasOnboardPopup/multiCanvasOnboard-image.webp"
    }
    // The two file names cross: the "Gaming" choice shows gamingPresetImage.
    component MultiCanvasTemplatesAssets: QtObject {
        readonly property string gamingPresetImage: "qrc:///Orvo/Theme/images/multiCanvasPresetAssets/chat-template.webp"
        readonly property string chatPresetImage: "qrc:///Orvo/Theme/images/multiCanvasPresetAssets/gaming-template.webp"
    }
    component Onboarding: QtObject {
        readonly property string vorrelHeroImage: "qrc:///Orvo/Theme/images/onboarding/vorrel-hero.png"
    }
    // Release notes name these images by property name.
    component WhatsNewAssets: QtObject {
        readonly property string stingerImage: "qrc:///Orvo/Theme/images/whatsNew/stinger.png"
        readonly property string lutImage: "qrc:///Orvo/Theme/images/whatsNew/luts.png"
        readonly property string hotkeysImage: "qrc:///Orvo/Theme/images/whatsNew/global-hotkeys.png"
        readonly property string virtualCameraImage: "qrc:///Orvo/Theme/images/whatsNew/virtual-camera.png"
        readonly property string speechToTextImage: "qrc:///Orvo/Theme/images/whatsNew/speech-to-text.png"
    }
    component SceneTemplates: QtObject {
        readonly property string gamingSceneTemplate: "qrc:///Orvo/Theme/scenesTemplates/gaming-scene.json"
        readonly property string chatSceneTemplate: "qrc:///Orvo/Theme/scenesTemplates/chat-scene.json"
    }
    component MultiTrackOnboardPopup: QtObject {
        readonly property string introduce: "qrc:///Orvo/Theme/images/multiTrackOnboardPopup/introduce.webp"
        readonly property string assignAudioSource: "qrc:///Orvo/Theme/images/multiTrackOnboardPopup/assignAudioSource.webp"
        readonly property string enableTracks: "qrc:///Orvo/Theme/images/multiTrackOnboardPopup/enableTracks.webp"
        readonly property string trackAppears: "qrc:///Orvo/Theme/images/multiTrackOnboardPopup/trackAppears.webp"
    }
    // One built-in effect preset: its name, its effects list and its preview.
    component EffectPreset: QtObject {
        property string presetName
        property string presetPath
        property string presetPreviewImage
    }
}
