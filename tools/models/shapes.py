"""The solids and outlines that the models are put together from."""

from itertools import combinations, product
from math import cos, pi, radians, sin, sqrt

import numpy as np

from mesh import face, join
from palette import PLAIN


def circle(radius, sides=12):
    return arc(radius, 0, 360 - 360 / sides, sides - 1)


def arc(radius, start, end, steps, centre=(0, 0)):
    angles = (radians(start + (end - start) * i / steps) for i in range(steps + 1))
    return [(centre[0] + radius * cos(a), centre[1] + radius * sin(a)) for a in angles]


def rectangle(width, height, cut=0.0):
    """With `cut`, the corners are cut off."""
    x, y = width / 2, height / 2
    if not cut:
        return [(-x, -y), (x, -y), (x, y), (-x, y)]
    half = [(-x + cut, -y), (x - cut, -y), (x, -y + cut), (x, y - cut)]
    return half + [(-a, -b) for a, b in half]


def star(outer, inner, points=5):
    radii = [outer, inner] * points
    return [(-r * sin(pi * i / points), r * cos(pi * i / points)) for i, r in enumerate(radii)]


def loft(rings, colour, closed=True):
    """The skin over rings of points. `colour` is one name, or a list with one for each band."""
    colours = [colour] * len(rings) if isinstance(colour, str) else colour
    count = len(rings[0])
    return join(face([low[i], low[(i + 1) % count], high[(i + 1) % count], high[i]], band)
                for low, high, band in zip(rings, rings[1:], colours)
                for i in range(count if closed else count - 1))


def lathe(profile, colour, sides=8, groove=0.0):
    """A profile of (radius, z), bottom to top, spun round z. `groove` sinks every other meridian."""
    unit = [(x * (1 - groove * (i % 2)), y * (1 - groove * (i % 2))) for i, (x, y) in enumerate(circle(1, sides))]
    return loft([[(x * r, y * r, z) for x, y in unit] for r, z in profile], colour).shaded()


def cylinder(radius, height, colour, sides=8, top=None):
    """Stands on z = 0; `top` is another radius for its upper end."""
    upper = radius if top is None else top
    return (lathe([(radius, 0), (upper, height)], colour, sides)
            + flat(circle(radius, sides), colour, 0.7).inside_out()
            + face([(x, y, height) for x, y in circle(upper, sides)], colour, 0.25))


def cone(radius, height, colour, sides=6):
    """Open below."""
    return lathe([(radius, 0), (0, height)], colour, sides)


def ball(radius, colour, sides=8, bands=5):
    return lathe(arc(radius, -90, 90, bands), colour, sides)


def dome(radius, colour, sides=8, bands=3):
    return lathe(arc(radius, 0, 90, bands), colour, sides)


def bead(radius, colour):
    """The cheapest thing that reads as a ball."""
    return ball(radius, colour, 4, 2)


def hoop(radius, thickness, colour, sides=12, around=4):
    return lathe(arc(thickness, -180, 180, around, (radius, 0)), colour, sides)


def _outward(points, colour):
    polygon = face(points, colour)
    return polygon if polygon.faces[0].normal() @ np.mean(points, axis=0) > 0 else polygon.inside_out()


def boulder(radius, colour, seed=0, fine=False):
    """An uneven ball of 20 facets, or of 80 when `fine`."""
    phi = (1 + sqrt(5)) / 2
    corners = [np.roll((0, a, b * phi), shift) for a, b in product((-1, 1), repeat=2) for shift in range(3)]
    facets = [t for t in combinations(corners, 3)
              if all(np.linalg.norm(p - q) < 2.1 for p, q in combinations(t, 2))]
    if fine:
        facets = [part for a, b, c in facets for part in
                  ((a, a + b, a + c), (b, a + b, b + c), (c, a + c, b + c), (a + b, b + c, a + c))]
    waves = np.random.default_rng(seed).normal(size=(3, 3)) * 3

    def surface(point):
        direction = point / np.linalg.norm(point)
        return direction * radius * (1 + 0.05 * np.sin(waves @ direction + seed).sum())

    return join(_outward([surface(p) for p in facet], colour) for facet in facets).turned(seed * 47).shaded(0.85, 0.15)


def _triangulate(outline):
    """Ear clipping, for a simple counter-clockwise outline."""
    def left_of(a, b, p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

    def is_ear(a, b, c):
        others = (p for p in rest if p not in (a, b, c))
        return left_of(a, b, c) > -1e-12 and not any(
            min(left_of(a, b, p), left_of(b, c, p), left_of(c, a, p)) > -1e-12 for p in others)

    rest = [tuple(p) for p in outline]
    while len(rest) >= 3:
        ear = next(t for t in zip(rest[-1:] + rest, rest, rest[1:] + rest[:1]) if len(rest) == 3 or is_ear(*t))
        rest.remove(ear[1])
        yield ear


def flat(outline, colour, shade=PLAIN):
    """A counter-clockwise outline at z = 0, facing up."""
    return join(face([(x, y, 0) for x, y in triangle], colour, shade) for triangle in _triangulate(outline))


def slab(outline, height, colour, taper=1.0):
    """An outline raised from z = 0; `taper` shrinks its top towards the origin."""
    walls = loft([[(x, y, 0) for x, y in outline], [(x * taper, y * taper, height) for x, y in outline]], colour)
    return (walls.shaded(0.65, 0.4) + flat(outline, colour, 0.65).inside_out()
            + flat(outline, colour, 0.3).scaled(taper, taper, 1).at(z=height))


def badge(outline, depth, colour):
    """An outline standing upright and facing south, bevelled front and back."""
    half = slab(outline, depth / 2, colour, 0.86).above(0)
    return (half + half.scaled(1, 1, -1)).pitched(90).shaded(0.6, 0.2)


def box(width, depth, height, colour, bevel=0.0):
    """Stands on z = 0."""
    if not bevel:
        return slab(rectangle(width, depth), height, colour)
    outer = rectangle(width, depth, bevel)
    inner = [(np.clip(x, bevel - width / 2, width / 2 - bevel), np.clip(y, bevel - depth / 2, depth / 2 - bevel))
             for x, y in outer]
    levels = ((inner, 0), (outer, bevel), (outer, height - bevel), (inner, height))
    rings = [[(x, y, z) for x, y in outline] for outline, z in levels]
    return (loft(rings, colour) + face(rings[0][::-1], colour) + face(rings[-1], colour)).shaded(0.65, 0.3)


def tube(path, radius, colour, sides=5):
    """A closed pipe through 3D points. `radius` is one number, or a list with one for each point."""
    path = np.array(path, dtype=float)
    rings = []
    side = np.array([0.31, 0.95, 0.02])
    for point, ahead, r in zip(path, np.gradient(path, axis=0), np.broadcast_to(radius, len(path))):
        ahead = ahead / np.linalg.norm(ahead)
        side = side - ahead * (side @ ahead)
        side /= np.linalg.norm(side)
        rings.append([point + side * x + np.cross(ahead, side) * y for x, y in circle(r, sides)])
    return (loft(rings, colour) + face(rings[0][::-1], colour) + face(rings[-1], colour)).shaded(0.6, 0.3)


def leaf(length, width, colour, droop=0.15):
    """Folded along its rib; grows from the origin towards +y."""
    tip, rib = (0, length, -droop * length), (0, length * 0.55, 0)
    edge = (width / 2, length * 0.55, width * 0.18)
    half = face([(0, 0, 0), edge, rib], colour) + face([rib, edge, tip], colour)
    return half.paired().shaded(0.65, 0.15, axis=1).two_sided()


def blade(length, width, colour):
    """A leaf of two triangles, seen from above only."""
    outline = [(0, 0, 0), (width / 2, length * 0.6, 0), (0, length, 0), (-width / 2, length * 0.6, 0)]
    return face(outline, colour).shaded(0.65, 0.15, axis=1)


def ribbon(path, width, colour, shade=PLAIN):
    """A painted line through 2D points at z = 0. A path that ends where it began is a loop."""
    path = np.array(path, dtype=float)
    steps = np.diff(path, axis=0)
    steps /= np.linalg.norm(steps, axis=1, keepdims=True)
    first, last = (steps[-1], steps[0]) if np.allclose(path[0], path[-1]) else (steps[0], steps[-1])
    rails = []
    for point, before, after in zip(path, [first, *steps], [*steps, last]):
        mitre = (before + after) / max(1 + before @ after, 0.5) * width / 2
        rails.append([(*(point + sign * np.array([-mitre[1], mitre[0]])), 0) for sign in (-1, 1)])
    return join(face([a[0], b[0], b[1], a[1]], colour, shade) for a, b in zip(rails, rails[1:]))


def crystal(radius, height, colour, sides=5):
    return lathe([(radius * 0.7, 0), (radius, height * 0.7), (0, height)], colour, sides).shaded(0.8, 0)
