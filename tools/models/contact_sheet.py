#!/usr/bin/env python3
"""Draws models side by side with their triangle counts: contact_sheet.py OUT.png PATTERN"""

import re
import sys

import numpy as np
from PIL import Image, ImageDraw

import build
import palette
import props
from shapes import box

CELL, COLUMNS, SUPERSAMPLE = 200, 9, 2
SKY = (133, 175, 219)
TOWARDS_SUN = np.array([-0.5258, -0.2629, 0.8089])


def _staged(name, mesh):
    """The mesh with what it is seen on, the camera's angle from the vertical, and the width in view."""
    group = name.split("/")[0]
    if group in ("Crops", "Goo"):
        return (mesh + box(1, 1, 0.15, "soil").at(z=-0.15)).at(z=-0.35), 45, 1.55
    if group == "Grounds":
        return (mesh + box(1, 1, 0.15, "earth").at(z=0.35)).at(z=-0.5), 35, 1.35
    if group == "Hats":
        return (mesh + props.drone()).at(z=-0.25), 45, 1.45
    return (mesh, 65, 1.1) if group in ("Items", "Research") else (mesh.fitted(0.5), 45, 1.1)


def _fill(picture, depth, corners, colours):
    low = np.clip(np.floor(corners[:, :2].min(axis=0)).astype(int), 0, len(depth))
    high = np.clip(np.ceil(corners[:, :2].max(axis=0)).astype(int), 0, len(depth))
    basis = np.c_[corners[:, :2], np.ones(3)]
    if abs(np.linalg.det(basis)) < 1e-9:
        return
    y, x = np.mgrid[low[1]:high[1], low[0]:high[0]]
    weights = np.stack([x + 0.5, y + 0.5, np.ones(x.shape)], axis=-1) @ np.linalg.inv(basis)
    z = weights @ corners[:, 2]
    seen = (weights.min(axis=-1, initial=1) >= -1e-9) & (z > depth[y, x])
    depth[y[seen], x[seen]] = z[seen]
    picture[y[seen], x[seen]] = weights[seen] @ colours


def draw(mesh, tilt, width, size=CELL):
    pixels = size * SUPERSAMPLE
    picture = np.full((pixels, pixels, 3), SKY, dtype=float)
    depth = np.full((pixels, pixels), -np.inf)
    for face, viewed in zip(mesh.faces, mesh.pitched(-tilt).faces):
        if viewed.normal()[2] <= 0:
            continue
        light = np.array([0.62, 0.66, 0.76]) + np.array([0.48, 0.42, 0.28]) * max(face.normal() @ TOWARDS_SUN, 0)
        colours = np.array([palette.rgb(face.colour, shade) for shade in face.shades]) * light
        corners = viewed.points * (pixels / width, -pixels / width, 1) + (pixels / 2, pixels / 2, 0)
        for i in range(1, len(corners) - 1):
            _fill(picture, depth, corners[[0, i, i + 1]], colours[[0, i, i + 1]])
    return Image.fromarray(picture.clip(0, 255).astype(np.uint8)).resize((size, size), Image.LANCZOS)


def main(output, pattern):
    models = {name: mesh for name, mesh in build.all_models().items() if re.search(pattern, name)}
    sheet = Image.new("RGB", (COLUMNS * CELL, -(-len(models) // COLUMNS) * CELL), SKY)
    for index, (name, mesh) in enumerate(models.items()):
        cell = draw(*_staged(name, mesh))
        ImageDraw.Draw(cell).text((4, 2), f"{name.split('/')[1]} {mesh.triangle_count()}", fill="black")
        sheet.paste(cell, (index % COLUMNS * CELL, index // COLUMNS * CELL))
    sheet.save(output)


if __name__ == "__main__":
    main(*sys.argv[1:])
