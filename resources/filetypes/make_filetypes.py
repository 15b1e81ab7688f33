#!/usr/bin/env python3
"""Writes the FILETYPES table: one ".EXT","Description" record per CR LF line.

Rows come from the shared-mime-info package file: for every MIME type its untranslated
comment, once for each of its simple globs "*.ext". The supplement's rows come first and
replace every generated row of the extensions it lists. Every description is one line.

usage: make_filetypes.py MIME_XML SUPPLEMENT OUTPUT
"""
import re
import sys
import xml.etree.ElementTree as ET

MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
# "*.ext" with no wildcard and no inner dot.
SIMPLE_GLOB = re.compile(r"\*\.([^*?\[\]./\\]+)")


def clean(text):
    # A description is one quoted field on one line: no double quotes, no line breaks or stray
    # layout.
    return " ".join((text or "").split()).replace('"', "'")


def read_records(data):
    """Splits quoted-field records; a quoted field may hold line breaks."""
    records, fields, i, n = [], [], 0, len(data)
    while i < n:
        c = data[i]
        if c == '"':
            end = data.index('"', i + 1)
            fields.append(data[i + 1:end])
            i = end + 1
        elif c == "\n":
            if fields:
                records.append(fields)
            fields = []
            i += 1
        else:
            i += 1
    if fields:
        records.append(fields)
    for r in records:
        if len(r) != 2 or not r[0].startswith(".") or not r[1]:
            raise SystemExit("bad supplement record: %r" % (r,))
    return records


def mime_rows(path):
    rows = []
    root = ET.parse(path).getroot()
    for mime in root.findall(MIME_NS + "mime-type"):
        comments = [c.text for c in mime.findall(MIME_NS + "comment") if XML_LANG not in c.attrib]
        comment = clean(comments[0]) if comments else ""
        if not comment:
            continue
        for glob in mime.findall(MIME_NS + "glob"):
            m = SIMPLE_GLOB.fullmatch(glob.get("pattern", ""))
            if not m:
                continue
            ext = m.group(1)
            if glob.get("case-sensitive") != "true":
                ext = ext.upper()
            rows.append(("." + ext, comment))
    return rows


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    xml_path, supplement_path, out_path = argv[1:]
    with open(supplement_path, encoding="utf-8", newline="") as f:
        supplement = read_records(f.read().replace("\r\n", "\n"))
    replaced = {ext.lower() for ext, _ in supplement}

    out, seen = [], set()
    for ext, desc in supplement:
        out.append((ext, clean(desc)))
    for ext, desc in mime_rows(xml_path):
        if ext.lower() in replaced or (ext, desc) in seen:
            continue
        seen.add((ext, desc))
        out.append((ext, desc))

    text = "".join('"%s","%s"\r\n' % row for row in out)
    with open(out_path, "wb") as f:
        f.write(text.encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv)
