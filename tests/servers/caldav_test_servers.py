#!/usr/bin/python3
"""CalDAV servers for the tests, on loopback over TLS from the same test CA as the Nextcloud one.

  caldav_test_servers.py radicale WORKDIR
      Radicale (Debian's) with htpasswd authentication and a rights file in which the
      collection "<user>/readonly/" may only be read.
  caldav_test_servers.py scripted WORKDIR
      A scripted CalDAV server that answers from canned replies, for what Radicale never does.

Each prints one JSON line describing itself once it answers, then reads commands, one JSON
object per line on standard input, and answers each with one JSON line:
  {"mkcalendar": NAME, "components": ["VEVENT", ...]}   (radicale) MKCALENDAR as the user
  {"routes": [ROUTE, ...]}                               (scripted) replaces the replies
  {"log": true}                                          (scripted) the requests since the last
                                                          "routes", then forgets them
A ROUTE is {"method", "path", "status", "headers": {}, "body": text, "times": n (optional: used
n times, then skipped), "trickle": seconds (optional: the body sent one byte at a time),
"bodyContains": text (optional: only requests whose body holds it)}. The first route whose method
and raw path (query included) match answers; none: 404.
The server stops when standard input closes.
"""

import base64
import http.client
import http.server
import json
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from nextcloud_test_server import free_ports, make_certificates, port_open, set_parent_death_signal  # noqa: E402

USER = "alice"
PASSWORD = "alice-password"


def answer(value):
    sys.stdout.write(json.dumps(value) + "\n")
    sys.stdout.flush()


def tls_context(certs):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(certs, "server-chain.crt"), os.path.join(certs, "server.key"))
    return context


def client_context(certs):
    context = ssl.create_default_context(cafile=os.path.join(certs, "root.crt"))
    return context


def authorization():
    return "Basic " + base64.b64encode(f"{USER}:{PASSWORD}".encode()).decode()


# ---------------------------------------------------------------------------------------------
# Radicale


RIGHTS = """[root]
user: .+
collection:
permissions: R

[principal]
user: .+
collection: {user}
permissions: RW

[readonly]
user: .+
collection: {user}/readonly
permissions: r

[calendars]
user: .+
collection: {user}/[^/]+
permissions: rw
"""


def mkcalendar(port, certs, name, components):
    comps = "".join(f'<C:comp name="{c}"/>' for c in components)
    body = ('<?xml version="1.0" encoding="utf-8"?>'
            '<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">'
            '<D:set><D:prop><D:displayname>' + name + '</D:displayname>'
            '<C:supported-calendar-component-set>' + comps + '</C:supported-calendar-component-set>'
            '</D:prop></D:set></C:mkcalendar>')
    connection = http.client.HTTPSConnection("127.0.0.1", port, context=client_context(certs))
    connection.request("MKCALENDAR", f"/{USER}/{name}/", body=body.encode(),
                       headers={"Authorization": authorization(),
                                "Content-Type": "application/xml; charset=utf-8"})
    response = connection.getresponse()
    response.read()
    connection.close()
    return response.status


def run_radicale(work):
    certs = os.path.join(work, "certs")
    make_certificates(certs)
    storage = os.path.join(work, "storage")
    # The read-only collection cannot be made by the user: it is laid down in the storage.
    readonly = os.path.join(storage, "collection-root", USER, "readonly")
    os.makedirs(readonly)
    with open(os.path.join(readonly, ".Radicale.props"), "w") as f:
        json.dump({"tag": "VCALENDAR", "D:displayname": "Lecture seule",
                   "C:supported-calendar-component-set": "VEVENT,VTODO"}, f)
    with open(os.path.join(work, "users"), "w") as f:
        f.write(f"{USER}:{PASSWORD}\n")
    with open(os.path.join(work, "rights"), "w") as f:
        f.write(RIGHTS)
    process = None
    port = None
    for _ in range(6):
        port = free_ports(1)[0]
        with open(os.path.join(work, "config"), "w") as f:
            f.write(f"""[server]
hosts = 127.0.0.1:{port}
ssl = True
certificate = {certs}/server-chain.crt
key = {certs}/server.key
[auth]
type = htpasswd
htpasswd_filename = {work}/users
htpasswd_encryption = plain
delay = 0
[rights]
type = from_file
file = {work}/rights
[storage]
filesystem_folder = {storage}
[web]
type = none
[logging]
level = warning
""")
        process = subprocess.Popen(["/usr/bin/python3", "-m", "radicale", "--config",
                                    os.path.join(work, "config")],
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(work, "radicale.log"), "w"),
                                   preexec_fn=set_parent_death_signal)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and process.poll() is None and not port_open(port):
            time.sleep(0.05)
        if process.poll() is None and port_open(port):
            break
        if process.poll() is None:
            process.terminate()
            process.wait()
        process = None
    if process is None:
        with open(os.path.join(work, "radicale.log")) as f:
            sys.stderr.write(f.read())
        sys.exit("Radicale did not start")

    answer({"port": port, "user": USER, "password": PASSWORD,
            "rootCertificate": os.path.join(certs, "root.crt"), "storage": storage})
    try:
        for line in sys.stdin:
            command = json.loads(line)
            if "mkcalendar" in command:
                status = mkcalendar(port, certs, command["mkcalendar"], command.get("components", []))
                answer({"status": status})
            else:
                answer({"error": "unknown command"})
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()


# ---------------------------------------------------------------------------------------------
# Scripted server


class Script:
    def __init__(self):
        self.lock = threading.Lock()
        self.routes = []
        self.log = []

    def replace(self, routes):
        with self.lock:
            self.routes = [dict(route) for route in routes]
            self.log = []

    def take(self, method, path, headers, body):
        text = body.decode("utf-8", "replace")
        with self.lock:
            self.log.append({"method": method, "path": path, "headers": headers, "body": text})
            for route in self.routes:
                if route.get("method", method) != method or route["path"] != path:
                    continue
                if route.get("bodyContains", "") not in text:
                    continue
                if "times" in route:
                    if route["times"] <= 0:
                        continue
                    route["times"] -= 1
                return route
        return None

    def drain(self):
        with self.lock:
            log, self.log = self.log, []
            return log


def make_scripted_handler(script):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def handle_any(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            route = script.take(self.command, self.path, dict(self.headers.items()), body)
            if route is None:
                route = {"status": 404, "body": ""}
            payload = route.get("body", "").encode("utf-8")
            if "bodyBase64" in route:
                payload = base64.b64decode(route["bodyBase64"])
            self.send_response(route["status"])
            for name, value in route.get("headers", {}).items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            if self.command == "HEAD":
                return
            trickle = route.get("trickle")
            try:
                if trickle:
                    for index in range(len(payload)):
                        self.wfile.write(payload[index:index + 1])
                        self.wfile.flush()
                        time.sleep(trickle)
                else:
                    self.wfile.write(payload)
            except (BrokenPipeError, ConnectionResetError):
                pass

        do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_POST = handle_any
        do_MKCALENDAR = do_MKCOL = do_OPTIONS = handle_any

    return Handler


def run_scripted(work):
    certs = os.path.join(work, "certs")
    make_certificates(certs)
    script = Script()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_scripted_handler(script))
    server.daemon_threads = True
    server.socket = tls_context(certs).wrap_socket(server.socket, server_side=True)
    # A second port with the same certificate: "another port" of the same host.
    other = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_scripted_handler(script))
    other.daemon_threads = True
    other.socket = tls_context(certs).wrap_socket(other.socket, server_side=True)
    for s in (server, other):
        threading.Thread(target=s.serve_forever, daemon=True).start()
    answer({"port": server.server_address[1], "otherPort": other.server_address[1],
            "user": USER, "password": PASSWORD,
            "rootCertificate": os.path.join(certs, "root.crt")})
    for line in sys.stdin:
        command = json.loads(line)
        if "routes" in command:
            script.replace(command["routes"])
            answer({"ok": True})
        elif "log" in command:
            answer({"log": script.drain()})
        else:
            answer({"error": "unknown command"})
    os._exit(0)


def main():
    kind, work = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    if kind == "radicale":
        run_radicale(work)
    else:
        run_scripted(work)


if __name__ == "__main__":
    main()
