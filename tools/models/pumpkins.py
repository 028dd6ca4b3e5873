"""Single, dead and giant pumpkins, and the goo of weird plants."""

from math import cos, pi, sin

import numpy as np

from mesh import face
from shapes import circle, cone, dome, lathe, leaf, loft, rectangle, slab, tube

_GIANT_HEIGHT = 0.72

# A giant's flank as (reach from the inner border of its cell, z, depth of the grooves there).
_FLANK = [(0.8, 0, 0.06), (0.97, 0.24, 0.1), (0.93, 0.52, 0.1), (0.72, 0.74, 0.09), (0.35, 0.8, 0.06),
          (0, _GIANT_HEIGHT, 0)]
_LOBE = (1, 0.1, 0.1)  # how deep in the groove each meridian of a lobe lies


def _gourd(profile, colour, lobes):
    rings = []
    for radius, z in profile:
        depths = _LOBE * lobes
        rings.append([(x * (1 - 0.13 * depth), y * (1 - 0.13 * depth), z - 0.03 * depth * (z > 0.3))
                      for (x, y), depth in zip(circle(radius, len(depths)), depths)])
    return loft(rings, colour).shaded(0.75, 0.25)


def stem(size, colour="forest"):
    return tube([(0, 0, -0.06), (0, 0, 0.08), (0.03, 0, 0.17), (0.09, 0, 0.22)], [0.1, 0.055, 0.045, 0.05], colour).scaled(size)


def pumpkin(far=False, colour="orange"):
    if far:
        body = lathe([(0.32, 0), (0.46, 0.28), (0.33, 0.54), (0, 0.53)], colour, 10, 0.12)
        return body + cone(0.09, 0.22, "forest", 4).at(z=0.52)
    profile = [(0, 0), (0.28, 0), (0.42, 0.13), (0.46, 0.3), (0.39, 0.48), (0.23, 0.58), (0, 0.52)]
    return (_gourd(profile, colour, 7) + stem(0.9).at(z=0.54)
            + leaf(0.3, 0.22, "leaf", 0.25).pitched(14).turned(130).at(z=0.58))


def dead_pumpkin(far=False):
    profile = [(0.34, 0), (0.42, 0.11), (0.33, 0.26), (0.2, 0.27), (0.14, 0.14), (0, 0.1)]
    colours = ["withered", "olive", "withered", "mud", "mud"]
    body = lathe(profile, colours, 7 if far else 18, 0 if far else 0.2)
    body = body.warped(lambda p: p * np.c_[np.ones((len(p), 2)), 1 + 0.8 * p[:, 1] + 0.2 * np.sin(9 * p[:, 0])])
    if far:
        return body
    return (body + stem(0.85, "bark").rolled(55).at(0.08, 0.04, 0.22)
            + leaf(0.3, 0.18, "olive", 0.6).turned(140).at(-0.14, -0.12, 0.27))


def _flank(meridians):
    """`meridians` are (foot on the inner border, outward direction), west to east."""
    rings = []
    for reach, z, groove in _FLANK:
        ring = []
        for index, (foot, outward) in enumerate(meridians):
            sunk = groove * _LOBE[index % len(_LOBE)]
            ring.append((*(np.array(foot) + np.array(outward) * (reach - sunk * (z < 0.75))), z - sunk * (z > 0.6)))
        rings.append(ring)
    return loft(rings, "orange", closed=False).shaded(0.8, 0.3)


def giant_edge():
    return _flank([((x, 0.5), (0, -1)) for x in np.linspace(-0.5, 0.5, 2 * len(_LOBE) + 1)])


def giant_corner():
    def outward(angle):
        squareness = (cos(angle) ** 2.6 + sin(angle) ** 2.6) ** (1 / 2.6)
        return -cos(angle) / squareness, -sin(angle) / squareness

    return _flank([((0.5, 0.5), outward(a)) for a in np.linspace(0, pi / 2, 3 * len(_LOBE) + 1)])


def giant_middle():
    rings = [[(x, y, z) for x, y in outline] for outline, z in (
        (rectangle(1, 1, 1e-9), _GIANT_HEIGHT), (rectangle(0.74, 0.74, 0.16), _GIANT_HEIGHT + 0.055))]
    return (loft(rings, "orange") + face(rings[1], "orange")).shaded(0.35, 0.3)


def _crown():
    leaves = leaf(0.4, 0.3, "leaf", 0.1).pitched(10).ring(3).turned(20).at(z=0.07)
    return (stem(1.7).at(x=-0.03) + leaves).at(z=_GIANT_HEIGHT + 0.02)


def _splat(radius, seed):
    reach = np.random.default_rng(seed).uniform(0.7, 1, 9)
    outline = [(x * r, y * r) for (x, y), r in zip(circle(radius, 9), reach)]
    return slab(outline, 0.085, "goo", 0.85)


def _bubbles(places):
    return dome(0.1, "goo", 5, 2).shaded(0.5, 0).scattered(places)


def goo():
    tendril = tube([(0, 0.36, 0), (0, 0.42, 0.18), (0, 0.4, 0.34), (0, 0.3, 0.46)], [0.14, 0.09, 0.07, 0.02], "goo", 4)
    return {
        "puddle": _splat(0.49, 1) + _bubbles([(0.28, -0.26, 0.07, 1.3, 0), (-0.32, -0.12, 0.07, 0.9, 0)]),
        "blobs": _bubbles([(0.31, -0.31, 0, 1.8, 0), (-0.32, -0.3, 0, 1.5, 20), (0.32, 0.3, 0, 1.4, 40),
                           (-0.32, 0.3, 0, 1.7, 0)]).scaled(1, 1, 1.9),
        "tendrils": tendril.ring(4).turned(45),
        "pumpkin_cap": (lathe([(0.3, -0.3), (0.3, -0.04), (0.2, 0.06), (0, 0.09)], "goo", 10, 0.25)
                        + _bubbles([(0.08, -0.08, 0.05, 1, 0)])).at(z=0.8),
    }


def models():
    meshes = {"pumpkin": pumpkin(), "pumpkin_reduced": pumpkin(far=True),
              "dead_pumpkin": dead_pumpkin(), "dead_pumpkin_reduced": dead_pumpkin(far=True)}
    for name, piece in (("corner", giant_corner()), ("edge", giant_edge()), ("middle", giant_middle())):
        inward = {"corner": (0.1, 0.1), "edge": (0, 0.1), "middle": (0, 0)}[name]
        meshes[f"pumpkin_{name}"] = piece
        meshes[f"pumpkin_{name}_stem"] = piece + _crown().at(*inward)
    named = {"Crops/" + name: mesh for name, mesh in meshes.items()} | {"Goo/" + n: m for n, m in goo().items()}
    return {name: mesh.without_underside() for name, mesh in named.items()}
