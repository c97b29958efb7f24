#!/usr/bin/python3
"""Makes the theme's artwork that no package carries: the SVG icons, the
images and animations, the welcome scene's audio sample, the built-in effect
presets with their previews, the replay clip's frame effect and the portrait
scene templates, under app/Theme/. The output is committed; run this again
only to change the artwork, then commit what it wrote.

Needs ImageMagick (/usr/bin/convert) and ffmpeg. Deterministic: the same
script writes the same bytes (image metadata without dates).

Usage: tools/make-theme-artwork.py [output folder, default app/Theme]
"""

import hashlib
import json
import os
import subprocess
import sys
import tempfile

CONVERT = "/usr/bin/convert"
STROKE = "#E2E2E2"

ICON_FILES = [
    'circle-crop-default.svg',
    'circle-crop.svg',
    'icon-align-horizontal-center.svg',
    'icon-align-to-bottom.svg',
    'icon-align-to-the-left.svg',
    'icon-align-to-the-right.svg',
    'icon-align-to-the-top.svg',
    'icon-align-vertical-center.svg',
    'icon-apps.svg',
    'icon-arrow-left.svg',
    'icon-arrow-right.svg',
    'icon-auto-sync.svg',
    'icon-basketball.svg',
    'icon-black-star.svg',
    'icon-blend-mode.svg',
    'icon-bluetooth.svg',
    'icon-border-radius.svg',
    'icon-broadcast.svg',
    'icon-browser-interactive.svg',
    'icon-browser-plugin.svg',
    'icon-bubble-dialogue.svg',
    'icon-camera-off.svg',
    'icon-camera-recording.svg',
    'icon-camera.svg',
    'icon-canvas-both.svg',
    'icon-canvas-main.svg',
    'icon-canvas-vertical.svg',
    'icon-chatbox.svg',
    'icon-checkmark.svg',
    'icon-chevron-down.svg',
    'icon-chevron-left.svg',
    'icon-chevron-right.svg',
    'icon-chevron-up.svg',
    'icon-circle-checkmark.svg',
    'icon-circle-information.svg',
    'icon-clock.svg',
    'icon-close.svg',
    'icon-connection-stable.svg',
    'icon-connection-unstable.svg',
    'icon-copy.svg',
    'icon-corner-rotation-bottom-left.svg',
    'icon-corner-rotation-bottom-right.svg',
    'icon-corner-rotation-top-left.svg',
    'icon-corner-rotation-top-right.svg',
    'icon-crop.svg',
    'icon-cursor.svg',
    'icon-custom-gray-output.svg',
    'icon-custom-output.svg',
    'icon-default-user.svg',
    'icon-diagnostic.svg',
    'icon-display.svg',
    'icon-dots-horizontal.svg',
    'icon-dots-vertical.svg',
    'icon-dots.svg',
    'icon-download.svg',
    'icon-drag.svg',
    'icon-ease.svg',
    'icon-edit.svg',
    'icon-emoji-happy.svg',
    'icon-emoji-neutral.svg',
    'icon-emoji-sad.svg',
    'icon-empty.svg',
    'icon-export.svg',
    'icon-external-link.svg',
    'icon-eye-dropper.svg',
    'icon-eye-off.svg',
    'icon-eye-on.svg',
    'icon-flip-horizontal.svg',
    'icon-flip-vertical.svg',
    'icon-folder.svg',
    'icon-font-size.svg',
    'icon-fourthwall.svg',
    'icon-fullscreen.svg',
    'icon-game-capture.svg',
    'icon-gear.svg',
    'icon-headphone.svg',
    'icon-headset.svg',
    'icon-heart.svg',
    'icon-height.svg',
    'icon-hype-train.svg',
    'icon-image.svg',
    'icon-import.svg',
    'icon-independent-corners.svg',
    'icon-isolated-corner.svg',
    'icon-kick-color.svg',
    'icon-kick-gray.svg',
    'icon-letter-spacing.svg',
    'icon-line-height.svg',
    'icon-link-broken.svg',
    'icon-link-off.svg',
    'icon-link-on-green.svg',
    'icon-link-on.svg',
    'icon-livestream.svg',
    'icon-locked.svg',
    'icon-log-in.svg',
    'icon-log-out.svg',
    'icon-login-avatar.svg',
    'icon-markdown.svg',
    'icon-media.svg',
    'icon-menu.svg',
    'icon-microphone-mute.svg',
    'icon-microphone.svg',
    'icon-minus.svg',
    'icon-mirror.svg',
    'icon-music.svg',
    'icon-mute.svg',
    'icon-opacity-circle.svg',
    'icon-orvo-logo-monogram.svg',
    'icon-orvo-vorrel-gradient.svg',
    'icon-partial-check.svg',
    'icon-pause.svg',
    'icon-pending-load.svg',
    'icon-perspective.svg',
    'icon-platform-custom.svg',
    'icon-platform-fourthwall-light.svg',
    'icon-platform-kick.svg',
    'icon-platform-tiktok.svg',
    'icon-platform-twitch.svg',
    'icon-platform-x.svg',
    'icon-platform-youtube.svg',
    'icon-play.svg',
    'icon-plus.svg',
    'icon-power-off.svg',
    'icon-properties.svg',
    'icon-proxy-scene.svg',
    'icon-rabbit.svg',
    'icon-record-red.svg',
    'icon-record.svg',
    'icon-rectangle.svg',
    'icon-reference.svg',
    'icon-refresh.svg',
    'icon-replay-layer.svg',
    'icon-reset.svg',
    'icon-resize-corner-top-left-bottom-right.svg',
    'icon-resize-corner-top-right-bottom-left.svg',
    'icon-resize-left-right.svg',
    'icon-resize-top-bottom.svg',
    'icon-restart.svg',
    'icon-reveal.svg',
    'icon-rotate.svg',
    'icon-scene-duplicator.svg',
    'icon-search.svg',
    'icon-settings.svg',
    'icon-skip-back.svg',
    'icon-slider-horizontal.svg',
    'icon-sparkle.svg',
    'icon-speaker-low.svg',
    'icon-speaker-mute.svg',
    'icon-speaker-off.svg',
    'icon-speaker-on.svg',
    'icon-spinner.svg',
    'icon-star-checked.svg',
    'icon-star-default.svg',
    'icon-star-hovered.svg',
    'icon-star.svg',
    'icon-sticker.svg',
    'icon-stop.svg',
    'icon-stopwatch.svg',
    'icon-stream-manager.svg',
    'icon-stroke.svg',
    'icon-text-align-center.svg',
    'icon-text-align-left.svg',
    'icon-text-align-right.svg',
    'icon-text-justified.svg',
    'icon-text-lowercase.svg',
    'icon-text-title-case.svg',
    'icon-text-uppercase.svg',
    'icon-text.svg',
    'icon-tiktok-color.svg',
    'icon-tiktok-gray.svg',
    'icon-transition.svg',
    'icon-trash-can.svg',
    'icon-triangle-filled-warning.svg',
    'icon-triangle-warning-orange.svg',
    'icon-triangle-warning.svg',
    'icon-trophy.svg',
    'icon-turtle.svg',
    'icon-twitch-glitch-gray-and-white.svg',
    'icon-twitch-glitch-purple-and-white.svg',
    'icon-twitch-glitch-purple.svg',
    'icon-twitch-info-16px.svg',
    'icon-unlocked.svg',
    'icon-upload.svg',
    'icon-video.svg',
    'icon-widgets.svg',
    'icon-width.svg',
    'icon-x-axis.svg',
    'icon-x-position.svg',
    'icon-x.svg',
    'icon-y-axis.svg',
    'icon-y-position.svg',
    'icon-youtube-color.svg',
    'icon-youtube-gray.svg',
    'icon-zoom-in.svg',
    'icon-zoom-out.svg',
    'multi-canvas.svg',
    'orvo-to-orvo-output-color.svg',
    'orvo-to-orvo-output-grey.svg',
    'orvo-to-orvo.svg',
    'orvo-white.svg',
    'square-crop-default.svg',
    'square-crop.svg',
    'vertical-crop-default.svg',
    'vertical-crop.svg',
    'canvas-checkbox.svg',
    'canvas-checkbox-unchecked.svg',
    'main-canvas.svg',
    'icon-platform-fourthwall-dark.svg',
]

PRESETS = {
    '3D': [{"type": "CornerPin", "enabled": True, "bottomLeftX": 0.5, "bottomLeftY": 0.7599999904632568, "bottomRightX": 0.7900000214576721, "bottomRightY": 0.8899999856948853, "topLeftX": 0.5, "topLeftY": 0.2199999988079071, "topRightX": 0.7900000214576721, "topRightY": 0.17000000178813934}, {"type": "Transform", "enabled": True, "opacity": 1.0, "scaleUniform": 0.9959495067596436, "scaleX": 1.6669379472732544, "scaleY": 1.2888128757476807, "useUniformScale": False}],
    '90s': [{"type": "Transform", "enabled": True, "opacity": 1.0, "scaleUniform": 1.1967065334320068, "scaleX": 0.6871708035469055, "scaleY": 1.0174566507339478, "useUniformScale": False}, {"type": "BrightnessContrast", "enabled": True, "brightness": 29.58984375, "contrast": 50.0}, {"type": "VenetianBlinds", "enabled": True, "completion": 20.0, "direction": 90.0, "feather": 0.0, "width": 6.0}, {"type": "Sharpen", "enabled": True, "amount": 100.0}, {"type": "Tritone", "enabled": True, "highColor": "#ffffff", "lowColor": "#e0e0e0", "midColor": "#888888", "weight": 0.2303059846162796}, {"type": "Tritone", "enabled": True, "highColor": "#0fff64", "lowColor": "#ff5a82", "midColor": "#55309a", "weight": 0.1382649689912796}, {"type": "DirectionalBlur", "enabled": True, "blurLength": 16.6457576751709, "direction": -90.0}],
    'BW': [{"type": "BlackAndWhite", "enabled": True, "blue": 33.0, "cyan": -33.0, "green": 57.0, "magenta": 32.0, "red": 11.0, "yellow": 66.0}],
    'Colored': [{"type": "Tint", "enabled": True, "amount": 1.0, "blackTo": "#000000", "whiteTo": "#c200ff"}, {"type": "BrightnessContrast", "enabled": True, "brightness": 49.4140625, "contrast": 50.0}, {"type": "GlowStyles", "enabled": True, "choke": 0.02559407614171505, "color": "#c500e8", "edgeStyle": 2, "opacity": 1.0, "size": 100.0}],
    'Duotone': [{"type": "Tint", "enabled": True, "amount": 1.0, "blackTo": "#0a0142", "whiteTo": "#df00a4"}, {"type": "BrightnessContrast", "enabled": True, "brightness": -3.0, "contrast": 49.0}],
    'Fisheye': [{"type": "Bulge", "enabled": True, "centerX": 0.5, "centerY": 0.47999998927116394, "height": 1.0, "radiusX": 119.0, "radiusY": 35.0}],
    'Ghost': [{"type": "CCToner", "enabled": True, "brights": "#2e2e2e", "darktones": "#b6b6b6", "highlights": "#ffffff", "midtones": "#848484", "shadows": "#ffffff", "weight": 1.0}],
    'Hologram': [{"type": "ChromaKey", "enabled": False, "edgeBlend": 0.05000000074505806, "feather": 0.0, "keyColor": "#00ff00", "threshold": 0.30000001192092896, "tolerance": 0.0}, {"type": "GlowStyles", "enabled": True, "choke": 0.0101318359375, "color": "#70e3ff", "edgeStyle": 0, "opacity": 0.6827392578125, "size": 100.0}, {"type": "VenetianBlinds", "enabled": True, "completion": 0.6144205927848816, "direction": 90.0, "feather": 2.6652019023895264, "width": 5.796630859375}, {"type": "Tint", "enabled": True, "amount": 0.8937174677848816, "blackTo": "#00050c", "whiteTo": "#59bfff"}, {"type": "Sharpen", "enabled": True, "amount": 100.0}, {"type": "BrightnessContrast", "enabled": True, "brightness": 121.5087890625, "contrast": 50.0}],
    'Luminance': [{"type": "Invert", "enabled": True, "channel": 9}],
    'PixelCam': [{"type": "VenetianBlinds", "enabled": True, "completion": 23.52294921875, "direction": 90.0, "feather": 0.0, "width": 6.0}, {"type": "VenetianBlinds", "enabled": True, "completion": 24.0, "direction": 0.0, "feather": 0.0, "width": 6.0}],
    'RedMoon': [{"type": "GlowStyles", "enabled": True, "choke": 0.029999999329447746, "color": "#ff1418", "edgeStyle": 2, "opacity": 1.0, "size": 100.0}, {"type": "ShiftChannels", "enabled": True, "fromAlpha": 1, "fromBlue": 3, "fromGreen": 2, "fromRed": 1}, {"type": "Tint", "enabled": True, "amount": 1.0, "blackTo": "#420000", "whiteTo": "#fb0000"}, {"type": "BrightnessContrast", "enabled": True, "brightness": 15.0, "contrast": 55.0}],
    'Scanlines': [{"type": "VenetianBlinds", "enabled": True, "completion": 30.0, "direction": 90.0, "feather": 4.0, "width": 8.0}, {"type": "BrightnessContrast", "enabled": True, "brightness": 54.35791015625, "contrast": 50.0}],
    'Sepia': [{"type": "CCToner", "enabled": True, "brights": "#d1a780", "darktones": "#704a30", "highlights": "#f4e3c0", "midtones": "#82603e", "shadows": "#000000", "weight": 1.0}],
    'Smooth': [{"type": "CCToner", "enabled": True, "brights": "#c18d6b", "darktones": "#3c2b25", "highlights": "#f3b096", "midtones": "#966863", "shadows": "#655356", "weight": 0.2903238832950592}],
    'Thermal': [{"type": "Sharpen", "enabled": True, "amount": 46.0}, {"type": "CCToner", "enabled": True, "brights": "#ff7f00", "darktones": "#0000db", "highlights": "#ffff00", "midtones": "#ff1800", "shadows": "#56fd00", "weight": 1.0}, {"type": "BrightnessContrast", "enabled": True, "brightness": 63.0, "contrast": 100.0}],
    'Threshold': [{"type": "Threshold", "enabled": True, "threshold": 0.30000001192092896}, {"type": "Tint", "enabled": True, "amount": 1.0, "blackTo": "#a115ff", "whiteTo": "#9fabff"}],
    'Tritone': [{"type": "Tritone", "enabled": True, "highColor": "#e8d1f8", "lowColor": "#10001a", "midColor": "#4c00bc", "weight": 1.0}],
    'TVScreen': [{"type": "CCToner", "enabled": True, "brights": "#7dd9ff", "darktones": "#2a2929", "highlights": "#fbfcfe", "midtones": "#4c5bff", "shadows": "#000000", "weight": 0.23999999463558197}, {"type": "HSV", "enabled": True, "colorize": False, "hueAdjust": 0.0, "hueAdjustB": 0.0, "hueAdjustC": 0.0, "hueAdjustColorize": 0.0, "hueAdjustG": 0.0, "hueAdjustM": 0.0, "hueAdjustR": 0.0, "hueAdjustY": 0.0, "satAdjust": 0.03999999910593033, "satAdjustB": 0.0, "satAdjustC": 0.0, "satAdjustColorize": 1.0, "satAdjustG": 0.0, "satAdjustM": 0.0, "satAdjustR": 0.0, "satAdjustY": 0.0, "valAdjust": 0.11999999731779099, "valAdjustB": 0.0, "valAdjustC": 0.0, "valAdjustColorize": 0.0, "valAdjustG": 0.0, "valAdjustM": 0.0, "valAdjustR": 0.0, "valAdjustY": 0.0}, {"type": "DirectionalBlur", "enabled": True, "blurLength": 15.989397048950195, "direction": -78.1473159790039}, {"type": "VenetianBlinds", "enabled": True, "completion": 26.0, "direction": 90.0, "feather": 4.0, "width": 4.0}, {"type": "Bulge", "enabled": True, "centerX": 0.5, "centerY": 0.5, "height": 0.5, "radiusX": 54.0, "radiusY": 54.0}],
}

# The replay clip's frame: a soft shadow under the clip.
REPLAY_CLIP_EFFECT = [{"type": "DropShadow", "enabled": True, "angle": 135.0, "color": "#000000",
                       "distance": 6.953204154968262, "opacity": 61.0, "size": 40.0, "version": 2}]

# Strokes (12 x 12 view box) of the icons whose meaning a shape can carry;
# the first key found in a file name wins.
SHAPES = [
    ("partial-check", "M3 6h6"),
    ("checkmark", "M2.5 6.5l2.5 2.5l4.5-5.5"),
    ("chevron-down", "M3 4.5l3 3l3-3"),
    ("chevron-up", "M3 7.5l3-3l3 3"),
    ("chevron-left", "M7.5 3l-3 3l3 3"),
    ("chevron-right", "M4.5 3l3 3l-3 3"),
    ("arrow-left", "M10 6H2M5 3L2 6l3 3"),
    ("arrow-right", "M2 6h8M7 3l3 3l-3 3"),
    ("close", "M3 3l6 6M9 3l-6 6"),
    ("icon-x.svg", "M3 3l6 6M9 3l-6 6"),
    ("plus", "M6 2v8M2 6h8"),
    ("minus", "M2 6h8"),
    ("search", "M5 2a3 3 0 1 0 0.01 0M7.2 7.2L10 10"),
    ("pause", "M4 3v6M8 3v6"),
    ("play", "M3.5 2.5v7l6-3.5z"),
    ("stop", "M3 3h6v6h-6z"),
    ("record", "M6 3a3 3 0 1 0 0.01 0"),
    ("eye-off", "M1.5 6c2-3 7-3 9 0c-2 3-7 3-9 0M2 2l8 8"),
    ("eye-on", "M1.5 6c2-3 7-3 9 0c-2 3-7 3-9 0M6 5a1 1 0 1 0 0.01 0"),
    ("trash", "M2.5 3.5h7M4.5 3.5v-1h3v1M3.5 3.5l0.5 6h4l0.5-6"),
    ("settings", "M6 4a2 2 0 1 0 0.01 0M6 1v2M6 9v2M1 6h2M9 6h2"),
    ("gear", "M6 4a2 2 0 1 0 0.01 0M6 1v2M6 9v2M1 6h2M9 6h2"),
    ("lock", "M3 6h6v4h-6zM4 6v-2a2 2 0 0 1 4 0v2"),
    ("unlock", "M3 6h6v4h-6zM4 6v-2a2 2 0 0 1 4 0"),
    ("link", "M5 7l2-2M4 5l-1 1a1.5 1.5 0 0 0 3 3l1-1M8 7l1-1a1.5 1.5 0 0 0-3-3l-1 1"),
    ("folder", "M1.5 3h3l1 1h5v5h-9z"),
    ("camera", "M1.5 3.5h6v5h-6zM7.5 5l3-1.5v5l-3-1.5"),
    ("microphone", "M6 1.5a1.5 1.5 0 0 1 1.5 1.5v3a1.5 1.5 0 0 1-3 0v-3a1.5 1.5 0 0 1 1.5-1.5M3 6a3 3 0 0 0 6 0M6 9v1.5"),
    ("speaker", "M2 4.5h2l3-2.5v8l-3-2.5h-2z"),
    ("text", "M2.5 2.5h7M6 2.5v7"),
    ("image", "M1.5 2.5h9v7h-9zM1.5 8l3-3l3 3l1.5-1.5l1.5 1.5"),
    ("display", "M1.5 2h9v6h-9zM4 10h4"),
    ("warning", "M6 1.5l4.5 8.5h-9zM6 5v2.5M6 8.7v0.1"),
    ("information", "M6 1.5a4.5 4.5 0 1 0 0.01 0M6 5.5v3M6 3.8v0.1"),
    ("clock", "M6 1.5a4.5 4.5 0 1 0 0.01 0M6 3.5v2.5l1.5 1.5"),
    ("copy", "M4 4h6v6h-6zM2 8v-6h6"),
    ("star", "M6 1.5l1.4 2.9l3.1 0.4l-2.3 2.2l0.6 3.1l-2.8-1.5l-2.8 1.5l0.6-3.1l-2.3-2.2l3.1-0.4z"),
    ("heart", "M6 10l-4-4a2.2 2.2 0 0 1 4-2a2.2 2.2 0 0 1 4 2z"),
    ("dots-vertical", "M6 2.5v0.1M6 6v0.1M6 9.5v0.1"),
    ("dots", "M2.5 6h0.1M6 6h0.1M9.5 6h0.1"),
    ("menu", "M2 3h8M2 6h8M2 9h8"),
    ("download", "M6 1.5v6M3.5 5l2.5 2.5l2.5-2.5M2 10h8"),
    ("upload", "M6 8v-6M3.5 4.5l2.5-2.5l2.5 2.5M2 10h8"),
    ("crop", "M3 1v8h8M1 3h8v8"),
    ("refresh", "M9.5 6a3.5 3.5 0 1 1-1-2.5M9 1.5v2.5h-2.5"),
    ("restart", "M9.5 6a3.5 3.5 0 1 1-1-2.5M9 1.5v2.5h-2.5"),
    ("reset", "M2.5 6a3.5 3.5 0 1 0 1-2.5M3 1.5v2.5h2.5"),
    ("rotate", "M9.5 6a3.5 3.5 0 1 1-1-2.5M9 1.5v2.5h-2.5"),
    ("align", "M2 2v8M4 4h6M4 8h4"),
    ("resize", "M2 2l8 8M2 2h3M2 2v3M10 10h-3M10 10v-3"),
    ("flip", "M6 1v10M4.5 3l-3 6h3zM7.5 3l3 6h-3z"),
    ("spinner", "M6 1.5a4.5 4.5 0 1 1-4.5 4.5"),
    ("canvas", "M1.5 2.5h9v7h-9z"),
]


def icon_svg(name):
    """A 12 x 12 stroked icon; unknown names get a framed mark of their own."""
    if name == "icon-empty.svg":
        return '<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12"/>\n'
    colour = "#E83A3A" if "red" in name else "#CFAE00" if "orange" in name else \
        "#6DDE92" if "green" in name else STROKE
    path = next((p for key, p in SHAPES if key in name), None)
    if path is None:
        # A rounded frame holding one of four marks, picked by the name, so
        # different icons look different.
        mark = ["M6 4.5a1.5 1.5 0 1 0 0.01 0", "M4.5 4.5h3v3h-3z", "M6 4l2 2l-2 2l-2-2z",
                "M4 6h4M6 4v4"][int(hashlib.sha1(name.encode()).hexdigest(), 16) % 4]
        path = "M2.5 1.5h7a1 1 0 0 1 1 1v7a1 1 0 0 1-1 1h-7a1 1 0 0 1-1-1v-7a1 1 0 0 1 1-1" + mark
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="12" height="12" viewBox="0 0 12 12">'
            '<path d="%s" fill="none" stroke="%s" stroke-width="1" stroke-linecap="round" '
            'stroke-linejoin="round"/></svg>\n' % (path, colour))


def convert(args, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run([CONVERT] + args + ["-strip", "-define", "png:exclude-chunks=date,time", out],
                   check=True)


def picture(out, size, top, bottom):
    """A still picture: a vertical gradient with a rounded light panel."""
    w, h = size
    convert(["-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom), "-fill", "#FFFFFF40",
             "-draw", "roundrectangle %d,%d %d,%d 8,8" % (w // 8, h // 4, w - w // 8, h - h // 4)],
            out)


def animation(out, size, colours):
    """A looping animation: one plain frame per colour, a dot moving across."""
    w, h = size
    frames = []
    for i, colour in enumerate(colours):
        x = w * (i + 1) // (len(colours) + 1)
        frames += ["(", "-size", "%dx%d" % (w, h), "xc:%s" % colour, "-fill", "#FFFFFF",
                   "-draw", "circle %d,%d %d,%d" % (x, h // 2, x + max(2, h // 8), h // 2), ")"]
    convert(["-delay", "20", "-loop", "0"] + frames, out)


def write_json(out, value):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        json.dump(value, f, indent=2, sort_keys=True)
        f.write("\n")


def layer(name, kind, x, y, width, height, fitment, **extra):
    value = {"name": name, "sceneObjectSourceName": kind, "x": x, "y": y, "width": width,
             "height": height, "fitmentMode": fitment}
    value.update(extra)
    return value


def scene_templates(root):
    gaming = {"version": 2, "scenes": [{
        "name": "Gaming", "fitmentMode": 0, "width": 1080, "height": 1920,
        "items": [
            layer("Webcam", "OrvoStudio/Video device", 0, 0, 1080, 607, 0,
                  scaleX=1.6875, scaleY=1.6874999874271452),
            layer("Game", "OrvoStudio/Game capture", 0, 607, 1080, 1312, 1, captureCursor=True,
                  autoFullscreen=True, audioTrack={"enabled": True, "gain": 1.0}),
        ]}]}
    # The overlay's page address is a setting the user fills in: the template
    # carries none, so no outside page loads until the user names one.
    chat = {"version": 2, "scenes": [{
        "name": "Chat", "fitmentMode": 1, "width": 1080, "height": 1920,
        "items": [
            layer("Webcam", "OrvoStudio/Video device", -310.73333564847724, 0, 1701.4666712969545,
                  957.0749954737724, 0),
            layer("Chat Overlay", "OrvoStudio/Browser", 9.103828801926284e-14, 957.0749954737726,
                  1079.9999999999998, 962.9250045262274, 2, browserWidth=1080, browserHeight=963,
                  url="", audioTrack={"enabled": False}),
            layer("Background", "OrvoStudio/Rectangle", 0, 840.0000000000001, 1080, 1080, 0,
                  locked=True, backgroundColor="#ffeeeeee", backgroundEnabled=True,
                  borderEnabled=False,
                  effects=[{"type": "Gradient", "enabled": True, "gradientType": 0,
                            "startColor": "#0072f3", "startX": 0.0, "startY": 0.0,
                            "endColor": "#910cff", "endX": 0.09000000357627869, "endY": 1.0}]),
        ]}]}
    write_json(os.path.join(root, "scenesTemplates", "gaming-scene.json"), gaming)
    write_json(os.path.join(root, "scenesTemplates", "chat-scene.json"), chat)


def first_colour(effects, fallback):
    for effect in effects:
        for key in ("color", "whiteTo", "midtones", "midColor", "keyColor"):
            if isinstance(effect.get(key), str):
                return effect[key]
    return fallback


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "app", "Theme")
    root = os.path.abspath(root)

    for name in ICON_FILES:
        os.makedirs(os.path.join(root, "icons"), exist_ok=True)
        with open(os.path.join(root, "icons", name), "w") as f:
            f.write(icon_svg(name))

    images = os.path.join(root, "images")
    convert(["-size", "20x36", "xc:none", "-fill", "#BDBDC6", "-stroke", "#1C1C1D",
             "-draw", "roundrectangle 1,1 18,34 4,4", "-stroke", "#373739",
             "-draw", "line 4,18 15,18"], os.path.join(images, "fader-default.png"))
    convert(["-size", "20x36", "xc:none", "-fill", "#F8F8F8", "-stroke", "#0083CB",
             "-draw", "roundrectangle 1,1 18,34 4,4", "-stroke", "#0083CB",
             "-draw", "line 4,18 15,18"], os.path.join(images, "fader-pressing.png"))

    welcome = os.path.join(images, "welcomeScene")
    picture(os.path.join(welcome, "textBunner.png"), (480, 120), "#49149F", "#8E51ED")
    picture(os.path.join(welcome, "chatOverlay.png"), (320, 480), "#1C1C1D", "#373739")
    for name, colour in (("discord", "#5865F2"), ("twitch", "#9146FF"), ("twitter", "#1D9BF0")):
        convert(["-size", "32x32", "xc:none", "-fill", colour, "-draw", "circle 16,16 16,1"],
                os.path.join(welcome, "icon-%s.png" % name))
    for name, size, colours in (("background", (640, 360), ["#131313", "#1C1C1D", "#272729"]),
                                ("cat", (160, 160), ["#373739", "#545459"]),
                                ("curvedArrow", (96, 96), ["#00000000", "#F8F8F8"]),
                                ("straightArrow", (96, 32), ["#00000000", "#F8F8F8"]),
                                ("chatVideo", (320, 180), ["#0083CB", "#2486FF", "#49149F"])):
        animation(os.path.join(welcome, name + ".gif"), size, colours)

    for i, colours in enumerate((("#0083CB", "#49149F"), ("#8E51ED", "#E51A9B"),
                                 ("#2486FF", "#52FFC0")), start=1):
        picture(os.path.join(images, "multistream", "info-slide_%d.png" % i), (400, 225), *colours)
    animation(os.path.join(images, "obsImportDialog", "sparkleAnimation.webp"), (96, 96),
              ["#49149F", "#8E51ED", "#E51A9B"])
    animation(os.path.join(images, "clipButton", "clip-progress.webp"), (64, 24),
              ["#272729", "#373739", "#545459"])
    picture(os.path.join(images, "multiCanvasOnboardPopup", "multiCanvasOnboard-image.webp"),
            (400, 225), "#0083CB", "#8E51ED")
    picture(os.path.join(images, "multiCanvasPresetAssets", "chat-template.webp"), (180, 320),
            "#49149F", "#131313")
    picture(os.path.join(images, "multiCanvasPresetAssets", "gaming-template.webp"), (180, 320),
            "#0072f3", "#910cff")
    picture(os.path.join(images, "onboarding", "vorrel-hero.png"), (472, 176), "#0366D6", "#49149F")
    for name, colours in (("stinger", ("#E51A9B", "#49149F")), ("luts", ("#F97316", "#0083CB")),
                          ("global-hotkeys", ("#272729", "#8E51ED")),
                          ("virtual-camera", ("#0083CB", "#52FFC0")),
                          ("speech-to-text", ("#2486FF", "#131313"))):
        picture(os.path.join(images, "whatsNew", name + ".png"), (472, 176), *colours)
    for name, colours in (("introduce", ("#8E51ED", "#131313")),
                          ("assignAudioSource", ("#0083CB", "#131313")),
                          ("enableTracks", ("#2FD164", "#131313")),
                          ("trackAppears", ("#F97316", "#131313"))):
        picture(os.path.join(images, "multiTrackOnboardPopup", name + ".webp"), (320, 180),
                *colours)

    # A short rising melody: three tones, AAC in MP4.
    audio = os.path.join(root, "audio", "welcomeScene", "melodySample.mp4")
    os.makedirs(os.path.dirname(audio), exist_ok=True)
    tones = "+".join("sin(2*PI*%d*t)*between(t\\,%g\\,%g)" % (f, s, s + 0.4)
                     for f, s in ((523, 0), (659, 0.4), (784, 0.8)))
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "aevalsrc=0.3*(%s):s=44100:d=1.2" % tones, "-c:a", "aac", "-b:a", "64k",
                    "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact",
                    audio], check=True)

    for directory, effects in PRESETS.items():
        base = os.path.join(root, "effectsPresets", directory, directory)
        write_json(base + ".orvx", {"effects": effects})
        picture(base + ".webp", (128, 72), first_colour(effects, "#545459"), "#131313")
    write_json(os.path.join(root, "replayClipEffect", "frame-replay-clip.orvx"),
               {"effects": REPLAY_CLIP_EFFECT})
    scene_templates(root)


if __name__ == "__main__":
    main()
