#!/usr/bin/env python3
"""A small web server on loopback for the web clipper's tests. Prints its port on the first line,
then the path of every request it receives, one per line."""
import http.server
import struct
import time
import zlib

PAGE = b"""<!DOCTYPE html>
<html><head><title>Les abeilles</title>
<meta name="author" content="Anne Martin">
<meta name="article:published_time" content="2024-05-01">
<link rel="stylesheet" href="/style.css">
</head><body>
<article><h1>Les abeilles</h1><p>Premier paragraphe sur les ruches.</p>
<p id="second">Second paragraphe.</p></article>
<a id="link" href="/other.html">Autre page</a>
<iframe src="/frame.html"></iframe>
<img src="file:///etc/hostname">
<img src="/picture.png">
</body></html>"""



def png():
    """A white picture of 4 by 4 pixels."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\x00" + b"\xff\xff\xff" * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


PNG = png()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, kind, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        print(self.path, flush=True)
        port = self.server.server_address[1]
        routes = {
            "/page.html": (200, "text/html; charset=utf-8", PAGE),
            "/other.html": (200, "text/html", b"<title>Autre</title><p>Autre page.</p>"),
            "/frame.html": (200, "text/html", b"<p>Cadre</p>"),
            "/style.css": (200, "text/css", b"body { color: black; }"),
            "/picture.png": (200, "image/png", PNG),
            "/plain.txt": (200, "TEXT/PLAIN; charset=utf-8", "Texte brut à capturer.".encode()),
            "/missing.html": (404, "text/html", b"<p>Introuvable</p>"),
            "/document.pdf": (200, "application/pdf", b"%PDF-1.4\n%%EOF\n"),
            "/image.png": (200, "image/png", PNG),
        }
        redirects = {
            "/redirect-page": "/page.html",
            "/redirect-file": "file:///etc/hostname",
            "/redirect-user": "http://anne@127.0.0.1:%d/page.html" % port,
            "/redirect-loopback": "http://127.0.0.1:%d/plain.txt" % port,
            "/redirect-private": "http://192.168.1.1/admin",
        }
        if self.path.startswith("/redirect-port-"):
            other = int(self.path[len("/redirect-port-"):])
            redirects[self.path] = "http://127.0.0.1:%d/plain.txt" % other
        if self.path in routes:
            self.send(*routes[self.path])
        elif self.path in redirects:
            self.send(302, "text/html", b"", [("Location", redirects[self.path])])
        elif self.path == "/slow.html":
            time.sleep(20)
            self.send(200, "text/html", b"<p>Trop tard</p>")
        else:
            self.send(404, "text/plain", b"")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
