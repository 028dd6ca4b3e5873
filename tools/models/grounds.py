"""Decorations of block faces. They are built on z = 0 and lifted onto the face at the end.

Walls show thousands of them, so the common ones have only a handful of triangles.
"""

from digits import digit
from mesh import face, join
from shapes import (arc, blade, circle, cone, crystal, flat, lathe, loft, rectangle, ribbon, slab, star)

# How far paint lies above what it is painted on, so that the two never flicker.
PAINT = 0.012

MUSHROOM_COLOURS = ("red", "blue", "yellow", "purple", "leaf", "white")


def _tile(colour, size=1.0, shade=0.4):
    return flat(rectangle(size, size), colour, shade).at(z=PAINT)


def _stone(radius, colour, sides=5, height=0.06):
    return slab(circle(radius, sides), height, colour, 0.7)


def _lines(paths, width, colour, layer=1, shade=0.4):
    return join(ribbon(path, width, colour, shade) for path in paths).at(z=PAINT * layer)


def daisies():
    daisy = flat(star(0.075, 0.04), "white", 0.2) + cone(0.03, 0.02, "yellow", 4)
    return daisy.scattered([(0.17, -0.4, 0.09, 1, 0), (-0.16, 0.15, 0.2, 0.9, 30)])


def clover():
    return blade(0.09, 0.09, "leaf").pitched(12).ring(3).scattered(
        [(-0.17, -0.42, 0.03, 1, 0), (0.41, 0.16, 0.03, 1.1, 40), (0.15, -0.16, 0.04, 0.9, 80)])


def grassland_side():
    fringe = [(0.5, 0.27), (0.36, 0.17), (0.2, 0.29), (0.02, 0.13), (-0.16, 0.28), (-0.33, 0.19), (-0.5, 0.27)]
    earth = flat([(-0.5, -0.5), (0.5, -0.5), *fringe], "wood").shaded(0.42, 0.62, axis=1)
    return earth.scaled(1 + PAINT, 1, 1).at(z=PAINT / 2)


def soil(colour, puddle_length=0.0):
    ridge = slab(rectangle(0.96, 0.25), 0.06, colour).warped(
        lambda p: p * [[1 - 1.2 * z, 1 - 9 * z, 1] for z in p[:, 2]]).shaded(0.6, 0.2)
    mesh = _tile(colour, shade=0.65) + join(ridge.at(0, y, PAINT) for y in (-0.32, 0, 0.32))
    if puddle_length:
        puddle = flat(circle(0.5, 6), "water", 0.6).scaled(puddle_length, 0.11, 1)
        mesh += puddle.at(puddle_length / 2 - 0.42, 0.16, 2.4 * PAINT).ring(2)
    return mesh


def loam():
    sprout = blade(0.11, 0.08, "lime").pitched(25).ring(2)
    return (_stone(0.13, "rust", height=0.04).scattered([(-0.3, 0.28, 0, 1, 0), (0.31, -0.3, 0, 1.1, 30)])
            + sprout.scattered([(0.32, 0.3, 0.02, 1, 40), (-0.32, -0.32, 0.02, 1, 110), (0, 0, 0.02, 1, 80)]))


def peat():
    sods = slab(rectangle(0.42, 0.42), 0.035, "mud", 0.8).at(0.24, 0.24).ring(4)
    return sods + cone(0.06, 0.05, "mint", 3).at(0.36, 0.3, 0.03).ring(3)


def pebbles():
    return _stone(0.1, "stone", 4).scattered([(-0.24, 0.18, 0, 1.1, 20)]) + cone(0.08, 0.05, "tan", 4).at(0.22, -0.22)


def roots():
    return _lines([[(-0.1, 0.5), (0.02, 0.2), (-0.1, -0.05), (-0.04, -0.28)], [(0.02, 0.2), (0.24, 0.02)]], 0.045, "tan")


def fossil():
    spiral = [arc(0.03 + 0.02 * i, 50 * i, 50 * i, 1)[0] for i in range(11)]
    return _lines([spiral], 0.06, "cream")


def rock_slabs():
    return (slab(rectangle(0.46, 0.24), 0.04, "stone", 0.8).at(-0.16, 0.2)
            + flat(rectangle(0.34, 0.14), "slate", 0.2).at(0.2, -0.22, PAINT))


def bedrock_plates():
    return cone(0.33, 0.09, "night", 4).turned(45).at(0.245, 0.245).ring(4)


def basalt_columns():
    column = _stone(0.24, "slate", 6, 0.03)
    return column.at(-0.2, 0.22) + column.scaled(1, 1, 2).at(0.2, 0) + column.scaled(1, 1, 1.4).at(-0.2, -0.22)


def clay_cracks():
    return _lines([[(-0.4, 0.2), (-0.1, 0.08), (0.08, -0.14), (0.38, -0.2)], [(-0.1, 0.08), (0.06, 0.36)]], 0.035,
                  "rust", shade=0.75)


def _terrace(floor):
    levels = ((1, 0), (0.94, 0.07), (0.84, 0.07), (0.8, 0))
    rim = loft([[(x, y, z) for x, y in rectangle(size, size)] for size, z in levels], "clay").shaded(0.6, 0.2)
    return rim + _tile(floor, 0.84).at(z=PAINT)


def dry_rice_terrace():
    return _terrace("tan") + clay_cracks().scaled(0.9, 0.9, 1).at(z=2 * PAINT)


def iron():
    nugget = slab(circle(0.15, 5), 0.08, "silver", 0.6)
    return nugget.scattered([(-0.2, 0.2, 0, 1.1, 0), (0.1, -0.24, 0, 0.9, 30)]) + cone(0.13, 0.08, "rust", 4).scattered(
        [(0.25, 0.16, 0, 1, 10), (-0.27, -0.2, 0, 0.75, 50)])


def quartz():
    spike = crystal(0.09, 0.3, "ice", 4)
    return (spike.at(z=-0.04) + crystal(0.08, 0.34, "pink", 4).pitched(58).at(0, -0.05, -0.02).ring(3)).turned(20)


def coal():
    return cone(0.17, 0.09, "black", 5).shaded(0.5, 0).scattered(
        [(-0.22, 0.22, 0, 1.1, 0), (0.22, 0.14, 0, 0.85, 25), (0.12, -0.24, 0, 1.15, 50), (-0.26, -0.2, 0, 0.7, 10)])


def sand_ripples():
    wave = [(-0.38, -0.03), (-0.14, 0.04), (0.12, -0.04), (0.38, 0.03)]
    return _lines([[(x, y + row) for x, y in wave] for row in (-0.2, 0.2)], 0.05, "tan", shade=0.25)


def limestone_bricks():
    return _lines([[(-0.5, 0), (0.5, 0)], [(-0.5, -0.48), (0.5, -0.48)], [(-0.22, 0), (-0.22, 0.5)],
                   [(0.22, -0.5), (0.22, 0)]], 0.04, "tan", shade=0.5)


def mushroom(index):
    """The number of spots tells the colours apart for those who cannot."""
    cushion = slab(rectangle(0.98, 0.98, 0.14), 0.05, MUSHROOM_COLOURS[index], 0.86)
    spot = flat(circle(0.2 if index == 0 else 0.125 - 0.006 * index, 6), "rose" if index == 5 else "white", 0.2)
    return cushion + spot.at(0, 0.25 if index else 0, 0.05 + PAINT).ring(index + 1).turned(35)


def dynamite_crate():
    stick = loft([[(x, y, z) for y in (0.44, -0.44)] for x, z in arc(0.14, 180, 0, 3)], "red", closed=False)
    sticks = join(stick.scaled(1, 1, 0.45).at(x) for x in (-0.29, 0, 0.29))
    return _tile("crimson", 0.94, 0.8) + sticks + flat(rectangle(0.9, 0.16), "cream").at(z=0.066)


def _soot(mark=None):
    plate = slab(rectangle(0.94, 0.94), 0.02, "night", 0.94)
    return plate + mark.at(z=0.02 + PAINT) if mark else plate


def _soot_marks():
    colours = ("water", "grass", "red", "goo", "orange", "teal", "yellow", "white")
    marks = {f"soot_{n}": _soot(digit(n, colour, 0.1).scaled(0.66)) for n, colour in enumerate(colours, 1)}
    return marks | {"soot_blank": _soot(), "soot_dot": _soot(flat(circle(0.09, 8), "silver"))}


def _cross(size, width, colour, layer):
    return _lines([[(-size, -size), (size, size)], [(-size, size), (size, -size)]], width, colour, layer)


def treasure_map():
    sheet = slab([(-0.42, -0.34), (0.05, -0.38), (0.42, -0.33), (0.39, 0), (0.43, 0.35), (-0.1, 0.38), (-0.41, 0.33),
                  (-0.37, 0.05)], 2 * PAINT, "cream")
    trail = [[(-0.3, -0.22), (-0.18, -0.2)], [(-0.12, -0.17), (-0.1, -0.05)], [(-0.08, 0.02), (0.04, 0.08)]]
    island = flat(circle(0.11, 5), "grass").at(-0.22, 0.18, 3 * PAINT) + flat(circle(0.1, 6), "water").at(0.22, -0.18, 3 * PAINT)
    return sheet + _lines(trail, 0.04, "bark", 3) + island + _cross(0.09, 0.06, "red", 3).at(0.22, 0.15)


def treasure_path(is_live):
    if is_live:
        return slab(circle(0.36, 4), 0.04, "gold", 0.8) + flat(circle(0.13, 4), "cream", 0).at(z=0.04 + PAINT)
    shard = slab([(0.02, 0.02), (0.3, 0.02), (0.02, 0.3)], 0.03, "stone", 0.85)
    return join(shard.turned(90 * i + twist).at(*offset) for i, (twist, offset) in enumerate(
        [(10, (0.05, 0.04)), (-12, (-0.03, 0.07)), (18, (-0.07, -0.02))]))


def treasure_goal():
    return _lines([circle(0.42) + circle(0.42)[:1]], 0.06, "gold") + _cross(0.22, 0.14, "red", 2)


def _rib(start, end, start_width, end_width):
    """A swelling of a petrified pumpkin's skin along the x axis."""
    section = [(-0.5, 0), (-0.25, 0.07), (0.25, 0.07), (0.5, 0)]
    rings = [[(x, y * width, z) for y, z in section[::-1]] for x, width in ((start, start_width), (end, end_width))]
    return (loft(rings, "amber", closed=False) + face(rings[0][::-1], "amber") + face(rings[1], "amber")).shaded(0.75, 0.2)


def _petrified():
    """Top pieces are made for the east or north-east of the stalk; wall pieces are turned so that +x is up."""
    def ribs(places, end=0.5, end_width=0.46):
        return join(_rib(-0.5, end, 0.46, end_width).at(y=y) for y in places)

    def fan(reach, angles):
        return join(_rib(0.1, reach / (1 + abs(angle - 45) / 110), 0.08, 0.4).turned(angle) for angle in angles).at(-0.5, -0.5)

    crust = _stone(0.13, "stone")
    stalk = lathe([(0.46, 0), (0.2, 0.08), (0.14, 0.26), (0, 0.28)], "olive", 10, 0.3)
    pieces = {
        "top_middle": stalk, "top_diagonal": fan(1.25, (20, 45, 70)), "top_corner": fan(1.05, (26, 64)) + crust.at(0.3, 0.3),
        "straight": ribs((-0.25, 0.25)), "straight_edge": ribs((-0.25, 0.25), 0.47, 0.34),
    }
    for side, sign in (("l", 1), ("r", -1)):
        pieces[f"side_edge_{side}"] = ribs([-0.25 * sign]) + _rib(-0.5, 0.5, 0.3, 0.3).at(y=0.2 * sign)
        pieces[f"side_corner_{side}"] = (ribs([-0.25 * sign], 0.47, 0.34) + _rib(-0.5, 0.12, 0.3, 0.14).at(y=0.2 * sign)
                                         + crust.at(0.31, 0.28 * sign))
    return {"petrified_" + name: mesh for name, mesh in pieces.items()}


def models():
    plain = (daisies, clover, grassland_side, loam, peat, pebbles, roots, fossil, rock_slabs, bedrock_plates,
             basalt_columns, clay_cracks, dry_rice_terrace, iron, quartz, coal, sand_ripples, limestone_bricks,
             dynamite_crate, treasure_map, treasure_goal)
    meshes = {build.__name__: build() for build in plain} | _soot_marks() | _petrified() | {
        "soil": soil("earth"), "soil_damp": soil("damp", 0.2), "soil_wet": soil("mud", 0.72),
        "rice_terrace": _terrace("water"),
        "block_red": slab(circle(0.3, 10), 0.05, "red", 0.85),
        "block_green": slab(circle(0.38, 3), 0.05, "leaf", 0.8).turned(90).at(y=-0.07),
        "block_blue": slab(rectangle(0.54, 0.54), 0.05, "blue", 0.82),
        "treasure_path": treasure_path(True), "treasure_path_broken": treasure_path(False),
    } | {f"mushroom_{index}": mushroom(index) for index in range(len(MUSHROOM_COLOURS))}
    return {"Grounds/" + name: mesh.without_underside().at(z=0.5) for name, mesh in meshes.items()}
