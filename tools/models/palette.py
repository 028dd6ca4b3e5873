"""The one texture that colours every model.

Each colour is a column that runs from a warm sunlit tint (shade 0) through the colour itself (0.4)
to a cool dark one (1). A vertex picks its shade, which bakes soft gradients into flat shapes.
"""

import numpy as np
from PIL import Image

WIDTH, HEIGHT = 128, 32
COLUMN_WIDTH = 2
PLAIN = 0.4

COLOURS = {
    "grass": "8fcb3f", "leaf": "55ad45", "forest": "2f8a4f", "lime": "bcdc55", "olive": "a39a45",
    "cactus": "3fae7c", "teal": "27b0b0", "mint": "a5e8c8",
    "straw": "f0cb68", "yellow": "ffd433", "gold": "f7b32b", "amber": "e49400", "orange": "f98422",
    "rust": "c85f2b", "red": "e4483d", "crimson": "a92f3c", "pink": "f9a3b4", "rose": "e9708f",
    "purple": "8b55cf", "goo": "c653ee", "indigo": "474aa3", "blue": "3f84e5", "water": "56bdf0",
    "ice": "cdeaf7",
    "white": "f8f6f0", "cream": "f5e5bf", "sand": "e6c887", "tan": "d3a468", "wood": "b07a45",
    "bark": "7d5233", "earth": "96673f", "soil": "7d5436", "damp": "5e3e2b", "mud": "402c25",
    "clay": "c47f5c", "withered": "77654f",
    "silver": "cfd6df", "steel": "97a3b3", "stone": "8a8d96", "slate": "565d70", "night": "343a4d",
    "black": "20222c",
}

_SUN = np.array([255, 246, 205])
_SHADOW = np.array([0.52, 0.55, 0.68])


def rgb(colour, shade):
    base = np.array(list(bytes.fromhex(COLOURS[colour])), dtype=float)
    if shade < PLAIN:
        return base + (np.maximum(_SUN, base) - base) * 0.24 * (1 - shade / PLAIN)
    return base + (base * _SHADOW - base) * (shade - PLAIN) / (1 - PLAIN)


def uv(colour, shade):
    column = list(COLOURS).index(colour)
    return (column + 0.5) * COLUMN_WIDTH / WIDTH, (0.5 + shade * (HEIGHT - 1)) / HEIGHT


def picture():
    pixels = np.full((HEIGHT, WIDTH, 3), 128, dtype=np.uint8)
    for column, colour in enumerate(COLOURS):
        for row in range(HEIGHT):
            left = column * COLUMN_WIDTH
            pixels[row, left:left + COLUMN_WIDTH] = rgb(colour, row / (HEIGHT - 1)).round()
    return Image.fromarray(pixels)
