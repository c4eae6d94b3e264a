#!/usr/bin/python3
"""Reads document files with Python's csv module, independently of the program's own reader.

Every record is one CR LF line of comma-separated fields; every field is quoted except numbers (a
QUOTE_NONNUMERIC reader turns exactly the unquoted ones into numbers); names carry no raw quote or control
character; each count announces the records that follow; parents come before their children; a "FILE"
record names a file beside the listing file whose first document has the lister as its parent.

Usage: check_document_files.py FOLDER  (checks every file in FOLDER but dotfiles)
"""
import csv
import io
import os
import re
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_usage import answer_usage  # noqa: E402

ESCAPE = re.compile(r"\\(\\|\d{3})")


def unescape(text):
    return ESCAPE.sub(lambda m: "\\" if m.group(1) == "\\" else chr(int(m.group(1))), text)


def records(path):
    data = open(path, "rb").read()
    assert data.endswith(b"\r\n"), f"{path}: the last record is not ended by CR LF"
    lines = data[:-2].split(b"\r\n")
    for number, line in enumerate(lines, 1):
        assert b"\r" not in line and b"\n" not in line, f"{path}:{number}: a line end inside a record"
        text = line.decode("latin-1")
        rows = list(csv.reader(io.StringIO(text), quoting=csv.QUOTE_NONNUMERIC, strict=True))
        assert len(rows) == 1, f"{path}:{number}: not one record"
        yield number, rows[0]


def check_file(folder, name, listed_by):
    path = os.path.join(folder, name)
    keys = []
    first_key = None
    pending = None  # (tag of the section, records still announced)
    for number, row in records(path):
        where = f"{name}:{number}"
        tag = row[0]
        assert isinstance(tag, str), f"{where}: the tag is not quoted"
        for field in row:
            if isinstance(field, str):
                assert not any(ord(c) < 32 or c == '"' for c in field), f"{where}: a raw control or quote"
        if pending and pending[1] > 0:
            assert tag == pending[0], f"{where}: {pending[1]} {pending[0]} record(s) still announced"
            pending = (pending[0], pending[1] - 1)
        if tag == "DOCUMENT":
            assert len(row) == 7 and all(isinstance(f, str) for f in row), f"{where}: DOCUMENT needs 7 texts"
            _, instance, cls, key, parent, version, _file = row
            assert version == "1.0", where
            assert re.fullmatch(r"ID[0-9A-F]{32}", key), f"{where}: key {key!r}"
            if first_key is None:
                first_key = key
                if listed_by is not None:
                    assert parent == listed_by, f"{where}: not the child of the file that lists it"
            else:
                assert parent in keys, f"{where}: parent {parent!r} is no earlier document of the file"
            keys.append(key)
        elif tag in ("ATTRIBUTE_STORE", "CHILDREN"):
            assert len(row) == 3 and row[1] == "1.0", where
            count = row[2]
            assert isinstance(count, float) and count == int(count) >= 0, f"{where}: the count is not an unquoted number"
            pending = ("ATTRIBUTE" if tag == "ATTRIBUTE_STORE" else "FILE", int(count))
        elif tag == "ATTRIBUTE":
            assert len(row) == 4 and row[2] == "1.2" and isinstance(row[1], str), where
        elif tag == "FILE":
            assert len(row) == 3 and row[1] == "1.0" and isinstance(row[2], str), where
            child = unescape(row[2])
            assert "/" not in child and "\\" not in child, f"{where}: a stored name carries a folder"
            assert os.path.exists(os.path.join(folder, child)), f"{where}: {child} is not beside {name}"
            yield child, first_key
    assert not pending or pending[1] == 0, f"{name}: the file ends before the announced records"


def main(folder):
    names = sorted(n for n in os.listdir(folder) if not n.startswith("."))
    listed = {}
    for name in names:
        for child, parent in check_file(folder, name, None):
            listed[child] = parent
    for child, parent in listed.items():
        list(check_file(folder, child, parent))
    assert listed, "no file lists another: the layout of children in files of their own is not covered"
    quoted = [row for n in names for _, row in records(os.path.join(folder, n)) if row[0] == "DOCUMENT"]
    assert any('"' in unescape(row[1]) for row in quoted), "no instance name with a double quote is covered"
    print(f"{len(names)} document files read")


if __name__ == "__main__":
    answer_usage(__doc__, sys.argv[1:], (1,))
    main(sys.argv[1])
