"""Another program's view of DXF, for the tests beside this file.

peer.py describe FILE      reads strictly, fails on any error or fix, and prints what model space holds:
                           "box x y z x y z LAYER" for the shapes of each layer, "text TEXT" for each text
peer.py make VERSION FILE  writes a drawing with one kind of entity on each layer
"""

import logging
import sys

import ezdxf
from ezdxf import bbox
from ezdxf.math import BoundingBox

TEXTS = ("TEXT", "MTEXT", "ATTRIB")


class Fail(logging.Handler):
    def emit(self, record):
        sys.exit("complaint: " + record.getMessage())


def describe(path):
    logging.getLogger("ezdxf").addHandler(Fail(logging.WARNING))
    drawing = ezdxf.readfile(path, errors="strict")
    audit = drawing.audit()
    if audit.errors or audit.fixes:
        sys.exit("\n".join(finding.message for finding in audit.errors + audit.fixes))

    boxes = {}
    for entity in drawing.modelspace():
        if entity.dxftype() in TEXTS:
            print("text", entity.plain_text().replace("\n", "|"))
        else:
            boxes.setdefault(entity.dxf.layer, BoundingBox()).extend(bbox.extents([entity]))
    for layer, box in boxes.items():
        if box.has_data:
            print("box", *box.extmin, *box.extmax, layer)


def on(layer, **attributes):
    return {"layer": layer, **attributes}


def add_oldest_entities(drawing):
    space = drawing.modelspace()
    tilted = (1, 2, 3)
    space.add_line((1, 2, 3), (4, -5, 6), on("line"))
    space.add_circle((1, 2, 3), 2, on("circle", extrusion=tilted))
    space.add_arc((5, 1), 2, 300, 100, dxfattribs=on("mirrored_arc", extrusion=(0, 0, -1)))
    space.add_solid([(0, 0, 1), (2, 0, 1), (0, 3, 1), (2, 4, 1)], on("solid", extrusion=tilted))
    space.add_3dface([(0, 0, 0), (1, 0, 2), (1, 5, 2)], on("face"))
    space.add_polyline2d([(0, 0, 1), (4, 0, 0), (4, 1, 0)], "xyb", dxfattribs=on("polyline", elevation=(0, 0, 2)))
    space.add_polyline3d([(0, 0, 0), (1, 2, 3), (-1, 4, 1)], dxfattribs=on("polyline3d"))
    space.add_polyface(on("polyface")).append_face([(0, 0, 0), (3, 0, 1), (3, 3, 1), (0, 3, 0)])
    space.add_polymesh((2, 3), on("grid")).set_mesh_vertex((1, 2), (7, 8, 9))
    space.add_text("Воздух 20°", dxfattribs=on("text"))

    outer = drawing.blocks.new("outer", base_point=(1, 1))
    outer.add_blockref("inner", (2, 0), {"rotation": 90})
    drawing.blocks.new("inner").add_line((0, 0), (3, 1))
    space.add_blockref("outer", (10, 0), on("nested", xscale=-2, yscale=2, zscale=2, rotation=180))
    space.add_blockref("inner", (0, 20), on("array", rotation=90)).grid((2, 3), (5, 7))


def add_newer_entities(drawing):
    space = drawing.modelspace()
    space.add_lwpolyline([(0, 0, -0.5), (4, 0, 0)], "xyb", dxfattribs=on("light", extrusion=(1, 0, 0), elevation=3))
    space.add_ellipse((1, 1, 1), (3, 1, 0), 0.4, 1, 4, on("ellipse"))
    space.add_open_spline([(0, 0), (1, 4), (3, -4), (4, 1), (6, 0)], dxfattribs=on("spline"))
    space.add_mtext("Ж" * 300 + "\\Pend", on("mtext"))
    space.add_image(drawing.add_image_def("plan.png", (200, 100)), (1, 2), (8, 4), 30, on("image"))

    for layer, ccw in (("hatch_ccw", True), ("hatch_cw", False)):
        path = space.add_hatch(dxfattribs=on(layer)).paths.add_edge_path()
        path.add_arc((0, 0), 2, 0, 90, ccw)
        path.add_line(*[(0, 2), (2, 0)][:: 1 if ccw else -1])
        space.add_hatch(dxfattribs=on(layer + "_ellipse")).paths.add_edge_path().add_ellipse(
            (0, 0), (4, 0), 0.25, 30, 120, ccw
        )


def make(version, path):
    drawing = ezdxf.new(version)
    drawing.encoding = "cp1251"
    add_oldest_entities(drawing)
    if version != "R12":
        add_newer_entities(drawing)
    drawing.saveas(path)


if __name__ == "__main__":
    sys.stdout.reconfigure(encoding="utf-8")
    {"describe": describe, "make": make}[sys.argv[1]](*sys.argv[2:])
