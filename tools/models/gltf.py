"""Writes a mesh as binary glTF."""

import json
import struct

import numpy as np

import palette

_FLOAT, _UNSIGNED_SHORT = 5126, 5123


def _indexed(mesh):
    """Rows of (position, normal, uv) in glTF's axes, and the triangles over them."""
    rows, indices = {}, []
    for face in mesh.faces:
        nx, ny, nz = face.normal()
        if nx == ny == nz == 0:
            continue
        vertices = [tuple(np.round((x, z, -y, nx, nz, -ny, *palette.uv(face.colour, shade)), 5) + 0.0)
                    for (x, y, z), shade in zip(face.points, face.shades)]
        corners = [rows.setdefault(vertex, len(rows)) for vertex in vertices]
        for second, third in zip(corners[1:], corners[2:]):
            indices += [corners[0], second, third]
    return np.array(list(rows), dtype="<f4"), np.array(indices, dtype="<u2")


def _chunk(kind, data, padding):
    data += padding * (-len(data) % 4)
    return struct.pack("<I", len(data)) + kind + data


def encode(name, mesh):
    rows, indices = _indexed(mesh)
    arrays = [(rows[:, :3], "VEC3", _FLOAT), (rows[:, 3:6], "VEC3", _FLOAT), (rows[:, 6:], "VEC2", _FLOAT),
              (indices, "SCALAR", _UNSIGNED_SHORT)]
    data, views, accessors = b"", [], []
    for array, kind, component in arrays:
        accessors.append({"bufferView": len(views), "componentType": component, "count": len(array), "type": kind})
        views.append({"buffer": 0, "byteOffset": len(data), "byteLength": array.nbytes})
        data += array.tobytes()
    accessors[0].update(min=rows[:, :3].min(axis=0).tolist(), max=rows[:, :3].max(axis=0).tolist())
    primitive = {"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2}, "indices": 3}
    document = {
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"name": name, "primitives": [primitive]}],
        "buffers": [{"byteLength": len(data)}], "bufferViews": views, "accessors": accessors,
    }
    body = _chunk(b"JSON", json.dumps(document, separators=(",", ":")).encode(), b" ") + _chunk(b"BIN\0", data, b"\0")
    return b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body
