#!/usr/bin/env python3
"""Writes every model, the palette and the tables beside them into assets/Models."""

import json
from pathlib import Path

import crops
import gltf
import grounds
import hats
import items
import palette
import particles
import props
import pumpkins
import research

OUTPUT = Path(__file__).resolve().parents[2] / "assets" / "Models"
REDUCED = "_reduced"


def all_models():
    return {name: mesh for module in (crops, pumpkins, grounds, props, hats, items, research, particles)
            for name, mesh in module.models().items()}


def _write_list(path, key, records):
    lines = ",\n".join("    " + json.dumps(record) for record in records)
    path.write_text(f'{{\n  "{key}": [\n{lines}\n  ]\n}}\n')


def _grass_box(x, y, width, height, shade):
    """In farm space, where east is -x."""
    def rounded(*values):
        return [round(float(value), 5) for value in values]

    return {"center": rounded(-x, y, height / 2), "extents": rounded(width / 2, width / 2, height / 2),
            "uv": rounded(*palette.uv(crops.GRASS_COLOUR, shade))}


def main():
    models = all_models()
    for name, mesh in models.items():
        path = OUTPUT / (name + ".glb")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(gltf.encode(name, mesh))
    palette.picture().save(OUTPUT / "palette.png")
    _write_list(OUTPUT / "reduced.json", "pairs",
                ({"full": name.removesuffix(REDUCED), "reduced": name} for name in sorted(models) if name.endswith(REDUCED)))
    _write_list(OUTPUT / "Crops" / "grass.boxes.json", "boxes", (_grass_box(*blade) for blade in crops.grass_boxes()))
    print(f"{len(models)} models in {OUTPUT}")


if __name__ == "__main__":
    main()
