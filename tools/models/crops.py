"""Everything that stands on a cell, apart from pumpkins. `far` asks for the reduced mesh."""

import numpy as np

from digits import digit
from mesh import face, join
from shapes import (arc, ball, bead, blade, boulder, box, circle, cone, dome, flat, lathe, leaf, loft,
                    rectangle, slab, star, tube)

# Traced grass blends between at most four points of one palette column.
_GRASS_SHADES = (0.1, 0.3, 0.45, 0.6)
GRASS_COLOUR = "lime"

# These are built facing the viewer. A file faces north, and the game turns it to the south.
_WITH_A_FRONT = ("sunflower", "cactus", "treasure_chest")


def grass_boxes():
    """(x, y, width, height, shade) of every blade: tufts of four, the tall blades the lighter."""
    random = np.random.default_rng(5)
    blades = []
    for column in (-0.31, 0, 0.31):
        for row in (-0.31, 0, 0.31):
            x, y = np.array([column, row]) + random.uniform(-0.05, 0.05, 2)
            tallest = random.uniform(0.36, 0.5)
            spots = random.permutation([(-.065, -.035), (.035, -.07), (.07, .04), (-.035, .07)])
            for rank, (dx, dy) in enumerate(spots):
                blades.append((x + dx, y + dy, 0.078 + 0.008 * rank, tallest * (1 - 0.21 * rank), _GRASS_SHADES[rank]))
    return blades


def _grass_blade(x, y, width, height, shade):
    return box(width, width, height, GRASS_COLOUR).shaded(shade, shade).at(x, y)


def grass(far=False):
    if far:
        return join(slab(circle(0.15, 3), height * 0.9, GRASS_COLOUR, 0.55).shaded(0.55, 0.15).turned(900 * x).at(x * 0.87, y * 0.87)
                    for x, y, _, height, _ in grass_boxes()[::4])
    return join(_grass_blade(*each) for each in grass_boxes())


def bush(far=False):
    lobes = [(0.02, 0.1, 0.36, 0.31), (-0.2, -0.13, 0.19, 0.24), (0.22, -0.12, 0.18, 0.23)]
    mesh = join(boulder(r, "leaf", seed, not far).at(x, y, z) for seed, (x, y, z, r) in enumerate(lobes))
    mesh = mesh.above(0.04).shaded(0.95, 0.05)
    berries = [(-0.06, -0.1, 0.58), (0.27, -0.24, 0.35), (-0.27, -0.27, 0.33), (0.18, 0.12, 0.62),
               (0.1, -0.31, 0.22), (-0.2, 0.17, 0.56), (-0.31, -0.02, 0.38)]
    if far:
        return mesh + join(cone(0.07, 0.07, "red", 3).at(*at) for at in berries[:3])
    return mesh + join(ball(0.05, "red", 5, 3).at(*at) for at in berries)


def carrot_top(far=False):
    if far:
        return blade(0.36, 0.2, "leaf").pitched(45).ring(4)
    return leaf(0.36, 0.18, "leaf").pitched(52).ring(4) + leaf(0.44, 0.15, "grass").pitched(76).ring(2).turned(45)


def whole_carrot():
    root = lathe([(0, -0.62), (0.06, -0.5), (0.15, -0.1), (0.16, 0.02), (0.11, 0.09), (0, 0.1)], "orange")
    return root + carrot_top().at(z=0.08)


def carrot(far=False):
    profile = [(0.1, 0), (0.15, 0.19), (0, 0.25)] if far else [(0.1, 0), (0.145, 0.17), (0.11, 0.24), (0, 0.25)]
    plant = lathe(profile, "orange", 4 if far else 7) + carrot_top(far).scaled(0.85).at(z=0.23)
    return plant.scattered([(-0.22, -0.2, 0, 1, 10), (0.23, -0.13, 0, 0.92, 55), (-0.02, 0.22, 0, 1.08, 30)])


def tree(far=False):
    sides = 6 if far else 14
    mesh = lathe([(0.14, 0), (0.09, 0.34)], "bark", 4 if far else 6)
    for level, (radius, foot, height) in enumerate([(0.48, 0.26, 0.46), (0.38, 0.52, 0.4), (0.26, 0.78, 0.38)]):
        profile = [(radius, 0), (0, height)]
        if not far:
            profile = [(radius * 0.8, -0.04), (radius, 0.02), (radius * 0.55, height * 0.42), (0, height)]
        # Light at the rim and dark under the next tier, so that the tiers are told apart from above.
        tier = lathe(profile, "forest", sides, 0 if far else 0.16).shaded(0, 1 if level < 2 else 0.1)
        mesh += tier.turned(25 * level).at(z=foot)
    return mesh


def sunflower_head(petals, far=False, colour="yellow"):
    width = min(1.75 / petals, 0.2)
    if far:
        return blade(0.41, width, colour).ring(petals) + cone(0.17, 0.06, "bark").at(z=0.005)
    outline = [(-width * 0.25, 0.12), (width * 0.25, 0.12), (width / 2, 0.28), (0, 0.42), (-width / 2, 0.28)]
    petal = face([(x, y, 0) for x, y in outline], colour).shaded(0.55, 0.1, axis=1).two_sided().pitched(7)
    seeds = lathe([(0, -0.08), (0.17, 0), (0.16, 0.055), (0.09, 0.08), (0, 0.065)], ["leaf", "bark", "bark", "damp"], 9)
    return petal.ring(petals) + seeds


def sunflower(petals, far=False):
    height = 0.42 + 0.025 * (petals - 7)
    head = sunflower_head(petals, far).scaled(0.82 + 0.028 * (petals - 7)).pitched(30).at(0, 0, height)
    if far:
        return head + cone(0.06, height, "leaf", 3).at(y=0.04) + blade(0.4, 0.2, "leaf").pitched(25).turned(120).paired()
    stem = tube([(0, 0.03, 0), (0, 0.08, height * 0.6), (0, 0.03, height - 0.04)], 0.035, "leaf", 4)
    return head + stem + leaf(0.4, 0.22, "leaf", 0.3).pitched(28).turned(125).paired().at(0, 0.04, 0.08)


def pyramid_sunflower():
    head = sunflower_head(12, colour="gold").scaled(1.15) + sunflower_head(12, colour="orange").turned(15).at(z=-0.03)
    jewel = lathe([(0.13, 0.07), (0.08, 0.15), (0, 0.16)], "teal", 6)
    pot = lathe([(0.2, 0), (0.27, 0.18), (0.3, 0.18), (0.3, 0.25), (0, 0.23)], ["sand", "teal", "teal", "damp"], 6)
    stem = tube([(0, 0, 0.2), (0, 0.07, 0.5), (0, 0.02, 0.76)], 0.045, "leaf")
    return (head + jewel).pitched(28).at(z=0.8) + pot + stem + leaf(0.42, 0.2, "leaf").pitched(25).ring(4).at(z=0.28)


def blossom(radius, colour):
    return blade(radius, radius * 0.75, colour).two_sided().pitched(25).ring(5) + cone(radius * 0.3, radius * 0.4, "yellow", 4)


def cactus_body(number, is_sorted=True, far=False):
    """It grows with its number, and gains an arm at 2, 4 and 7. Out of order it browns and sags."""
    colour = "cactus" if is_sorted else "olive"
    height, radius = 0.34 + 0.068 * number, 0.22 - 0.005 * number
    profile = [(radius * 0.8, 0), (radius, height * 0.3), (radius, height - 0.13), (radius * 0.65, height - 0.035),
               (0, height)]
    mesh = lathe(profile[::2], colour, 5) if far else lathe(profile, colour, 12, 0.18)
    for first, degrees, level in ((2, 8, 0.4), (4, 172, 0.3), (7, 75, 0.5)):
        if number >= first:
            rise = (0.13 + 0.022 * number) * (1 if is_sorted else -0.5)
            path = [(0.08, 0, 0), (0.27, 0, 0.02), (0.33, 0, rise * 0.45), (0.33, 0, rise), (0.33, 0, rise * 1.2)]
            arm = tube(path[:2] + path[4:], [0.09, 0.1, 0.06], colour, 3) if far else tube(
                path, [0.07, 0.08, 0.085, 0.08, 0.035], colour, 6)
            mesh += arm.turned(degrees).at(z=height * (level if is_sorted else level + 0.2))
    if is_sorted:
        mesh += (cone(0.09, 0.07, "pink", 3) if far else blossom(0.13, "pink")).at(z=height - 0.01)
    return mesh.shaded(0.75, 0.15).rolled(0 if is_sorted else 7)


def cactus(number, is_sorted, far=False):
    body = cactus_body(number, is_sorted, far).at(y=0.08)
    if far:
        return body
    label = slab(rectangle(0.24, 0.28, 0.04), 0.03, "cream") + digit(number, "mud", 0.5).scaled(0.21).at(z=0.036)
    # On a stake in the gap beside the cactus, and high enough to show over the tallest one in front.
    return body + label.pitched(50).at(0.33, -0.3, 0.36) + box(0.04, 0.04, 0.32, "wood").at(0.33, -0.27)


def bamboo_cane(radius, far=False):
    """One level high, so that stages stack."""
    if far:
        return lathe([(radius, 0), (radius, 0.9), (radius * 1.3, 1)], ["lime", "straw"], 4) + flat(
            circle(radius * 1.3, 4), "straw").at(z=1)
    joint = lathe([(radius * 1.15, 0), (radius, 0.08), (radius, 0.43), (radius * 1.25, 0.47), (radius * 1.15, 0.5)],
                  ["grass", "lime", "straw", "straw"], 6).shaded(0.6, 0.25)
    return joint + joint.at(z=0.5) + flat(circle(radius * 1.15, 6), "cream").at(z=1)


def bamboo(stage, far=False):
    make_leaf = blade if far else leaf
    sprig = make_leaf(0.33, 0.11, "leaf").pitched(20)
    mesh = bamboo_cane(0.115, far) + (sprig.turned(25) + sprig.turned(-25)).at(y=0.09).scattered(
        [(0, 0, 0.5, 1, 110), (0, 0, 0.8, 0.9, 265)])
    if stage == "base":
        shoot = cone(0.085, 0.3, "tan", 3 if far else 5)
        mesh += shoot.scattered([(0.24, -0.2, 0, 1, 0), (-0.26, -0.12, 0, 0.7, 30)])
    if stage == "flower":
        mesh += make_leaf(0.4, 0.24, "rose").pitched(22).ring(6).at(z=0.98) + cone(0.13, 0.16, "yellow").at(z=1)
        if not far:
            mesh += leaf(0.3, 0.17, "pink").pitched(48).ring(6).turned(30).at(z=1)
    return mesh


def rice_ear():
    stalk = tube([(0, 0, 0), (0, 0.04, 0.36), (0, 0.09, 0.46)], 0.018, "grass", 3)
    return stalk + tube([(0, 0.07, 0.44), (0, 0.14, 0.49), (0, 0.21, 0.44), (0, 0.24, 0.33)], [0.02, 0.06, 0.055, 0], "straw", 4)


def rice(far=False):
    if far:
        clump = blade(0.42, 0.16, "grass").pitched(52).ring(5) + bead(0.11, "straw").at(z=0.38)
    else:
        clump = blade(0.42, 0.12, "grass").pitched(55).two_sided().ring(7) + rice_ear().ring(2)
    return clump.scattered([(-0.22, -0.2, 0, 1, 60), (0.22, -0.17, 0, 0.9, 120), (0, 0.22, 0, 1.1, 95)])


def spark(radius):
    rays = flat(star(radius, radius * 0.4, 5), "yellow", 0).two_sided()
    return rays.pitched(50) + bead(radius * 0.45, "orange")


def dynamite(far=False):
    sides = 4 if far else 7
    stick = lathe([(0.125, 0), (0.125, 0.52), (0, 0.53)], ["red", "cream"], sides).at(y=0.14)
    mesh = stick.ring(3) + lathe([(0.285, 0.19), (0.285, 0.3), (0.1, 0.31)], "night", 6).turned(30)
    if far:
        return mesh + bead(0.09, "yellow").at(z=0.66)
    fuse = tube([(0, 0, 0.45), (0, 0, 0.62), (0.07, 0, 0.71), (0.17, 0, 0.72)], 0.02, "bark", 4)
    return mesh + fuse + spark(0.13).at(0.2, 0, 0.73)


def apple():
    profile = [(0, 0.03), (0.15, 0), (0.29, 0.16), (0.34, 0.36), (0.28, 0.52), (0.15, 0.57), (0, 0.5)]
    stalk = tube([(0, 0, 0.48), (0.01, 0, 0.62), (0.05, 0, 0.7)], 0.025, "bark", 4)
    return lathe(profile, "red", 10) + stalk + leaf(0.28, 0.16, "grass").pitched(25).turned(70).at(z=0.6)


def back_plate(size):
    return cone(size, size * 1.5, "orange", 4).scaled(0.45, 1, 1)


def dinosaur(far=False):
    """One round link of the tail, so that it joins its neighbours round a corner too."""
    body = ball(0.5, "cactus", 6 if far else 10, 4 if far else 6).pitched(90).scaled(0.8, 1, 0.66).at(z=0.3)
    plates = back_plate(0.15).scattered([(0, -0.24, 0.52, 0.85, 0), (0, 0, 0.59, 1.1, 0), (0, 0.24, 0.52, 0.85, 0)])
    mesh = body.shaded(0.85, 0.15) + plates
    if far:
        return mesh
    spots = dome(0.07, "mint", 5, 1).scaled(1, 1, 0.4).rolled(42)
    return mesh + (dome(0.12, "forest", 6, 2).scaled(1, 1.3, 1).at(0.33, 0.05) + spots.at(0.25, 0.12, 0.52)
                   + spots.scaled(0.7).at(0.26, -0.13, 0.51)).paired()


def hedge_wall(far=False):
    """Astride the north edge. Its ends reach the middle of the next wall, which closes the corners."""
    stations = [(-0.6, 0.8, 0.42), (-0.5, 1, 0.47), (0, 1.05, 0.5)]
    if not far:
        stations[2:] = [(-0.33, 0.85, 0.45), (-0.17, 1.2, 0.52), (0, 0.9, 0.46)]
    stations += [(-x, girth, height) for x, girth, height in stations[-2::-1]]
    section = [(0.1, 0), (0.12, 0.78), (0.06, 1), (-0.06, 1), (-0.12, 0.78), (-0.1, 0)]
    rings = [[(x, y * girth, z * height) for y, z in section] for x, girth, height in stations]
    mesh = loft(rings, "forest", closed=False) + face(rings[0][::-1], "forest") + face(rings[-1], "forest")
    return mesh.shaded(0.9, 0.05).at(y=0.5)


def _chest_lid(width, radius, colour):
    rings = [[(x, y, z * 0.8) for y, z in arc(radius, 0, 180, 5)] for x in (-width / 2, width / 2)]
    return (loft(rings, colour) + face(rings[0][::-1], colour) + face(rings[1], colour)).shaded(0.5, 0.2)


def coin(radius=0.1):
    return lathe([(0, 0), (radius, 0), (radius, radius * 0.3), (radius * 0.75, radius * 0.3), (radius * 0.7, radius * 0.22),
                  (0, radius * 0.22)], ["gold", "gold", "yellow", "amber", "gold"], 10).shaded(0.5, 0.25)


def chest(wood="wood", metal="gold", opening=0):
    straps = box(0.07, 0.43, 0.26, metal).at(x=0.2).paired()
    lid = _chest_lid(0.56, 0.2, wood) + _chest_lid(0.07, 0.22, metal).at(x=0.2).paired()
    latch = box(0.11, 0.04, 0.13, metal, 0.015).at(0, -0.21, -0.07) + bead(0.025, "black").at(0, -0.23, -0.02)
    hinged = (lid + latch).at(y=-0.2).pitched(-opening).at(0, 0.2, 0.26)
    return box(0.56, 0.4, 0.26, wood, 0.02) + straps + hinged


def buried_treasure():
    heap = dome(0.24, "yellow", 7, 2).scaled(1.05, 0.72, 0.5).at(z=0.25)
    gems = bead(0.065, "red").at(0.1, -0.05, 0.37) + bead(0.055, "teal").at(-0.1, -0.07, 0.35)
    spilt = coin(0.08).scattered([(-0.26, -0.34, 0, 1, 0), (0.1, -0.36, 0, 1, 20), (0.3, -0.32, 0, 1, 40)])
    return (chest("crimson", "silver", 75) + heap + gems).scaled(1.15) + spilt


def _with_reduced(name, build, *arguments):
    return {name: build(*arguments), name + "_reduced": build(*arguments, far=True)}


def models():
    meshes = {"sunflower_pyramid": pyramid_sunflower(), "apple": apple(), "treasure_chest": chest().scaled(1.15),
              "underground_treasure": buried_treasure()}
    for build in (grass, bush, carrot, tree, rice, dynamite, dinosaur, hedge_wall):
        meshes |= _with_reduced(build.__name__, build)
    for petals in range(7, 16):
        meshes |= _with_reduced(f"sunflower_{petals}", sunflower, petals)
    for number in range(10):
        meshes |= _with_reduced(f"cactus_{number}", cactus, number, True)
        meshes |= _with_reduced(f"cactus_unsorted_{number}", cactus, number, False)
    for stage in ("base", "stalk", "flower"):
        meshes |= _with_reduced(f"bamboo_{stage}", bamboo, stage)
    return {"Crops/" + name: (mesh.turned(180) if name.startswith(_WITH_A_FRONT) else mesh).without_underside()
            for name, mesh in meshes.items()}
