"""What flies into the piggy bank, and stands for an item in the interface."""

import crops
import pumpkins
from mesh import join
from shapes import (badge, ball, blade, boulder, box, circle, crystal, cylinder, dome, flat, lathe, leaf, rectangle, slab,
                    tube)

RADIUS = 0.5


def hay():
    sheaf = lathe([(0, 0), (0.3, 0), (0.16, 0.36), (0.16, 0.46), (0.36, 0.8), (0, 0.86)], "straw", 16, 0.22)
    ears = lathe([(0, 0), (0.06, 0.1), (0, 0.28)], "yellow", 4).pitched(22).at(0, -0.2, 0.72).ring(7)
    return (sheaf + ears + lathe([(0.15, 0.33), (0.19, 0.35), (0.19, 0.46), (0.15, 0.48)], "rust", 10)).rolled(12)


def log(radius=0.17, length=0.8):
    """Lies along y."""
    end = length / 2
    profile = [(0, -end), (radius * 0.4, -end), (radius * 0.8, -end), (radius, -end + 0.02)]
    profile += [(r, -z) for r, z in reversed(profile)]
    return lathe(profile, ["tan", "sand", "bark", "wood", "bark", "sand", "tan"], 8).pitched(90).shaded(0.55, 0.25)


def wood():
    return (log().at(x=0.175).paired() + log().at(0, 0.03, 0.29)).turned(25)


def cactus():
    pot = lathe([(0, -0.24), (0.17, -0.24), (0.23, -0.04), (0.26, -0.04), (0.26, 0.04), (0.21, 0.04), (0, 0.02)],
                ["clay"] * 5 + ["damp"], 10)
    return crops.cactus_body(5) + pot


def power():
    return badge([(-0.16, -0.52), (0.32, 0.12), (0.05, 0.12), (0.2, 0.52), (-0.1, 0.52), (-0.3, -0.08), (-0.02, -0.08)],
                 0.2, "yellow")


def gold():
    stack = join(crops.coin(0.24).at(0.015 * (i % 2), 0, 0.072 * i) for i in range(5))
    return stack.at(-0.14, 0.12) + crops.coin(0.26).pitched(68).turned(-12).at(0.17, -0.18, 0.24)


def bone():
    knob = ball(0.13, "white", 7, 4).at(0.1, 0, 0.36).paired()
    return (lathe([(0.11, -0.34), (0.075, -0.15), (0.075, 0.15), (0.11, 0.34)], "white") + knob + knob.rolled(180)).rolled(48)


def drop(colour="water"):
    return lathe([(0, 0), (0.18, 0.04), (0.3, 0.18), (0.31, 0.34), (0.22, 0.53), (0.08, 0.72), (0, 0.88)], colour, 10)


def fertilizer():
    sack = lathe([(0, 0), (0.3, 0), (0.37, 0.14), (0.34, 0.46), (0.15, 0.66), (0.15, 0.72), (0.26, 0.86), (0, 0.8)],
                 ["tan"] * 4 + ["bark", "tan", "damp"], 10).scaled(1, 0.8, 1)
    emblem = flat(circle(0.17, 10), "cream") + blade(0.19, 0.11, "leaf").turned(35).paired().at(0, -0.08, 0.01)
    return sack + emblem.pitched(86).at(0, -0.295, 0.3)


def weird_substance():
    flask = lathe([(0, 0), (0.22, 0), (0.35, 0.14), (0.35, 0.34), (0.26, 0.48), (0.11, 0.58), (0.11, 0.76), (0.16, 0.78),
                   (0.16, 0.83), (0.09, 0.83), (0.11, 0.95), (0, 0.95)], ["goo"] * 4 + ["ice"] * 5 + ["wood"] * 2, 10)
    bubbles = ball(0.06, "pink", 6, 3).scattered([(-0.12, -0.29, 0.3, 1, 0), (0.08, -0.32, 0.2, 0.7, 0)])
    return (flask + bubbles).rolled(10)


def turf_block(size=0.6):
    return box(size, size, size * 0.8, "earth", size * 0.07) + box(size * 1.05, size * 1.05, size * 0.28, "grass",
                                                                  size * 0.07).at(z=size * 0.7)


def block():
    chips = slab(circle(0.08, 5), 0.03, "stone", 0.7).scattered([(-0.11, 0.1, 0.3, 1.1, 0), (0.13, -0.11, 0.3, 0.8, 30)])
    return (box(0.6, 0.6, 0.6, "earth", 0.05).at(z=-0.3) + chips + chips.pitched(90).ring(4)).turned(30)


def bamboo():
    cane = crops.bamboo_cane(0.1)
    sprig = (leaf(0.4, 0.15, "leaf").turned(20) + leaf(0.34, 0.13, "leaf").turned(-25)).pitched(40).turned(-75)
    return (cane.at(x=-0.11) + cane.scaled(1, 1, 0.8).at(0.11, -0.03) + sprig.at(0.15, -0.05, 0.42)).rolled(14)


def rice():
    bowl = lathe([(0, 0), (0.18, 0), (0.18, 0.05), (0.34, 0.16), (0.4, 0.3), (0.42, 0.36), (0, 0.34)],
                 ["blue"] * 4 + ["white"] * 2, 12)
    chopstick = tube([(0, 0, 0.4), (0.42, 0.1, 0.78)], [0.015, 0.025], "crimson", 4)
    heap = boulder(0.35, "white", 2, fine=True).above(0).scaled(1, 1, 0.7).shaded(0.4, 0.1).at(z=0.34)
    return bowl + heap + chopstick + chopstick.turned(-22).at(z=-0.02)


def iron():
    ingot = slab(rectangle(0.8, 0.34, 0.03), 0.2, "steel", 0.8)
    return (ingot.at(y=0.18) + ingot.at(y=-0.18) + ingot.painted("silver").turned(70).at(z=0.2)).turned(20)


def quartz():
    return (crystal(0.17, 0.85, "ice", 6) + crystal(0.12, 0.58, "pink", 6).rolled(34).at(0.06, -0.04)
            + crystal(0.11, 0.48, "pink", 6).rolled(-38).at(-0.06, -0.05) + boulder(0.24, "stone", 3).scaled(1.2, 1, 0.45))


def coal():
    return (boulder(0.32, "slate", 1).at(0, 0.08, 0.1) + boulder(0.2, "night", 4).at(0.27, -0.18)
            + boulder(0.17, "night", 6).at(-0.27, -0.18, -0.02))


def mushroom_cap(colour="red"):
    cap = lathe([(0, 0.03), (0.36, 0), (0.42, 0.05), (0.36, 0.2), (0.2, 0.32), (0, 0.35)], ["cream"] + [colour] * 4, 12)
    spot = dome(0.075, "white", 6, 1).scaled(1, 1, 0.3).shaded(0.3, 0.2)
    return cap + spot.pitched(38).at(0, -0.27, 0.255).ring(5).turned(15) + spot.at(z=0.345)


def mushroom(colour="red"):
    return lathe([(0, 0), (0.16, 0), (0.19, 0.1), (0.13, 0.45)], "cream") + mushroom_cap(colour).at(z=0.4)


def dynamite():
    stick = cylinder(0.15, 0.7, "red", 10) + cylinder(0.157, 0.16, "cream", 10).at(z=0.27)
    fuse = tube([(0, 0, 0.68), (0, 0, 0.82), (-0.1, 0, 0.9)], 0.025, "bark", 4)
    return (stick + fuse).rolled(35) + crops.spark(0.17).at(0.41, 0, 0.83)


def models():
    meshes = {build.__name__: build() for build in (hay, wood, cactus, power, gold, bone, fertilizer, weird_substance,
                                                    block, bamboo, rice, iron, quartz, coal, mushroom, dynamite)}
    meshes |= {"carrot": crops.whole_carrot().rolled(35), "pumpkin": pumpkins.pumpkin(), "water": drop()}
    return {"Items/" + name: mesh.fitted(RADIUS) for name, mesh in meshes.items()}
