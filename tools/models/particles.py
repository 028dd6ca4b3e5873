"""The particles of assets/Effects.json, one unit across. White ones are coloured by their effect."""

from crops import coin
from shapes import arc, badge, bead, boulder, lathe, star

# Leans a flat shape back so that it faces the camera.
_TOWARDS_CAMERA = -50


def heart():
    lobe = arc(0.27, -35, 150, 5, (0.235, 0.17))
    return badge([(0, -0.47), *lobe, *((-x, y) for x, y in lobe[-2::-1])], 0.25, "rose")


def models():
    meshes = {
        "puff": boulder(1, "white", 1).shaded(0.4, 0.4), "chip": bead(1, "white").scaled(1, 0.7, 0.35).shaded(0.4, 0.4),
        "coin": coin(), "drop": lathe([(0, 0), (0.3, 0.2), (0.25, 0.5), (0, 1)], "water", 5),
        "heart": heart().pitched(_TOWARDS_CAMERA),
        "star": badge(star(0.5, 0.24), 0.25, "yellow").pitched(_TOWARDS_CAMERA),
    }
    return {"Effects/" + name: mesh.fitted(0.5) for name, mesh in meshes.items()}
