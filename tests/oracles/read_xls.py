#!/usr/bin/python3
"""Prints every cell of a BIFF spreadsheet as JSON, read by xlrd (a reader we did not write).

Usage: read_xls.py FILE. One object: "sheets", a list of sheets, each with "name" and "cells", a list of
[row, column, type, value, bold, underlined, height, font name] with 1-based rows and columns and xlrd's type
names (text, number, empty, ...). Texts are decoded by the code page the file names, as any reader does."""
import json
import os
import sys

import xlrd
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_usage import answer_usage  # noqa: E402

TYPES = {xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
         xlrd.XL_CELL_DATE: "date", xlrd.XL_CELL_BOOLEAN: "boolean", xlrd.XL_CELL_ERROR: "error",
         xlrd.XL_CELL_BLANK: "blank"}


def main(path):
    book = xlrd.open_workbook(path, formatting_info=True)
    out = {"sheets": []}
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                xf = book.xf_list[cell.xf_index] if cell.xf_index is not None and cell.xf_index < len(book.xf_list) else None
                font = book.font_list[xf.font_index] if xf is not None and xf.font_index < len(book.font_list) else None
                cells.append([r + 1, c + 1, TYPES.get(cell.ctype, str(cell.ctype)), cell.value,
                              bool(font.bold) if font else False, bool(font.underlined) if font else False,
                              font.height if font else 0, font.name if font else ""])
        out["sheets"].append({"name": sheet.name, "cells": cells})
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    answer_usage(__doc__, sys.argv[1:], (1,))
    main(sys.argv[1])
