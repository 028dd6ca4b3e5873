#!/usr/bin/python3
"""Bakes assets/ShaderGradingLut.png, the colour table of the farm's shaders.

The table is a cube indexed by the square root of linear red, green and blue, and holds sRGB. Its
blue slices lie one above the other, the first at the bottom of the picture.
"""

from pathlib import Path

import numpy as np
from PIL import Image

SIDE = 32
SATURATION = 1.08
CONTRAST = 0.14
SHADE_TINT = np.array([-0.010, 0.000, 0.022])
LIGHT_TINT = np.array([0.016, 0.006, -0.018])
LUMA = np.array([0.2126, 0.7152, 0.0722])


def to_srgb(linear):
    return np.where(linear < 0.0031308, linear * 12.92, 1.055 * linear ** (1 / 2.4) - 0.055)


def grade(color):
    """A gentle S-curve, a little more colour, cool shade and warm light."""
    color = color + CONTRAST * (color * color * (3 - 2 * color) - color)
    luma = (color @ LUMA)[..., None]
    color = luma + (color - luma) * SATURATION
    midtones = 4 * luma * (1 - luma)
    return color + midtones * (SHADE_TINT * (1 - luma) + LIGHT_TINT * luma)


def main():
    steps = np.linspace(0, 1, SIDE) ** 2
    blue, green, red = np.meshgrid(steps, steps, steps, indexing="ij")
    cube = grade(to_srgb(np.stack([red, green, blue], axis=-1)))
    rows = np.rint(np.clip(cube, 0, 1) * 255).astype(np.uint8).reshape(SIDE * SIDE, SIDE, 3)
    Image.fromarray(rows[::-1]).save(Path(__file__).parent.parent / "assets" / "ShaderGradingLut.png")


if __name__ == "__main__":
    main()
