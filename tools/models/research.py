"""The icons of the research tree: a crop on its own little plot, or a tool that stands for an idea."""

import crops
import grounds
import hats
import items
import props
import pumpkins
from digits import digit
from mesh import join
from shapes import (arc, badge, ball, bead, boulder, box, circle, cone, cylinder, dome, flat, hoop, lathe, leaf, rectangle,
                    ribbon, slab, star, tube)


def _plot(plant, top="grass"):
    return (box(0.86, 0.86, 0.2, "earth", 0.04).at(z=-0.26) + box(0.9, 0.9, 0.11, top, 0.035).at(z=-0.11)).turned(20) + plant


def _decorated_block(colour, decoration):
    faces = decoration.without_underside().at(z=0.5)
    return (box(1, 1, 1, colour, 0.05).at(z=-0.5) + faces + faces.pitched(90).ring(4)).turned(28)


def _dial(radius, rim):
    """A round instrument lying face up; its face is at z = 0.1."""
    profile = [(0, 0), (radius, 0), (radius, 0.13), (radius * 0.84, 0.13), (radius * 0.82, 0.1), (0, 0.1)]
    return lathe(profile, [rim] * 4 + ["white"], 14).shaded(0.5, 0.25)


def _gear(radius, colour):
    tooth = [(1, -14), (1.28, -8), (1.28, 8), (1, 14)]
    outline = [arc(radius * r, 45 * i + a, 45 * i + a, 1)[0] for i in range(8) for r, a in tooth]
    return badge(outline, 0.16, colour) + cylinder(radius * 0.38, 0.18, "night").pitched(90).at(y=0.09)


def _pickaxe(head="steel"):
    blade = tube([(x, 0, z) for x, z in arc(0.55, 40, 140, 4, (0, -0.15))], [0, 0.06, 0.085, 0.06, 0], head, 4)
    return (cylinder(0.04, 0.95, "wood", 6).at(z=-0.47) + blade).rolled(35)


def speed():
    chevron = badge([(-0.2, -0.36), (0.02, -0.36), (0.28, 0), (0.02, 0.36), (-0.2, 0.36), (0.05, 0)], 0.18, "yellow")
    return chevron.painted("orange").at(x=-0.17) + chevron.at(x=0.17)


def expand():
    plots = join(items.turf_block(0.4).at(x, y) for x, y in ((-0.22, -0.22), (0.22, -0.22), (-0.22, 0.22)))
    return plots.turned(20) + props.arrow("yellow").rolled(225).scaled(0.9).at(0.24, 0.2, 0.6)


def plant():
    shoot = tube([(0, 0, 0), (0.03, 0, 0.25), (0, 0, 0.45)], 0.035, "grass")
    leaves = leaf(0.45, 0.3, "leaf").pitched(30).turned(80).paired().pitched(25).at(z=0.43)
    return dome(0.36, "soil", 9).scaled(1, 1, 0.45) + shoot + leaves


def watering():
    can = cylinder(0.27, 0.46, "blue", 10, 0.24) + flat(circle(0.17, 10), "indigo").at(z=0.465)
    spout = tube([(0.2, 0, 0.1), (0.52, 0, 0.42), (0.6, 0, 0.5)], [0.06, 0.04, 0.12], "silver", 7)
    handle = tube([(x, 0, z) for x, z in arc(0.18, 70, 290, 6, (-0.28, 0.25))], 0.035, "blue")
    return (can + spout + handle).rolled(18) + items.drop().scaled(0.22).at(0.8, 0, -0.06)


def fertilizer():
    return items.fertilizer() + plant().scaled(0.62).at(0.42, -0.26)


def polyculture():
    return _plot(crops.tree().scaled(0.7).at(-0.16, 0.2) + crops.bush().scaled(0.5).at(0.25, 0.05)
                 + crops.carrot().scaled(0.6).at(-0.08, -0.22))


def mazes():
    wall = crops.hedge_wall()
    walls = wall + wall.turned(90) + wall.turned(-90) + wall.scaled(0.45, 1, 1).turned(180).at(x=-0.33)
    return _plot(walls.scaled(0.7, 0.7, 0.6).turned(20) + crops.chest().scaled(0.65).turned(20))


def _flying_drone(hat):
    rotors = props.propeller().at(props.ROTOR_OFFSET, props.ROTOR_OFFSET, props.ROTOR_HEIGHT).ring(4)
    return props.drone() + rotors + hat.at(z=props.HEAD_TOP)


def megafarm():
    return (_flying_drone(hats.straw_hat()).at(y=-0.3) + _flying_drone(hats.cap()).scaled(0.6).at(-0.5, 0.3, 0.7)
            + _flying_drone(hats.party_hat()).scaled(0.6).at(0.5, 0.3, 0.7))


def senses():
    eye = lathe(arc(0.4, -90, 90, 10), ["white"] * 7 + ["teal", "teal", "black"], 12).shaded(0.5, 0.2)
    lid = lathe(arc(0.44, 5, 90, 4), "orange", 12).pitched(-42)
    return eye.pitched(70) + lid + bead(0.05, "white").at(-0.08, -0.35, 0.2)


def measure():
    marks = join(flat(rectangle(0.03, 0.16 if i % 2 else 0.09), "bark").at(0.12 * i, 0.07 if i % 2 else 0.105, 0.075)
                 for i in range(-3, 4))
    return (box(1, 0.34, 0.07, "yellow", 0.015) + marks).turned(35).pitched(60)


def debug():
    spots = dome(0.07, "black", 6, 1).scaled(1, 1, 0.35)
    half = (spots.rolled(35).at(0.19, 0.04, 0.27) + spots.rolled(25).pitched(35).at(0.13, -0.19, 0.24)
            + join(tube([(0.25, y, 0.04), (0.42, y * 1.5, 0.08), (0.48, y * 1.9, 0)], 0.022, "night", 4) for y in (-0.15, 0, 0.15))
            + tube([(0.05, 0.42, 0.1), (0.15, 0.6, 0.16)], 0.018, "night", 4) + bead(0.045, "white").at(0.07, 0.42, 0.13))
    seam = tube([(0, y, z) for y, z in arc(0.335, 10, 175, 6)], 0.014, "black", 3)
    return (dome(0.34, "red", 12, 4) + seam + dome(0.17, "night").at(y=0.32) + half.paired()).turned(-25).pitched(45)


def timing():
    ticks = flat(rectangle(0.035, 0.07), "slate").at(0, 0.26, 0.105).ring(8)
    hand = ribbon([(-0.03, -0.04), (0.14, 0.18)], 0.05, "red").at(z=0.11) + bead(0.045, "night").at(z=0.11)
    button = (cylinder(0.04, 0.12, "steel", 6) + cylinder(0.1, 0.07, "red").at(z=0.11)).pitched(-90).at(0, 0.38, 0.06)
    return (_dial(0.4, "steel") + ticks + hand + button).pitched(70)


def costs():
    tag = slab([(-0.4, -0.24), (0.2, -0.24), (0.44, 0), (0.2, 0.24), (-0.4, 0.24)], 0.06, "rose")
    string = hoop(0.13, 0.02, "cream", 10).at(0.4, 0, 0.07) + flat(circle(0.05, 8), "night").at(0.27, 0, 0.065)
    return (tag + string + crops.coin(0.18).at(-0.12, 0, 0.06)).turned(35).pitched(65)


def auto_unlock():
    shackle = tube([(0.19, 0, 0.4), *((x, 0, z) for x, z in arc(0.19, 0, 180, 6, (0, 0.66)))], 0.05, "silver", 6)
    keyhole = flat(circle(0.07, 8), "mud").at(y=0.05) + flat(rectangle(0.06, 0.16), "mud").at(y=-0.05)
    return box(0.6, 0.26, 0.46, "gold", 0.05) + shackle + keyhole.pitched(90).at(0, -0.135, 0.23)


def utilities():
    return _gear(0.26, "steel").at(-0.14, 0, -0.1) + _gear(0.17, "orange").rolled(12).at(0.25, 0, 0.22)


def simulation():
    screen = box(0.9, 0.12, 0.64, "silver", 0.04).at(z=0.2) + box(0.76, 0.02, 0.5, "night").at(0, -0.06, 0.27)
    play = badge(circle(0.19, 3), 0.05, "grass").at(-0.02, -0.08, 0.52)
    return (screen + play + box(0.14, 0.08, 0.22, "steel") + box(0.44, 0.28, 0.05, "steel", 0.015)).turned(12)


def leaderboard():
    def step(place, height, colour, x):
        return (box(0.36, 0.36, height, colour, 0.025) + digit(place, "night").scaled(0.18).pitched(90).at(0, -0.185, height / 2)).at(x)

    return (step(1, 0.5, "gold", 0) + step(2, 0.36, "silver", -0.36) + step(3, 0.26, "clay", 0.36)
            + badge(star(0.24, 0.11), 0.1, "yellow").at(z=0.72))


def underground_leaderboard():
    return hats.trophy("gold") + items.quartz().scaled(0.5).at(z=0.42) + boulder(0.1, "stone", 2).at(0.22, -0.12, 0.05).paired()


def underground_senses():
    lantern = lathe([(0, 0), (0.27, 0), (0.25, 0.1), (0.18, 0.12), (0.24, 0.32), (0.18, 0.54), (0.26, 0.55), (0.08, 0.7), (0, 0.7)],
                    ["rust"] * 3 + ["yellow"] * 2 + ["rust"] * 3).shaded(0.45, 0.15)
    bars = tube([(0.22, 0, 0.1), (0.26, 0, 0.32), (0.22, 0, 0.55)], 0.018, "night", 4).ring(4).turned(45)
    return lantern + bars + hoop(0.13, 0.022, "steel", 10).pitched(90).at(z=0.79)


def ore_boost():
    return hats.coal_hat().turned(15) + props.arrow("grass").rolled(180).scaled(0.55).at(0.27, -0.26, 0.42)


def prospecting():
    lens = hoop(0.28, 0.045, "gold", 14) + flat(circle(0.27, 14), "ice").two_sided() + bead(0.15, "rose").scaled(1, 1.2, 0.4)
    return (lens + tube([(0.21, -0.21, 0), (0.55, -0.55, 0)], [0.045, 0.06], "bark", 6)).pitched(65)


def blocks():
    def brick(colour):
        return box(0.44, 0.44, 0.44, colour, 0.04)

    return (brick("red").at(x=-0.24) + brick("blue").turned(12).at(x=0.25) + brick("leaf").turned(-14).at(z=0.44)).turned(15)


def soils():
    layers = join(box(0.7, 0.7, 0.16, colour, 0.03).at(z=0.15 * i) for i, colour in enumerate(("mud", "rust", "earth")))
    return layers.turned(28) + plant().scaled(0.7).at(z=0.45)


def petrified_pumpkins():
    rubble = boulder(0.17, "stone", 1).scaled(1, 1, 0.8).at(0.4, 0, 0.06).ring(7)
    return pumpkins.pumpkin(colour="amber") + rubble


def pyramid():
    steps = join(box(1 - 0.24 * i, 1 - 0.24 * i, 0.17, "sand", 0.02).at(z=0.16 * i) for i in range(3))
    return (steps + cone(0.22, 0.24, "gold", 4).turned(45).at(z=0.49)).turned(28)


def mushrooms():
    return (items.mushroom("blue").at(0, 0.1) + items.mushroom("yellow").scaled(0.6).rolled(15).at(0.33, -0.22)
            + items.mushroom().scaled(0.5).rolled(-18).at(-0.3, -0.24))


def treasure_map():
    rolls = tube([(0.44, -0.38, 0.05), (0.44, 0.38, 0.05)], 0.07, "sand", 7).paired()
    return (grounds.treasure_map() + rolls).turned(8).pitched(55)


def jump():
    rim = join(box(0.24, 0.17, 0.15, "stone", 0.03).at(y=0.36).turned(40 * i) for i in range(9))
    return rim + flat(circle(0.34), "black").at(z=0.03) + props.arrow("water").scaled(1.1).at(z=0.52)


def models():
    builders = (speed, expand, plant, watering, fertilizer, polyculture, mazes, megafarm, senses, measure, debug, timing,
                costs, auto_unlock, utilities, simulation, leaderboard, underground_leaderboard, underground_senses,
                ore_boost, prospecting, blocks, soils, petrified_pumpkins, pyramid, mushrooms, treasure_map, jump)
    meshes = {build.__name__: build() for build in builders} | {
        "grass": _plot(crops.grass().scaled(0.9, 0.9, 1.2).turned(20), "leaf"),
        "carrots": _plot(crops.carrot().scaled(1.1), "soil"),
        "trees": _plot(crops.tree()),
        "pumpkins": _plot(pumpkins.pumpkin(), "soil"),
        "sunflowers": _plot(crops.sunflower(13), "soil"),
        "cactus": _plot(crops.cactus_body(6), "sand"),
        "bamboo": _plot(crops.bamboo("flower").scaled(0.8) + crops.bamboo("base").scaled(0.55).at(0.26, -0.1)),
        "rice": _plot(crops.rice().scaled(1, 1, 1.3), "water"),
        "dinosaurs": hats.dinosaur_head().turned(-125),
        "hats": hats.top_hat().rolled(-12).at(x=-0.15) + hats.party_hat().scaled(0.85).at(0.3, -0.2),
        "mining": _pickaxe(),
        "iron": _decorated_block("stone", grounds.iron()),
        "coal": _decorated_block("slate", grounds.coal()),
        "quartz": _decorated_block("steel", grounds.quartz()),
        "dynamite": crops.dynamite().rolled(12),
        "explosive_drill": (props.auger(0.7, 0.28) + crops.dynamite().scaled(0.8).at(z=0.06)).rolled(25),
    }
    return {"Research/" + name: mesh.fitted(items.RADIUS) for name, mesh in meshes.items()}
