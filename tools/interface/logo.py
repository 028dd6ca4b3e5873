#!/usr/bin/env python3
"""Draws the game's logo: chunky toy letters, with a sprout growing out of the "Q"."""

import math
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

OUTPUT = Path(__file__).resolve().parents[2] / "assets/Sprites/Logo.png"
FONT = "/usr/share/fonts/truetype/manrope/Manrope-ExtraBold.ttf"

# Drawn at twice the stored size, for smooth edges.
SIZE = (1800, 850)
BASELINE = 690
OUTLINE = 26
DEPTH = 34

INK = "#263047"
SIDE = "#C97F22"
FACE_TOP, FACE_BOTTOM = "#FFF3CF", "#F5B544"
LEAF, LEAF_LIGHT = "#5DB44B", "#93D95F"


def blank():
    return Image.new("L", SIZE)


def grown(mask, pixels):
    return mask.filter(ImageFilter.GaussianBlur(pixels / 2)).point(lambda value: 255 if value > 6 else 0)


def extruded(mask, pixels):
    result = mask
    for step in range(1, pixels + 1):
        result = ImageChops.lighter(result, ImageChops.offset(mask, 0, step))
    return result


def letters():
    mask = blank()
    font = ImageFont.truetype(FONT, 640)
    x = 150
    for letter in "Qeld":
        ImageDraw.Draw(mask).text((x, BASELINE), letter, 255, font, "ls", stroke_width=12)
        x += font.getlength(letter) + 26
    return mask


def leaf(base, degrees, length, sides=(1, -1)):
    """A pointed oval; one side alone gives its lit half."""
    along = (math.cos(math.radians(degrees)), -math.sin(math.radians(degrees)))
    points = []
    for side in sides:
        for step in range(25)[::side]:
            t = step / 24
            bulge = side * 0.3 * length * math.sin(math.pi * t) ** 0.9
            points.append((base[0] + along[0] * length * t - along[1] * bulge,
                           base[1] + along[1] * length * t + along[0] * bulge))
    mask = blank()
    ImageDraw.Draw(mask).polygon(points, 255)
    return mask


def main():
    fork = (385, 165)
    leaves = [(fork, 28, 215), (fork, 152, 165)]
    sprout = blank()
    ImageDraw.Draw(sprout).line([fork, (390, 260)], 255, 30)
    light = blank()
    for shape, lit_side in zip(leaves, (-1, 1)):
        sprout = ImageChops.lighter(sprout, leaf(*shape))
        light = ImageChops.lighter(light, leaf(*shape, sides=(lit_side,)))

    face = letters()
    body = extruded(face, DEPTH)
    ramp = Image.linear_gradient("L").resize(SIZE).point(lambda value: max(0, min(255, (value - 70) * 2)))
    gradient = Image.composite(Image.new("RGBA", SIZE, FACE_BOTTOM), Image.new("RGBA", SIZE, FACE_TOP), ramp)

    logo = Image.new("RGBA", SIZE, INK + "00")
    silhouette = grown(ImageChops.lighter(body, sprout), OUTLINE)
    for paint, mask in [(INK, silhouette), (LEAF, sprout), (LEAF_LIGHT, light), (SIDE, body), (gradient, face)]:
        logo.paste(paint, (0, 0, *SIZE), mask)
    logo.resize((SIZE[0] // 2, SIZE[1] // 2), Image.LANCZOS).save(OUTPUT, optimize=True)


if __name__ == "__main__":
    main()
