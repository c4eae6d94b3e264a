#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints what the tests look at, as JSON: the version, the audit's errors,
the layers (with off and frozen), the blocks with their extents, and the model space's TEXT and INSERT
entities in file order.

Usage: read_dxf.py FILE
"""

import json
import os
import sys

import ezdxf
from ezdxf import bbox
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_usage import answer_usage  # noqa: E402


def main(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    out = {
        "version": doc.dxfversion,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "errors": [str(e.message) for e in auditor.errors],
        "layers": {l.dxf.name: {"off": l.is_off(), "frozen": l.is_frozen()} for l in doc.layers},
        "blocks": {},
        "texts": [],
        "inserts": [],
        "lines": [],
    }
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        extents = bbox.extents(block)
        out["blocks"][block.name] = {
            "base": list(block.block.dxf.base_point)[:2],
            "min": list(extents.extmin)[:2] if extents.has_data else None,
            "max": list(extents.extmax)[:2] if extents.has_data else None,
        }
    for e in doc.modelspace():
        t = e.dxftype()
        if t == "TEXT":
            align = e.dxf.get("align_point", e.dxf.insert)
            out["texts"].append({"layer": e.dxf.layer, "text": e.dxf.text, "x": e.dxf.insert[0], "y": e.dxf.insert[1],
                                 "ax": align[0], "ay": align[1]})
        elif t == "INSERT":
            out["inserts"].append({"layer": e.dxf.layer, "block": e.dxf.name, "x": e.dxf.insert[0],
                                   "y": e.dxf.insert[1]})
        elif t == "LINE":
            out["lines"].append({"layer": e.dxf.layer, "x0": e.dxf.start[0], "y0": e.dxf.start[1],
                                 "x1": e.dxf.end[0], "y1": e.dxf.end[1]})
        elif t == "POLYLINE":
            pts = [list(v.dxf.location)[:2] for v in e.vertices]
            out.setdefault("polylines", []).append({"layer": e.dxf.layer, "points": pts})
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    answer_usage(__doc__, sys.argv[1:], (1,))
    main(sys.argv[1])
