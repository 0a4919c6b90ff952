#!/usr/bin/env python3
"""Writes the small PDFs the media tests read: text at known places, one page with a crop box
whose origin is not zero, and (with qpdf) an encrypted copy. Run from this folder."""
import subprocess


def pdf(pages, media, crop=None):
    """pages: list of lists of (x, y, size, text) in page space."""
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    font = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    pages_id = len(objects) + 1 + 2 * len(pages)
    kids = []
    for lines in pages:
        stream = b"".join(
            b"BT /F1 %d Tf %g %g Td (%s) Tj ET\n" % (size, x, y, text.encode("latin-1"))
            for x, y, size, text in lines)
        content = add(b"<< /Length %d >>\nstream\n%sendstream" % (len(stream), stream))
        box = b"/MediaBox [%s]" % " ".join(str(v) for v in media).encode()
        if crop:
            box += b" /CropBox [%s]" % " ".join(str(v) for v in crop).encode()
        kids.append(add(b"<< /Type /Page /Parent %d 0 R %s /Contents %d 0 R "
                        b"/Resources << /Font << /F1 %d 0 R >> >> >>"
                        % (pages_id, box, content, font)))
    add(b"<< /Type /Pages /Count %d /Kids [%s] >>"
        % (len(kids), b" ".join(b"%d 0 R" % k for k in kids)))
    catalog = add(b"<< /Type /Catalog /Pages %d 0 R >>" % pages_id)
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, catalog, xref)
    return bytes(out)


lines = [[(60, 700 - 30 * i, 14, "Ligne %d de la page %d" % (i + 1, page + 1))
          for i in range(5)] for page in range(3)]
with open("pages.pdf", "wb") as f:
    f.write(pdf(lines, [0, 0, 600, 800]))
# The crop box starts at (10, 20): the text's place is measured from there.
with open("cropped.pdf", "wb") as f:
    f.write(pdf([[(70, 420, 20, "Bonjour le monde")]], [0, 0, 640, 860], [10, 20, 610, 820]))
subprocess.run(["qpdf", "--encrypt", "secret", "secret", "256", "--", "pages.pdf",
                "encrypted.pdf"], check=True)
