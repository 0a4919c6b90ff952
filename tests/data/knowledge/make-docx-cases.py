#!/usr/bin/env python3
"""Writes the ZIP containers of the DOCX reader's table of cases into the folder given."""
import struct
import sys
import zipfile
from pathlib import Path

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'


def body(inner):
    return f'<?xml version="1.0" encoding="UTF-8"?><w:document {W}><w:body>{inner}</w:body></w:document>'


def para(*runs):
    return "<w:p>" + "".join(runs) + "</w:p>"


def run(inner):
    return f"<w:r>{inner}</w:r>"


def text(t):
    return f"<w:t>{t}</w:t>"


def build(xml, method=zipfile.ZIP_DEFLATED, comment=b"", other_first=False):
    from io import BytesIO
    out = BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        z.writestr("[Content_Types].xml", "<Types/>")
        if other_first:
            z.writestr("word/styles.xml", "<styles/>")
        z.writestr(zipfile.ZipInfo("word/document.xml"), xml, compress_type=method)
        z.comment = comment
    return bytearray(out.getvalue())


def central_header(data):
    """Offset of the central directory header of word/document.xml."""
    name = b"word/document.xml"
    pos = 0
    while True:
        pos = data.index(b"PK\x01\x02", pos)
        n = struct.unpack_from("<H", data, pos + 28)[0]
        if data[pos + 46:pos + 46 + n] == name:
            return pos
        pos += 4


def patched(data, offset_in_header, fmt, value):
    h = central_header(data)
    struct.pack_into(fmt, data, h + offset_in_header, value)
    return data


two = body(para(run(text("Un"))) + para(run(text("Deux"))))
cases = {
    "short": bytearray(b"PK\x05\x06" + b"\0" * 17),
    "two-paragraphs": build(two),
    "stored": build(two, zipfile.ZIP_STORED),
    "stored-sizes-differ": patched(build(two, zipfile.ZIP_STORED), 20, "<I", len(two) - 1),
    "declared-too-large": patched(build(two), 24, "<I", 4000001),
    "inflates-short": patched(build(two), 24, "<I", len(two) + 10),
    "encrypted": patched(build(two), 8, "<H", 1),
    "unknown-method": patched(build(two), 10, "<H", 12),
    "stray-after-comment": build(two, comment=b"note") + b"xx",
    "with-comment": build(two, comment=b"note", other_first=True),
    "tab-and-break": build(body(para(run(text("A") + "<w:tab/>" + text("B")), "<w:br/>", run("<w:br/>" + text("C"))))),
    "field-instruction": build(body(para(run('<w:instrText> PAGE </w:instrText>'), run(text("Vu"))))),
    "dtd": build('<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x "Y">]>' + f"<w:document {W}><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:document>"),
    "external-entity": build('<?xml version="1.0"?><!DOCTYPE d [<!ENTITY x SYSTEM "file:///etc/hostname">]>' + f"<w:document {W}><w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:document>"),
    "malformed-xml": build(f"<w:document {W}><w:p><w:r><w:t>Un</w:r></w:p>"),
}

# A container without word/document.xml.
from io import BytesIO
buf = BytesIO()
with zipfile.ZipFile(buf, "w") as z:
    z.writestr("word/other.xml", two)
cases["no-document"] = bytearray(buf.getvalue())

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
for name, data in cases.items():
    (folder / f"{name}.docx").write_bytes(bytes(data))
