#!/usr/bin/python3
"""Writes the interface's sprites to assets/Sprites: panels, shadows, cursors and icons.

Shapes are white, so that a widget's colour tints them; shadows are black. Each shape is a signed
distance (negative inside), which gives exact anti-aliasing. The icons are glyphs of the Material
icon font (Apache License 2.0, package fonts-material-design-icons-iconfont).
"""

import json
import re
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SPRITES = Path(__file__).resolve().parents[2] / "assets" / "Sprites"
ICON_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
ICON_CODES = Path("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss")

CORNER = 64  # radius of the rounded sprites, in pixels
SHADOW = 28  # how far a shadow reaches beyond its frame
MIDDLE = 8  # the stretched part between the corners
ICON_SIZE = 96
CURSOR_SIZE = 32

# The names of the enumeration Icon (src/ui/widgets/icons.h), and the glyph of each.
ICONS = dict(
    Run="play_arrow", Stop="stop", Pause="pause", Step="skip_next", Faster="fast_forward", Slower="fast_rewind",
    Restart="replay", Gear="settings", Close="close", Minimize="remove", Fullscreen="fullscreen", ExitFullscreen="fullscreen_exit",
    Plus="add", Info="menu_book", Research="science", Farm="agriculture",
    Search="search", Menu="menu", Home="home", Warning="warning",
    Recenter="center_focus_strong", Tick="check", Lock="lock", Back="arrow_back", Up="expand_less",
    Down="expand_more", Left="chevron_left", Right="chevron_right", Copy="content_copy", Trophy="emoji_events",
    Notice="info_outline", Delete="delete_outline", General="tune", Keyboard="keyboard", Sound="volume_up",
    Graphics="image", Controls="mouse", Star="star", Rename="edit", Dots="more_vert", Hat="school",
    CodeFile="description", Saved="schedule", Import="file_download", Export="ios_share", Folder="folder",
    Zip="folder_zip", File="insert_drive_file", CloudDone="cloud_done", CloudOff="cloud_off",
    CloudAlert="sync_problem")

# The game service's mark on the cloud screens: a game pad on a rounded tile, in colour of its own, since
# it names the service rather than an action.
STORE_LOGO = "GooglePlayGames"
STORE_LOGO_SIZE = (116, 100)
STORE_TILE, STORE_INK = (62, 160, 140), (255, 255, 255)


def grid(size):
    """The pixel centres of a square picture, measured from its middle with y up."""
    steps = np.arange(size) + 0.5 - size / 2
    return np.meshgrid(steps, -steps)


def box(x, y, half_width, half_height, radius=0.0):
    dx, dy = np.abs(x) - half_width + radius, np.abs(y) - half_height + radius
    return np.hypot(np.maximum(dx, 0), np.maximum(dy, 0)) + np.minimum(np.maximum(dx, dy), 0) - radius


def stroke(x, y, start, end, half_width):
    (ax, ay), (bx, by) = start, end
    along = np.clip(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2), 0, 1)
    return np.hypot(x - ax - along * (bx - ax), y - ay - along * (by - ay)) - half_width


def coverage(distance):
    return np.clip(0.5 - distance, 0, 1)


def save(name, opacity, brightness=1.0):
    grey = np.broadcast_to(brightness, opacity.shape)
    pixels = np.rint(np.stack([grey, grey, grey, opacity], axis=-1) * 255).astype(np.uint8)
    path = SPRITES / f"{name}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    Image.fromarray(pixels, "RGBA").save(path, optimize=True)


def rounded(margin=0):
    half = CORNER + MIDDLE / 2
    return box(*grid(int(2 * (half + margin))), half, half, CORNER)


def shadow(distance):
    return 0.4 * np.clip(1 - distance / SHADOW, 0, 1) ** 2


def write_panels():
    """Returns the slice border of each sprite."""
    save("Panel", coverage(rounded()))
    ring_half_width = 6
    save("Outline", coverage(np.abs(rounded() + ring_half_width) - ring_half_width))
    framed = rounded(SHADOW)
    save("RoundBorderDropShadow", shadow(framed), 0.0)
    frame = coverage(framed)
    opacity = frame + (1 - frame) * shadow(framed)
    save("WindowFrame", opacity, frame / np.maximum(opacity, 1e-6))
    return dict(Panel=CORNER, Outline=CORNER, RoundBorderDropShadow=CORNER + SHADOW, WindowFrame=CORNER + SHADOW)


def write_marks():
    x, y = grid(ICON_SIZE)
    half = ICON_SIZE / 2
    save("Circle", coverage(np.hypot(x, y) - half + 0.5))
    save("Triangle", coverage(np.maximum((2 * np.abs(x) + y - half) / np.sqrt(5), -y - half)))
    grip = [stroke(x, y, (start, -28), (28, -start), 5) for start in (-28, 4)]
    save("Icons/ResizeGrip", coverage(np.minimum(*grip)))


def write_fingertip():
    """The touch mark of the tutorial's gesture hint: a soft disc, like a fingertip pressed on glass, inside
    a thin ring that shows where it lands."""
    x, y = grid(ICON_SIZE)
    r = np.hypot(x, y) / (ICON_SIZE / 2)
    disc = np.clip(1 - ((r - 0.45) / 0.25), 0, 1) ** 1.5 * 0.85
    ring = coverage((np.abs(r - 0.9) - 0.05) * ICON_SIZE / 2)
    save("Fingertip", np.maximum(disc, ring))


def double_arrow(x, y):
    """Along x, pointing both ways."""
    x, y = np.abs(x), np.abs(y)
    return np.minimum(box(x, y, 8, 1), np.maximum((x + y - 12) / np.sqrt(2), 6 - x))


def write_cursors():
    """White with a black rim, so that they show on every theme. The hot spot is the middle."""
    x, y = grid(CURSOR_SIZE)
    shapes = dict(
        Text=np.minimum(box(x, y, 1, 10), box(x, np.abs(y) - 10, 4, 1)),
        ResizeHorizontal=double_arrow(x, y),
        ResizeVertical=double_arrow(y, x),
        ResizeBoth=double_arrow((x - y) / np.sqrt(2), (x + y) / np.sqrt(2)))
    for name, distance in shapes.items():
        save(f"Cursors/{name}", coverage(distance - 1.2), coverage(distance))


def write_icons():
    codes = dict(re.findall(r'"(\w+)": (\w+)', ICON_CODES.read_text()))
    font = ImageFont.truetype(ICON_FONT, ICON_SIZE)
    for name, glyph in ICONS.items():
        picture = Image.new("L", (ICON_SIZE, ICON_SIZE))
        ImageDraw.Draw(picture).text((0, ICON_SIZE), chr(int(codes[glyph], 16)), 255, font, anchor="ls")
        save(f"Icons/{name}", np.asarray(picture) / 255)


def write_store_logo():
    codes = dict(re.findall(r'"(\w+)": (\w+)', ICON_CODES.read_text()))
    width, height = STORE_LOGO_SIZE
    x, y = np.meshgrid(np.arange(width) + 0.5 - width / 2, -(np.arange(height) + 0.5 - height / 2))
    tile = coverage(box(x, y, width / 2 - 1, height / 2 - 1, 24))
    glyph = Image.new("L", STORE_LOGO_SIZE)
    font = ImageFont.truetype(ICON_FONT, 84)
    ImageDraw.Draw(glyph).text((width / 2, height / 2), chr(int(codes["sports_esports"], 16)), 255, font,
                               anchor="mm")
    ink = np.asarray(glyph)[..., None] / 255
    colour = np.array(STORE_TILE) * (1 - ink) + np.array(STORE_INK) * ink
    pixels = np.concatenate([colour, tile[..., None] * 255], axis=-1)
    Image.fromarray(np.rint(pixels).astype(np.uint8), "RGBA").save(SPRITES / f"{STORE_LOGO}.png", optimize=True)


# The icons of the code keyboard's keys, by the private-use character that stands for each (see
# src/keyboard/layout/keyboard_keys.h). Shift that is off is the arrow's outline.
KEY_GLYPHS = dict(Return="keyboard_return", ShiftOn="arrow_upward", ShiftOff="arrow_upward",
                  CapsLock="keyboard_capslock", Tab="keyboard_tab", Delete="backspace")
KEY_GLYPH_OUTLINE = 7  # pixels of the outline's width


def write_key_glyphs():
    codes = dict(re.findall(r'"(\w+)": (\w+)', ICON_CODES.read_text()))
    font = ImageFont.truetype(ICON_FONT, ICON_SIZE)
    for name, glyph in KEY_GLYPHS.items():
        picture = Image.new("L", (ICON_SIZE, ICON_SIZE))
        ImageDraw.Draw(picture).text((0, ICON_SIZE), chr(int(codes[glyph], 16)), 255, font, anchor="ls")
        opacity = np.asarray(picture) / 255
        if name == "ShiftOff":
            inner = np.asarray(picture.filter(ImageFilter.MinFilter(2 * KEY_GLYPH_OUTLINE + 1))) / 255
            opacity = np.clip(opacity - inner, 0, 1)
        save(f"KeyGlyphs/{name}", opacity)


def write_comment_glyph():
    """The comment key's icon: a hash before two lines of text, a line of code that is commented out. It
    tells the key apart from the one that types a hash alone."""
    x, y = grid(ICON_SIZE)
    hash_half, text_half = 4.5, 3
    strokes = [stroke(x, y, (-33, -22), (-27, 22), hash_half), stroke(x, y, (-19, -22), (-13, 22), hash_half),
               stroke(x, y, (-42, 8), (-6, 8), hash_half), stroke(x, y, (-44, -8), (-8, -8), hash_half)]
    strokes += [stroke(x, y, (8, height), (8 + length, height), text_half)
                for height, length in ((16, 34), (0, 26), (-16, 31))]
    save("KeyGlyphs/Comment", coverage(np.minimum.reduce(strokes)))


def main():
    borders = write_panels()
    write_marks()
    write_fingertip()
    write_cursors()
    write_icons()
    write_store_logo()
    write_key_glyphs()
    write_comment_glyph()
    lines = [f'  "{name}": {json.dumps(dict(border=[size] * 4))}' for name, size in borders.items()]
    (SPRITES / "sprites.json").write_text("{\n" + ",\n".join(lines) + "\n}\n")


if __name__ == "__main__":
    main()
