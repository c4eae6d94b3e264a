#!/usr/bin/python3
"""Writes the DXF drawing templates of the six-model line into data/templates.

Two drawings per model template name (DQ5790, DQ5746 for the DQ5746 and DQ5746e, DQ5713, DQ5712, DQ5705):

- <name>stpl.dxf, the System drawing: the model's block diagram. Every processing block that can be off is a
  cell (a closed POLYLINE on layer "HATCHABLE") holding a "MARKERS" text, on a layer that is switched off,
  whose text is the Boolean attribute that is False while the block is off. Names and gains are TEXT
  placeholders "$key$".
- <name>mtpl.dxf, the Matrix Mixer drawing: one cell per cell of the page's grid (header row, "OUT", "NOM",
  the inputs; header column, "IN", "FDR", the outputs, "Mixer", "AEC"), all of one size, with centred
  "LABELS" placeholders; the grid lines alone on "HORIZONTALLINES" and "VERTICALLINES". Below it the bus part:
  every bus crosspoint, the channels of a bus 0.25 units apart, and one "DQBUSBLOCKS" block over channel 0
  that the program moves by 0.25 x the device ID onto the device's own channel.

Blocks "HATCH", "HATCH_1" and "HATCH_2" are one cell, base point top left. The files are R12 (AC1009),
code page ANSI_1252. Run: /usr/bin/python3 tools/dxftemplates/make_dxf_templates.py data/templates
"""

import sys
from pathlib import Path

import ezdxf

CELL_W = 1.0
CELL_H = 0.5
TEXT_H = 0.15
BUS_W = 0.25
BUS_H = 0.2
BUS_TEXT_H = 0.05

SUBMIX_RETURNS = ["PM0", "PM1", "WM0", "WM1", "WM2", "XM0", "XM1", "XM2", "YM0", "YM1", "YM2", "ZM0", "ZM1", "ZM2"]

# Inputs and outputs in the models' order: (title, kind), kind one of mic, line, tel, ret, sg / out, line, tel,
# ol, sub, ref.
MODELS = {
    "DQ5790": (
        [(t, "mic") for t in "12345678"] + [(t, "line") for t in "ABCD"] + [(t, "ret") for t in SUBMIX_RETURNS]
        + [("SG", "sg")],
        [(t, "out") for t in "12345678"] + [(t, "line") for t in "ABCD"] + [(t, "sub") for t in "WXYZ"]
        + [("R1", "ref"), ("R2", "ref")],
    ),
    "DQ5746": (
        [(t, "mic") for t in "1234"] + [(t, "line") for t in "ABCD"] + [("T", "tel")]
        + [(t, "ret") for t in SUBMIX_RETURNS] + [("SG", "sg")],
        [(t, "out") for t in "1234"] + [(t, "line") for t in "ABCD"] + [("T", "tel"), ("L", "ol")]
        + [(t, "sub") for t in "PWXYZ"] + [("R1", "ref"), ("R2", "ref")],
    ),
    "DQ5713": (
        [("1", "mic"), ("A", "line"), ("B", "line"), ("T", "tel")] + [(t, "ret") for t in SUBMIX_RETURNS]
        + [("SG", "sg")],
        [("1", "out"), ("A", "line"), ("B", "line"), ("T", "tel")] + [(t, "sub") for t in "PWXYZ"]
        + [("R1", "ref")],
    ),
    "DQ5712": (
        [("1", "mic"), ("A", "line"), ("B", "line")] + [(t, "ret") for t in SUBMIX_RETURNS] + [("SG", "sg")],
        [("1", "out"), ("A", "line"), ("B", "line")] + [(t, "sub") for t in "WXYZ"] + [("R1", "ref")],
    ),
    "DQ5705": (
        [("T", "tel")] + [(t, "ret") for t in SUBMIX_RETURNS] + [("SG", "sg")],
        [("T", "tel"), ("P", "sub")],
    ),
}

BUSES = [("P", ["PM0", "PM1"])] + [(b, [b + "M0", b + "M1", b + "M2"]) for b in "WXYZ"]


def new_drawing():
    doc = ezdxf.new("R12")
    doc.header["$DWGCODEPAGE"] = "ANSI_1252"
    for name, colour in [("LABELS", 7), ("TITLES", 7), ("HORIZONTALLINES", 8), ("VERTICALLINES", 8),
                         ("HATCHABLE", 5), ("DQBUSBLOCKS", 1), ("BUSGRID", 8), ("BLOCKDIAGRAM", 8)]:
        doc.layers.add(name, color=colour)
    markers = doc.layers.add("MARKERS", color=2)
    markers.off()
    for name, colour in [("HATCH", 1), ("HATCH_1", 5), ("HATCH_2", 3)]:
        block = doc.blocks.new(name=name, base_point=(0, 0))
        # Diagonal strokes across one cell, below and right of the base point.
        steps = 8
        for i in range(1, steps):
            x = CELL_W * i / steps
            block.add_line((x, 0), (0, -CELL_H * i / steps), dxfattribs={"color": colour})
            block.add_line((CELL_W, -CELL_H * i / steps), (x, -CELL_H), dxfattribs={"color": colour})
        block.add_line((0, 0), (CELL_W, -CELL_H), dxfattribs={"color": colour})
    mark = doc.blocks.new(name="DQBUSMARK", base_point=(0, 0))
    mark.add_polyline2d([(0, 0), (BUS_W, 0), (BUS_W, -BUS_H * 4), (0, -BUS_H * 4)], close=True,
                        dxfattribs={"color": 1})
    return doc


def text(msp, value, x, y, layer, height=TEXT_H, centred=True):
    if centred:
        msp.add_text(value, dxfattribs={"layer": layer, "height": height, "halign": 1, "valign": 2,
                                        "insert": (x, y), "align_point": (x, y)})
    else:
        msp.add_text(value, dxfattribs={"layer": layer, "height": height, "insert": (x, y)})


def label_key(title, kind):
    if kind in ("mic", "line", "tel"):
        return "Input" + title + "Label"
    if kind == "ret":
        return "SubMix" + title + "Label"
    if kind == "sg":
        return "SignalGeneratorLabel"
    return None


def output_label_key(title, kind):
    if kind == "ref":
        return "Reference" + title[1] + "Label"
    return "Output" + title + "Label"


def matrix_drawing(model):
    inputs, outputs = MODELS[model]
    doc = new_drawing()
    msp = doc.modelspace()
    mics = [t for t, k in inputs if k == "mic"]
    n, m = len(inputs), len(outputs)
    rows, cols = n + 3, m + 5
    top = 0.0
    text(msp, model + " Matrix Mixer", 0, top + 1.0, "TITLES", 0.3, False)

    def cell_centre(r, c):
        return c * CELL_W + CELL_W / 2, top - r * CELL_H - CELL_H / 2

    # Grid lines: the only lines on these two layers.
    for r in range(rows + 1):
        msp.add_line((0, top - r * CELL_H), (cols * CELL_W, top - r * CELL_H), dxfattribs={"layer": "HORIZONTALLINES"})
    for c in range(cols + 1):
        msp.add_line((c * CELL_W, top), (c * CELL_W, top - rows * CELL_H), dxfattribs={"layer": "VERTICALLINES"})

    def put(r, c, value, layer="LABELS"):
        x, y = cell_centre(r, c)
        text(msp, value, x, y, layer)

    put(1, 0, "OUT", "TITLES")
    put(2, 0, "NOM", "TITLES")
    put(0, 1, "IN", "TITLES")
    put(0, 2, "FDR", "TITLES")
    put(0, m + 3, "Mixer", "TITLES")
    put(0, m + 4, "AEC", "TITLES")
    for j, (ot, ok) in enumerate(outputs, start=1):
        put(0, j + 2, "$" + output_label_key(ot, ok) + "$")
        if ok in ("out", "line", "tel", "ol"):
            put(1, j + 2, "$Output" + ot + "Gain$")
            if mics:
                put(2, j + 2, "$Output" + ot + "NOMAttenuation$")
        elif ok == "ref":
            put(1, j + 2, "$Reference" + ot[1] + "Gain$")
    for i, (it, ik) in enumerate(inputs, start=1):
        r = i + 2
        put(r, 0, "$" + label_key(it, ik) + "$")
        if ik == "sg":
            put(r, 1, "$SignalGeneratorGain$")
        elif ik in ("mic", "line", "tel"):
            put(r, 1, "$Input" + it + "Gain$")
            put(r, 2, "$Input" + it + "Fader$")
        if ik == "mic":
            put(r, m + 3, "$Input" + it + "AutoMixerAssign$")
            put(r, m + 4, "$Input" + it + "AEC$")
        for j, (ot, ok) in enumerate(outputs, start=1):
            put(r, j + 2, "$Matrix" + it + ot + "Gain$")

    # The bus part: each bus a small table of its channels (columns, 0.25 apart) into its mixes (rows).
    bus_top = top - rows * CELL_H - 1.5
    for b, (letter, mixes) in enumerate(BUSES):
        left = b * (8 * BUS_W + 1.0)
        text(msp, letter + " BUS", left, bus_top + 0.3, "TITLES", 0.12, False)
        for r in range(len(mixes) + 2):
            msp.add_line((left, bus_top - r * BUS_H), (left + 8 * BUS_W, bus_top - r * BUS_H),
                         dxfattribs={"layer": "BUSGRID"})
        for c in range(9):
            msp.add_line((left + c * BUS_W, bus_top), (left + c * BUS_W, bus_top - (len(mixes) + 1) * BUS_H),
                         dxfattribs={"layer": "BUSGRID"})
        for c in range(8):
            x = left + c * BUS_W + BUS_W / 2
            text(msp, letter + "B" + str(c), x, bus_top - BUS_H / 2, "TITLES", BUS_TEXT_H)
            for r, mix in enumerate(mixes, start=1):
                text(msp, "$Matrix" + letter + "B" + str(c) + mix + "Gain$", x, bus_top - r * BUS_H - BUS_H / 2,
                     "LABELS", BUS_TEXT_H)
        for r, mix in enumerate(mixes, start=1):
            text(msp, mix, left + 8 * BUS_W + 0.05, bus_top - r * BUS_H - BUS_H / 2 - BUS_TEXT_H / 2, "TITLES",
                 BUS_TEXT_H, False)
        msp.add_blockref("DQBUSMARK", (left, bus_top), dxfattribs={"layer": "DQBUSBLOCKS"})
    return doc


def system_drawing(model):
    inputs, outputs = MODELS[model]
    doc = new_drawing()
    msp = doc.modelspace()
    text(msp, model + " System", 0, 1.0, "TITLES", 0.3, False)
    channel_inputs = [(t, k) for t, k in inputs if k in ("mic", "line", "tel")]
    channel_outputs = [(t, k) for t, k in outputs if k in ("out", "line", "tel", "ol")]

    def cell(left, top, caption, marker):
        msp.add_polyline2d([(left, top), (left + CELL_W, top), (left + CELL_W, top - CELL_H), (left, top - CELL_H)],
                           close=True, dxfattribs={"layer": "HATCHABLE"})
        text(msp, caption, left + CELL_W / 2, top - CELL_H / 2, "TITLES", 0.12)
        text(msp, marker, left + 0.1, top - CELL_H + 0.1, "MARKERS", 0.05, False)

    rows = max(len(channel_inputs), len(channel_outputs), 1)
    for i, (t, k) in enumerate(channel_inputs):
        top = -i * (CELL_H + 0.25)
        text(msp, "Input $Input" + t + "Label$", 0, top - CELL_H / 2, "LABELS", TEXT_H, False)
        cell(3.0, top, "FILTERS", "Input" + t + "FiltersEnable")
        if k == "mic":
            cell(4.0, top, "AEC", "Input" + t + "AEC")
        text(msp, "$Input" + t + "Gain$", 5.5, top - CELL_H / 2, "LABELS", TEXT_H)
    height = rows * (CELL_H + 0.25)
    msp.add_polyline2d([(6.5, 0), (9.5, 0), (9.5, -height + 0.25), (6.5, -height + 0.25)], close=True,
                       dxfattribs={"layer": "BLOCKDIAGRAM"})
    text(msp, "MATRIX", 8.0, -height / 2, "TITLES", 0.25)
    for j, (t, k) in enumerate(channel_outputs):
        top = -j * (CELL_H + 0.25)
        text(msp, "$Output" + t + "Gain$", 10.5, top - CELL_H / 2, "LABELS", TEXT_H)
        cell(11.5, top, "FILTERS", "Output" + t + "FiltersEnable")
        text(msp, "Output $Output" + t + "Label$", 13.0, top - CELL_H / 2, "LABELS", TEXT_H, False)
    return doc


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "data/templates")
    folder.mkdir(parents=True, exist_ok=True)
    for model in MODELS:
        system_drawing(model).saveas(folder / (model + "stpl.dxf"))
        matrix_drawing(model).saveas(folder / (model + "mtpl.dxf"))


if __name__ == "__main__":
    main()
