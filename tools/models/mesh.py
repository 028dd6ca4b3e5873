"""A flat-shaded mesh as a value: every method answers a new mesh, and `+` joins two.

Models are built with x east, y north and z up. Faces are convex and run counter-clockwise.
"""

from dataclasses import dataclass, replace
from math import cos, radians, sin

import numpy as np

from palette import PLAIN

# The camera is always above the farm, and never sees a face that points down more steeply.
_UNDERSIDE = -0.93


@dataclass(frozen=True)
class Face:
    points: np.ndarray
    colour: str
    shades: np.ndarray

    def normal(self):
        area = np.cross(self.points, np.roll(self.points, -1, axis=0)).sum(axis=0)
        return area / max(np.linalg.norm(area), 1e-12)

    def reversed(self):
        return Face(self.points[::-1], self.colour, self.shades[::-1])


def face(points, colour, shade=PLAIN):
    """One polygon. Repeated corners, as at the tip of a cone, are merged."""
    points = np.array(points, dtype=float)
    points = points[np.linalg.norm(points - np.roll(points, 1, axis=0), axis=1) > 1e-7]
    return Mesh([Face(points, colour, np.full(len(points), shade))] if len(points) >= 3 else [])


def join(meshes):
    return Mesh(f for mesh in meshes for f in mesh.faces)


class Mesh:
    def __init__(self, faces=()):
        self.faces = list(faces)

    def __add__(self, other):
        return Mesh(self.faces + other.faces)

    def points(self):
        return np.concatenate([f.points for f in self.faces])

    def triangle_count(self):
        return sum(len(f.points) - 2 for f in self.faces)

    def warped(self, function):
        """`function` maps an array of points to their new places."""
        return Mesh(replace(f, points=function(f.points)) for f in self.faces)

    def transformed(self, matrix):
        matrix = np.array(matrix, dtype=float)
        mesh = self.warped(lambda points: points @ matrix.T)
        return mesh.inside_out() if np.linalg.det(matrix) < 0 else mesh

    def at(self, x=0.0, y=0.0, z=0.0):
        return self.warped(lambda points: points + (x, y, z))

    def scaled(self, *factors):
        """By one factor, or by one for each axis."""
        return self.transformed(np.eye(3) * factors)

    def turned(self, degrees):
        """About z; counter-clockwise seen from above."""
        c, s = cos(radians(degrees)), sin(radians(degrees))
        return self.transformed([[c, -s, 0], [s, c, 0], [0, 0, 1]])

    def pitched(self, degrees):
        """About x; the top leans south, to the viewer. 90 stands a flat shape upright."""
        c, s = cos(radians(degrees)), sin(radians(degrees))
        return self.transformed([[1, 0, 0], [0, c, -s], [0, s, c]])

    def rolled(self, degrees):
        """About y; the top leans east."""
        c, s = cos(radians(degrees)), sin(radians(degrees))
        return self.transformed([[c, 0, s], [0, 1, 0], [-s, 0, c]])

    def ring(self, count):
        return join(self.turned(360 * i / count) for i in range(count))

    def paired(self):
        """The mesh and its mirror image on the other side of x = 0."""
        return self + self.scaled(-1, 1, 1)

    def scattered(self, places):
        """A copy at each (x, y, z, scale, degrees)."""
        return join(self.scaled(scale).turned(degrees).at(x, y, z) for x, y, z, scale, degrees in places)

    def inside_out(self):
        return Mesh(f.reversed() for f in self.faces)

    def two_sided(self):
        return self + self.inside_out()

    def without_underside(self):
        return Mesh(f for f in self.faces if f.normal()[2] > _UNDERSIDE)

    def above(self, z):
        """Without the faces that lie wholly below z."""
        return Mesh(f for f in self.faces if f.points[:, 2].max() > z + 1e-6)

    def painted(self, colour):
        return Mesh(replace(f, colour=colour) for f in self.faces)

    def shaded(self, bottom=0.7, top=0.25, axis=2):
        """A gradient of shade from one end of the mesh to the other."""
        along = self.points()[:, axis]
        span = (along.min(), along.max() + 1e-9)
        return Mesh(replace(f, shades=np.interp(f.points[:, axis], span, (bottom, top))) for f in self.faces)

    def fitted(self, radius):
        """Centred on the origin and just inside a ball."""
        points = self.points()
        centre = (points.min(axis=0) + points.max(axis=0)) / 2
        return self.at(*-centre).scaled(radius / np.linalg.norm(points - centre, axis=1).max())
