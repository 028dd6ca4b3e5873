"""The drone and its parts, the piggy bank and the markers."""

import numpy as np

from crops import bamboo, coin
from mesh import face, join
from shapes import badge, ball, bead, box, circle, cone, cylinder, flat, lathe, loft, rectangle, slab, tube

# Where the renderer puts the propellers, and where a hat's brim rests.
ROTOR_OFFSET, ROTOR_HEIGHT = 0.52, 0.211
HEAD_TOP = 0.2


def drone():
    """Its face looks south, at the player."""
    hull = lathe([(0, -0.17), (0.2, -0.16), (0.33, -0.07), (0.35, -0.02), (0.34, 0.1), (0.25, HEAD_TOP), (0, 0.23)],
                 ["slate", "slate", "orange", "white", "white", "white"], 10).shaded(0.55, 0.25)
    eye = flat(rectangle(0.06, 0.095, 0.018), "water", 0).at(0.08, 0, 0.075)
    visor = (slab(rectangle(0.38, 0.2, 0.06), 0.07, "night", 0.88).above(0) + eye.paired()).pitched(72).at(0, -0.3, 0.03)
    reach = ROTOR_OFFSET * np.sqrt(2)
    arm = tube([(0.28, 0, 0), (reach, 0, 0.07)], [0.075, 0.05], "steel", 4)
    motor = lathe([(0, -0.06), (0.07, -0.04), (0.105, 0.03), (0.1, 0.15), (0, ROTOR_HEIGHT)],
                  ["slate", "slate", "orange", "white"], 6)
    return hull + visor + (arm + motor.at(reach)).turned(45).ring(4)


def propeller():
    outline = [(0, -0.015), (0.17, -0.05), (0.25, -0.02), (0.25, 0.02), (0.17, 0.045), (0, 0.015)]
    return face([(x, y, 0) for x, y in outline], "silver", 0.2).pitched(12).two_sided().ring(2) + bead(0.04, "night")


def auger(length=0.62, radius=0.19):
    """Points down from z = 0. Its flutes twist, so that it is seen to turn."""
    rings = []
    for step in np.linspace(1, 0, 7):
        flutes = [(x * (1 - 0.35 * (i % 2)), y * (1 - 0.35 * (i % 2))) for i, (x, y) in enumerate(circle(radius * (1 - step), 8))]
        c, s = np.cos(3 * step), np.sin(3 * step)
        rings.append([(x * c - y * s, x * s + y * c, -length * step) for x, y in flutes])
    return loft(rings, "silver").shaded(0.2, 0.7) + cylinder(radius * 1.05, 0.07, "yellow")


def drill():
    return cylinder(0.06, 0.3, "slate", 6).at(z=-0.42) + auger(0.7, 0.22).at(z=-0.46)


def arrow(colour):
    """Points down."""
    outline = [(0, -0.3), (0.27, 0), (0.11, 0), (0.11, 0.27), (-0.11, 0.27), (-0.11, 0), (-0.27, 0)]
    return badge(outline, 0.14, colour)


def piggy_bank():
    """Its nose points east, and it flies on a rotor at each side."""
    body = ball(0.4, "pink", 12, 8).rolled(90).scaled(1.15, 1, 0.95).shaded(0.7, 0.15)
    snout = cylinder(0.15, 0.14, "rose", 10, 0.135).scaled(0.85, 1, 1).rolled(90).at(0.41, 0, -0.02)
    tail = tube([(-0.44 - 0.022 * i, 0.055 * np.sin(i), 0.15 - 0.055 * np.cos(i)) for i in range(8)], 0.022, "rose", 4)
    side = (ball(0.045, "black", 6, 4).at(0.335, 0.165, 0.16) + bead(0.016, "white").at(0.355, 0.175, 0.195)
            + ball(0.028, "crimson", 5, 3).scaled(0.5, 1, 1.4).at(0.55, 0.055, -0.02)
            + cone(0.12, 0.2, "rose", 4).scaled(0.55, 1, 1).rolled(22).pitched(-28).at(0.17, 0.19, 0.27)
            + join(cylinder(0.075, 0.22, "pink", 6, 0.1).at(x, 0.19, -0.44) for x in (-0.2, 0.2)))
    side += tube([(0, 0.33, 0.02), (0, 0.6, 0.09)], 0.035, "steel", 4) + lathe(
        [(0, 0.03), (0.07, 0.06), (0.065, 0.15), (0, 0.2)], "gold", 6).at(y=0.6)
    slot = box(0.26, 0.06, 0.03, "crimson").at(-0.05, 0, 0.355) + coin(0.11).pitched(90).at(-0.05, 0.015, 0.42)
    return body + snout + tail + side + side.scaled(1, -1, 1) + slot


def hover_marker():
    bracket = [(0.24, 0.44), (0.44, 0.44), (0.44, 0.24), (0.52, 0.24), (0.52, 0.52), (0.24, 0.52)]
    return slab(bracket, 0.1, "white").shaded(0.3, 0).ring(4)


def models():
    return {
        "Drone/drone": drone(), "Drone/propeller": propeller(), "Drone/drill": drill(),
        "Drone/highlight_arrow": arrow("yellow").pitched(-35).at(0, 0.1, 1.25),
        "Props/piggy_bank": piggy_bank(), "Props/hover_marker": hover_marker(),
        "Props/bamboo_piece": (bamboo("stalk") + flat(circle(0.13, 6), "cream").inside_out()).at(z=-0.5),
    }
