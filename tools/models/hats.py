"""Hats, built with their brim at z = 0. They stay within 0.45 of the axis, clear of the propellers."""

import crops
import items
import pumpkins
from mesh import join
from props import HEAD_TOP, auger
from shapes import (arc, badge, ball, bead, boulder, box, circle, cone, crystal, cylinder, dome, flat, hoop, lathe, leaf,
                    rectangle, slab, star, tube)


def _band(colour, radius=0.27, height=0.08):
    return cylinder(radius, height, colour, 10).at(z=-0.02)


def _jaunty(hat):
    """Pushed back, so that a wide brim does not hide the drone's face."""
    return hat.pitched(-12).at(0, 0.05, 0.02)


def straw_hat():
    profile = [(0, 0), (0.39, 0.0), (0.38, 0.025), (0.21, 0.03), (0.2, 0.1), (0.17, 0.19), (0, 0.22)]
    return _jaunty(lathe(profile, ["straw", "straw", "straw", "red", "straw", "straw"], 12).shaded(0.5, 0.2))


def _helmet(colour):
    shell = lathe([(0.34, -0.03), (0.33, 0), (0.28, 0.02), (0.25, 0.14), (0.15, 0.23), (0, 0.26)], colour, 10)
    return shell + tube([(0, y, z) for y, z in arc(0.255, 25, 150, 4)], 0.035, colour, 4)


def mining_hat():
    lamp = lathe([(0.06, 0), (0.095, 0.1), (0.07, 0.11), (0, 0.125)], ["slate", "slate", "ice"])
    return _helmet("yellow") + lamp.pitched(72).at(0, -0.2, 0.11)


def dinosaur_head():
    """Looks north, the way the drone flies."""
    skull = box(0.62, 0.56, 0.44, "cactus", 0.11).at(0, -0.02, -0.08) + box(0.48, 0.46, 0.24, "cactus", 0.07).at(0, 0.4, 0)
    jaw = box(0.42, 0.46, 0.11, "mint", 0.035).pitched(-14).at(0, 0.35, -0.2)
    eye = ball(0.105, "white", 7, 4).at(0.21, 0.13, 0.35) + ball(0.06, "black", 6, 3).at(0.235, 0.15, 0.41)
    teeth = join(cone(0.04, 0.09, "white", 4).pitched(180).at(0.18, y, 0.01) for y in (0.33, 0.44, 0.55))
    plates = crops.back_plate(0.12).scattered([(0, 0.02, 0.35, 0.9, 0), (0, -0.18, 0.34, 1.15, 0)])
    return skull + jaw + plates + (eye + teeth + bead(0.035, "forest").at(0.1, 0.52, 0.24)).paired()


def explosive_drill_hat():
    charge = cylinder(0.06, 0.3, "red", 6).at(z=-0.15).pitched(90).at(0.29, 0, 0.07)
    return _helmet("night") + auger(0.42, 0.16).pitched(180).at(z=0.28) + charge.paired()


def carrot_hat():
    root = lathe([(0.22, 0), (0.2, 0.15), (0.17, 0.17), (0.14, 0.32), (0.11, 0.34), (0.05, 0.55), (0, 0.6)], "orange")
    return root + leaf(0.28, 0.17, "leaf").pitched(8).at(0, 0.14, 0.03).ring(7)


def cactus_hat():
    return _band("sand", 0.24) + crops.cactus_body(4).scaled(0.85)


def gold_hat():
    points = (cone(0.085, 0.2, "gold", 4).pitched(-10).at(0, 0.22, 0.1) + bead(0.04, "red").at(0, 0.255, 0.31)).ring(6)
    return lathe([(0.25, -0.02), (0.28, 0.12), (0.2, 0.12)], "gold", 12) + dome(0.21, "crimson").at(z=0.06) + points


def tree_hat():
    crown = boulder(0.25, "leaf", 1, fine=True).at(z=0.46) + boulder(0.16, "grass", 2).at(0.18, -0.08, 0.36)
    return dome(0.26, "grass", 10, 2).scaled(1, 1, 0.35) + cylinder(0.08, 0.32, "bark", 6, 0.05) + crown


def pumpkin_hat():
    eye = flat(circle(0.075, 3), "mud").turned(90).pitched(62).at(0.13, -0.395, 0.41)
    grin = flat([(-0.17, 0.04), (-0.08, -0.05), (0.08, -0.05), (0.17, 0.04), (0, 0)], "mud").pitched(88).at(0, -0.46, 0.25)
    return (pumpkins.pumpkin() + eye.paired() + grin).scaled(0.7).at(z=-0.03)


def sunflower_hat():
    return _jaunty(crops.sunflower_head(12).scaled(1, 1, 1.8).at(z=0.05))


def golden(hat):
    """Cast in gold, and set in a laurel wreath with a star."""
    wreath = leaf(0.2, 0.1, "gold").pitched(25).turned(55).at(0, 0.29, 0).ring(10)
    return hat.painted("gold").at(z=0.03) + wreath + badge(star(0.11, 0.05), 0.05, "yellow").pitched(-25).at(0, -0.33, 0.1)


def bucket():
    pail = lathe([(0.29, -0.03), (0.29, 0.02), (0.265, 0.02), (0.2, 0.36), (0.17, 0.36), (0.17, 0.33), (0, 0.33)],
                 ["steel", "steel", "silver", "steel", "steel", "silver"], 10)
    handle = tube([(x, y, 0.06 + y * 0.25) for x, y in arc(0.31, 180, 360, 6)], 0.016, "slate", 4)
    return (pail + handle).rolled(8)


def coal_hat():
    wheel = cylinder(0.075, 0.04, "black").pitched(90)
    cart = slab(rectangle(0.4, 0.28), 0.2, "rust", 1.25).at(z=0.07) + join(
        wheel.at(x, y, 0.08) for x in (-0.13, 0.13) for y in (-0.15, 0.19))
    return cart + items.coal().scaled(0.5).at(0, 0.02, 0.29)


def rice_hat():
    weave = lathe([(0, 0), (0.43, -0.02), (0.3, 0.07), (0.27, 0.09), (0, 0.28)], ["tan", "cream", "tan", "cream"], 14, 0.04)
    return _jaunty(weave + crops.rice_ear().scaled(0.8).turned(-80).at(0.1, 0, 0.05))


def quartz_hat():
    return _band("purple") + crystal(0.1, 0.46, "ice", 6) + crystal(0.07, 0.3, "pink").pitched(-22).at(y=0.15).ring(5)


def bamboo_hat():
    canes = join(crops.bamboo_cane(0.1).scaled(0.7, 0.7, height).at(x, y) for x, y, height in (
        (0, 0.08, 0.55), (-0.14, -0.05, 0.4), (0.13, -0.07, 0.3)))
    return _band("forest") + canes + leaf(0.28, 0.1, "leaf").pitched(25).ring(3).at(0, 0.08, 0.45)


def dynamite_hat():
    plunger = cylinder(0.025, 0.22, "silver", 6).at(z=0.26) + tube([(-0.17, 0, 0.48), (0.17, 0, 0.48)], 0.04, "night", 6)
    warning = flat(circle(0.1, 3), "yellow").turned(90).pitched(90).at(0, -0.165, 0.12)
    return box(0.4, 0.32, 0.28, "red", 0.03) + plunger + warning


def traffic_cone():
    body = lathe([(0.2, 0.04), (0.155, 0.19), (0.115, 0.32), (0.05, 0.52), (0, 0.52)], ["orange", "white", "orange", "rust"], 10)
    return box(0.5, 0.5, 0.05, "orange", 0.015) + body


def traffic_cone_stack():
    return join(traffic_cone().scaled(1 - 0.1 * i).turned(25 * i).rolled(6 * i).at(0.015 * i, 0, 0.2 * i) for i in range(3))


def wizard_hat():
    peak = tube([(0, 0, 0), (0, 0, 0.25), (0.04, 0, 0.46), (0.17, 0, 0.58), (0.27, 0, 0.53)], [0.23, 0.15, 0.085, 0.04, 0],
                "indigo", 8)
    emblem = badge(star(0.085, 0.04), 0.03, "yellow").pitched(-18).at(0, -0.175, 0.22)
    return _jaunty(cylinder(0.4, 0.025, "indigo", 12) + peak + cylinder(0.235, 0.09, "gold", 8, 0.21) + emblem)


def trophy(colour, handles=True):
    cup = lathe([(0.13, 0.08), (0.04, 0.15), (0.04, 0.24), (0.17, 0.33), (0.22, 0.56), (0.185, 0.56), (0, 0.36)], colour, 10)
    handle = tube([(x, 0, z) for x, z in arc(0.1, -110, 100, 5, (0.22, 0.43))], 0.022, colour, 4)
    base = box(0.34, 0.34, 0.09, "night", 0.02)
    return base + cup + handle.paired() if handles else base + cup


def gold_trophy_hat():
    return trophy("gold") + badge(star(0.15, 0.07), 0.07, "yellow").at(z=0.66)


def relic_hat():
    steps = join(box(size, size, 0.09, "sand", 0.015).at(z=0.085 * i) for i, size in enumerate((0.48, 0.35, 0.22)))
    return steps + bead(0.1, "teal").scaled(1, 1, 1.5).at(z=0.45) + hoop(0.19, 0.018, "gold").pitched(20).at(z=0.45)


def top_hat():
    profile = [(0, 0), (0.34, 0.01), (0.34, 0.04), (0.2, 0.03), (0.2, 0.12), (0.23, 0.44), (0, 0.44)]
    return _jaunty(lathe(profile, ["night", "night", "night", "crimson", "night", "night"], 12))


def party_hat():
    stripes = lathe([(0.2 * (1 - i / 5), 0.1 * i) for i in range(6)], ["teal", "yellow", "rose", "yellow", "teal"], 10)
    return (stripes + boulder(0.07, "white").at(z=0.51) + hoop(0.2, 0.035, "white", 10)).rolled(10)


def cap():
    peak = slab(arc(0.24, 180, 360, 6), 0.025, "red").scaled(1, 1.2, 1).pitched(-10).at(y=-0.14)
    return dome(0.27, "blue", 10).scaled(1, 1, 0.85).at(z=-0.02) + peak.turned(25) + bead(0.04, "white").at(z=0.21)


def chef_hat():
    puffs = ball(0.14, "white", 7, 4).at(0, 0.16, 0.32).ring(5) + ball(0.17, "white", 7, 4).at(z=0.38)
    return (lathe([(0.22, -0.02), (0.21, 0.28)], "white", 16, 0.07) + puffs).shaded(0.6, 0.2)


def models():
    rewards = (carrot_hat, cactus_hat, gold_hat, tree_hat, pumpkin_hat, sunflower_hat)
    others = (straw_hat, mining_hat, explosive_drill_hat, bucket, coal_hat, rice_hat, quartz_hat, bamboo_hat, dynamite_hat,
              traffic_cone, traffic_cone_stack, wizard_hat, gold_trophy_hat, relic_hat, top_hat, party_hat, cap, chef_hat)
    meshes = {build.__name__: build() for build in rewards + others}
    meshes |= {"golden_" + build.__name__: golden(build()) for build in rewards}
    meshes |= {"dinosaur_hat": dinosaur_head().at(z=-0.08), "mushroom_hat": _jaunty(items.mushroom_cap().scaled(0.9)),
               "silver_trophy_hat": trophy("silver"), "wood_trophy_hat": trophy("wood", handles=False).scaled(0.85)}
    return {"Hats/" + name: mesh.at(z=HEAD_TOP) for name, mesh in meshes.items()}
