"""An emulated Nextcloud WebDAV service for the tests, written from Nextcloud's public
documentation (standard library only).

It serves, behind Basic authentication and over TLS (the test CA's server certificate):
  - the files tree "/remote.php/dav/files/<user>/" with OC-ETag, OC-FileId, the "fileid" and
    "checksums" properties, OC-Checksum checked on PUT, PATCH with "X-Recalculate-Hash" answered
    with OC-Checksum, conditional writes (If-Match, If-None-Match, a tagged "If" list);
  - sync-collection REPORT with tokens, levels "1" and "infinite" and 404 members for removals;
  - request paths matched to stored names under canonical equivalence, so a name stored
    decomposed ("Me\u0301dias") is listed as stored and found by its composed spelling;
  - the uploads tree "/remote.php/dav/uploads/<user>/": chunking v2 sessions (MKCOL and chunk
    PUTs carrying "Destination"; a v1 session without it is accepted too), numeric chunk names
    assembled in numeric order by a MOVE of ".file" that checks OC-Total-Length, "Destination"
    and OC-Checksum.
A test-only control area "/_control/" (no authentication) arms faults and serves the request log:
  POST /_control/fault  {"method", "path", "status", "times", "skip"} answer that status ("*" is
                                                                       any method; "skip" lets
                                                                       that many pass first)
  POST /_control/fault  {"method", "path", "resetAfter": N}            drop the connection after
                                                                       N bytes of the body
  POST /_control/fault  {"method", "path", "truncate": true}           cut a multistatus reply
  POST /_control/fault  {"method": "GET", "path", "cutBodyAfter": N}   drop the connection after
                                                                       N bytes of a file's body
  POST /_control/fault  {"method", "path", "rewrite": "/files path"}   rewrite a file right after
  POST /_control/etags  {"mode": "strong" | "weak" | "missing"}
  POST /_control/reset
  GET  /_control/log                                                   the requests, in order;
                                                                       "fault": true on those a
                                                                       fault answered
"""

import base64
import hashlib
import http.server
import json
import os
import re
import secrets
import shutil
import socketserver
import ssl
import threading
import time
import unicodedata
import urllib.parse
from email.utils import formatdate
from xml.sax.saxutils import escape

SYNC_PREFIX = "http://sabre.io/ns/sync/"


class Store:
    """The files and uploads trees on disk, with their properties and change log."""

    def __init__(self, root, user):
        self.lock = threading.RLock()
        self.user = user
        self.files = os.path.join(root, "files", user)
        self.uploads = os.path.join(root, "uploads", user)
        os.makedirs(self.files, exist_ok=True)
        os.makedirs(self.uploads, exist_ok=True)
        self.props = {}  # (tree, path) -> {"etag", "fileid", "checksum"}
        self.next_id = 1
        self.changes = []  # (token, path) of the files tree
        self.token = 1
        self.sessions = {}  # transfer -> destination or None (v1)
        self.faults = []
        self.etag_mode = "strong"
        self.log = []

    def local(self, tree, path):
        base = self.files if tree == "files" else self.uploads
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") for p in parts):
            raise ValueError("unsafe path")
        return os.path.join(base, *parts)

    def spelled(self, tree, path):
        """The path as the disk spells it: a component that is only canonically equivalent to a
        stored name (a decomposed "Médias") names that entry, as Nextcloud's file cache does."""
        base = self.files if tree == "files" else self.uploads
        parts = [p for p in path.split("/") if p]
        current = base
        spelled = []
        for index, part in enumerate(parts):
            if part in (".", ".."):
                raise ValueError("unsafe path")
            if not os.path.exists(os.path.join(current, part)) and os.path.isdir(current):
                wanted = unicodedata.normalize("NFC", part)
                for name in sorted(os.listdir(current)):
                    if unicodedata.normalize("NFC", name) == wanted:
                        part = name
                        break
            spelled.append(part)
            current = os.path.join(current, part)
        return "/" + "/".join(spelled) if spelled else ""

    def prop(self, tree, path):
        key = (tree, path)
        if key not in self.props:
            self.props[key] = {"etag": secrets.token_hex(8), "fileid": str(self.next_id),
                               "checksum": None}
            self.next_id += 1
        return self.props[key]

    def touch(self, tree, path, checksum=None):
        p = self.prop(tree, path)
        p["etag"] = secrets.token_hex(8)
        p["checksum"] = checksum
        if tree == "files":
            self.token += 1
            self.changes.append((self.token, path))
        # Folder ETags change with their content.
        parent = path.rsplit("/", 1)[0]
        while parent:
            self.prop(tree, parent)["etag"] = secrets.token_hex(8)
            parent = parent.rsplit("/", 1)[0]
        self.prop(tree, "")["etag"] = secrets.token_hex(8)

    def forget(self, tree, path):
        for key in [k for k in self.props if k[0] == tree and
                    (k[1] == path or k[1].startswith(path + "/"))]:
            del self.props[key]
            if tree == "files":
                self.token += 1
                self.changes.append((self.token, key[1]))
        if tree == "files":
            self.token += 1
            self.changes.append((self.token, path))

    def etag_header(self, etag):
        if self.etag_mode == "missing":
            return None
        if self.etag_mode == "weak":
            return 'W/"' + etag + '"'
        return '"' + etag + '"'


def norm_path(path):
    parts = [p for p in path.split("/") if p]
    return "/" + "/".join(parts) if parts else ""


def make_handler(store, passwords):
    files_prefix = "/remote.php/dav/files/" + store.user
    uploads_prefix = "/remote.php/dav/uploads/" + store.user

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        # Headers and body leave in separate writes: without this each reply waits for the
        # client's delayed acknowledgement.
        disable_nagle_algorithm = True

        def log_message(self, *args):
            pass

        # -- plumbing ---------------------------------------------------------------------

        def reply(self, status, body=b"", headers=None, content_type="application/xml; charset=utf-8"):
            self.send_response(status)
            if body or status not in (204, 304):
                self.send_header("Content-Type", content_type)
            for name, value in (headers or {}).items():
                if value is not None:
                    self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(body)

        def read_body(self, fault=None):
            """The request's body, or None when there is none to act on: the fault dropped the
            connection, or the client closed it before its Content-Length was reached. A server
            keeps nothing of a body cut short (Nextcloud writes it to a part file it discards)."""
            length = int(self.headers.get("Content-Length") or 0)
            if fault and "resetAfter" in fault:
                self.rfile.read(min(length, int(fault["resetAfter"])))
                self.close_connection = True
                self.connection.shutdown(2)
                return None
            try:
                data = self.rfile.read(length) if length else b""
            except OSError:
                data = b""
            if len(data) < length:
                self.close_connection = True
                return None
            return data

        def split(self):
            raw = urllib.parse.urlsplit(self.path).path
            path = urllib.parse.unquote(raw)
            for tree, prefix in (("files", files_prefix), ("uploads", uploads_prefix)):
                if path == prefix or path.startswith(prefix + "/"):
                    return tree, norm_path(path[len(prefix):])
            return None, path

        def authorized(self):
            header = self.headers.get("Authorization", "")
            if not header.startswith("Basic "):
                return False
            try:
                user, password = base64.b64decode(header[6:]).decode().split(":", 1)
            except Exception:
                return False
            return user == store.user and password in passwords()

        def take_fault(self, tree, path):
            for fault in store.faults:
                if fault["method"] not in (self.command, "*"):
                    continue
                target = fault.get("path", "")
                if target and not (path == target or path.startswith(target + "/") or
                                   (tree == "uploads" and target == "/uploads")):
                    continue
                if fault.get("times", 1) <= 0:
                    continue
                if fault.get("skip", 0) > 0:
                    fault["skip"] -= 1
                    continue
                fault["times"] = fault.get("times", 1) - 1
                return fault
            return None

        def dispatch(self):
            if self.path.startswith("/_control/"):
                return self.control()
            tree, path = self.split()
            store.log.append({"method": self.command, "tree": tree, "path": path,
                              "headers": {k: v for k, v in self.headers.items()}})
            if tree is None:
                return self.reply(404)
            if not self.authorized():
                return self.reply(401, b"", {"WWW-Authenticate": 'Basic realm="Nextcloud"'})
            try:
                with store.lock:
                    path = store.spelled(tree, path)
            except ValueError:
                return self.reply(400)
            fault = self.take_fault(tree, path)
            if fault:
                # The log tells a test that its fault fired, and on which request.
                store.log[-1]["fault"] = True
            if fault and "resetAfter" in fault and self.command != "PUT":
                self.close_connection = True
                self.connection.shutdown(2)
                return
            if fault and "status" in fault:
                if self.read_body() is not None:
                    self.reply(int(fault["status"]))
                return
            with store.lock:
                handler = getattr(self, "dav_" + self.command.lower(), None)
                if handler is None:
                    return self.reply(405)
                handler(tree, path, fault)
                if fault and "rewrite" in fault:
                    target = fault["rewrite"]
                    local = store.local("files", target)
                    if os.path.isfile(local):
                        with open(local, "ab") as f:
                            f.write(b" ")
                        store.touch("files", norm_path(target))

        def do_GET(self):
            self.dispatch()

        def do_PUT(self):
            self.dispatch()

        def do_POST(self):
            self.dispatch()

        def do_DELETE(self):
            self.dispatch()

        def do_MKCOL(self):
            self.dispatch()

        def do_MOVE(self):
            self.dispatch()

        def do_PROPFIND(self):
            self.dispatch()

        def do_REPORT(self):
            self.dispatch()

        def do_PATCH(self):
            self.dispatch()

        # -- control ----------------------------------------------------------------------

        def control(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = json.loads(self.rfile.read(length) or b"{}") if length else {}
            route = self.path[len("/_control/"):]
            with store.lock:
                if route == "fault":
                    body.setdefault("times", 1)
                    store.faults.append(body)
                elif route == "etags":
                    store.etag_mode = body.get("mode", "strong")
                elif route == "reset":
                    store.faults.clear()
                    store.etag_mode = "strong"
                    store.log.clear()
                elif route == "log":
                    return self.reply(200, json.dumps(store.log).encode(), None,
                                      "application/json")
                else:
                    return self.reply(404)
            self.reply(204)

        # -- resources --------------------------------------------------------------------

        def file_headers(self, tree, path):
            p = store.prop(tree, path)
            tag = store.etag_header(p["etag"])
            headers = {"ETag": tag, "OC-FileId": p["fileid"]}
            if tag and store.etag_mode == "strong":
                headers["OC-ETag"] = tag
            return headers

        def precondition_fails(self, tree, path, exists):
            current = store.prop(tree, path)["etag"] if exists else None
            match = self.headers.get("If-Match")
            if match is not None:
                tags = [t.strip() for t in match.split(",")]
                if not exists or ('"' + current + '"' not in tags and "*" not in tags):
                    return True
            none_match = self.headers.get("If-None-Match")
            if none_match is not None and exists:
                tags = [t.strip() for t in none_match.split(",")]
                if "*" in tags or '"' + current + '"' in tags:
                    return True
            tagged = self.headers.get("If")
            if tagged:
                for url, tag in re.findall(r'<([^>]*)>\s*\(\[(?:W/)?"([^"]*)"\]\)', tagged):
                    t_tree, t_path = None, None
                    upath = urllib.parse.unquote(urllib.parse.urlsplit(url).path)
                    if upath.startswith(files_prefix):
                        t_tree, t_path = "files", norm_path(upath[len(files_prefix):])
                    if t_tree is None or not os.path.exists(store.local(t_tree, t_path)):
                        return True
                    if store.prop(t_tree, t_path)["etag"] != tag:
                        return True
            return False

        def dav_get(self, tree, path, fault):
            local = store.local(tree, path)
            if not os.path.isfile(local):
                return self.reply(404)
            with open(local, "rb") as f:
                data = f.read()
            if fault and "cutBodyAfter" in fault:
                self.send_response(200)
                for name, value in self.file_headers(tree, path).items():
                    if value is not None:
                        self.send_header(name, value)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[:int(fault["cutBodyAfter"])])
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(2)
                return
            self.reply(200, data, self.file_headers(tree, path), "application/octet-stream")

        def checksum_ok(self, header, data):
            if not header:
                return True, None
            algorithm, _, value = header.partition(":")
            name = algorithm.strip().lower()
            if name not in ("sha1", "md5", "sha256", "adler32"):
                return False, None
            if name == "adler32":
                return True, header
            return hashlib.new(name, data).hexdigest() == value.strip().lower(), \
                algorithm.strip().upper() + ":" + value.strip().lower()

        def dav_put(self, tree, path, fault):
            local = store.local(tree, path)
            parent = os.path.dirname(local)
            data = self.read_body(fault)
            if data is None:
                return
            if tree == "uploads":
                return self.put_chunk(path, data)
            if not os.path.isdir(parent):
                return self.reply(409)
            if os.path.isdir(local):
                return self.reply(405)
            exists = os.path.isfile(local)
            if self.precondition_fails(tree, path, exists):
                return self.reply(412)
            ok, checksum = self.checksum_ok(self.headers.get("OC-Checksum"), data)
            if not ok:
                return self.reply(400, b"checksum mismatch", None, "text/plain")
            with open(local, "wb") as f:
                f.write(data)
            store.touch(tree, path, checksum)
            self.reply(204 if exists else 201, b"", self.file_headers(tree, path))

        def put_chunk(self, path, data):
            parts = [p for p in path.split("/") if p]
            if len(parts) != 2 or not parts[1].isdigit():
                return self.reply(400)
            transfer = parts[0]
            if transfer not in store.sessions:
                return self.reply(404)
            destination = store.sessions[transfer]
            if destination is not None and self.headers.get("Destination") != destination:
                return self.reply(400, b"destination differs", None, "text/plain")
            with open(store.local("uploads", path), "wb") as f:
                f.write(data)
            self.reply(201)

        def dav_mkcol(self, tree, path, fault):
            local = store.local(tree, path)
            if os.path.exists(local):
                return self.reply(405)
            if not os.path.isdir(os.path.dirname(local)):
                return self.reply(409)
            if tree == "uploads":
                if path.count("/") != 1:
                    return self.reply(403)
                store.sessions[path.strip("/")] = self.headers.get("Destination")
            os.mkdir(local)
            store.touch(tree, path)
            self.reply(201)

        def dav_delete(self, tree, path, fault):
            local = store.local(tree, path)
            if path == "":
                return self.reply(403)
            if not os.path.exists(local):
                return self.reply(404)
            if self.precondition_fails(tree, path, True):
                return self.reply(412)
            if os.path.isdir(local):
                shutil.rmtree(local)
            else:
                os.remove(local)
            if tree == "uploads":
                store.sessions.pop(path.strip("/"), None)
            store.forget(tree, path)
            self.reply(204)

        def destination(self):
            header = self.headers.get("Destination", "")
            upath = urllib.parse.unquote(urllib.parse.urlsplit(header).path)
            if not upath.startswith(files_prefix + "/"):
                return None
            return norm_path(upath[len(files_prefix):])

        def dav_move(self, tree, path, fault):
            target = self.destination()
            if target is None:
                return self.reply(400)
            if tree == "uploads":
                return self.assemble(path, target)
            local = store.local(tree, path)
            dest = store.local("files", target)
            if not os.path.exists(local):
                return self.reply(404)
            if not os.path.isdir(os.path.dirname(dest)):
                return self.reply(409)
            if self.precondition_fails(tree, path, True):
                return self.reply(412)
            existed = os.path.exists(dest)
            if existed and self.headers.get("Overwrite", "T") == "F":
                return self.reply(412)
            if existed:
                shutil.rmtree(dest) if os.path.isdir(dest) else os.remove(dest)
            checksum = store.prop(tree, path).get("checksum")
            os.rename(local, dest)
            store.forget(tree, path)
            store.touch("files", target, checksum)
            self.reply(204 if existed else 201, b"", self.file_headers("files", target))

        def assemble(self, path, target):
            parts = [p for p in path.split("/") if p]
            if len(parts) != 2 or parts[1] != ".file" or parts[0] not in store.sessions:
                return self.reply(404)
            transfer = parts[0]
            wanted = store.sessions[transfer]
            if wanted is not None and self.headers.get("Destination") != wanted:
                return self.reply(400, b"destination differs", None, "text/plain")
            folder = store.local("uploads", "/" + transfer)
            names = sorted((n for n in os.listdir(folder) if n.isdigit()), key=int)
            data = bytearray()
            for name in names:
                with open(os.path.join(folder, name), "rb") as f:
                    data += f.read()
            total = self.headers.get("OC-Total-Length")
            if total is not None and int(total) != len(data):
                return self.reply(400, b"length differs", None, "text/plain")
            ok, checksum = self.checksum_ok(self.headers.get("OC-Checksum"), bytes(data))
            if not ok:
                return self.reply(400, b"checksum mismatch", None, "text/plain")
            dest = store.local("files", target)
            if not os.path.isdir(os.path.dirname(dest)):
                return self.reply(409)
            existed = os.path.isfile(dest)
            with open(dest, "wb") as f:
                f.write(data)
            shutil.rmtree(folder)
            store.sessions.pop(transfer, None)
            store.forget("uploads", "/" + transfer)
            store.touch("files", target, checksum)
            self.reply(204 if existed else 201, b"", self.file_headers("files", target))

        def dav_patch(self, tree, path, fault):
            local = store.local(tree, path)
            if self.read_body() is None:
                return
            if not os.path.isfile(local):
                return self.reply(404)
            algorithm = (self.headers.get("X-Recalculate-Hash") or "").lower()
            if algorithm not in ("sha1", "md5", "sha256"):
                return self.reply(400)
            with open(local, "rb") as f:
                value = hashlib.new(algorithm, f.read()).hexdigest()
            store.prop(tree, path)["checksum"] = algorithm.upper() + ":" + value
            self.reply(200, b"", {"OC-Checksum": algorithm + ":" + value})

        # -- listings ---------------------------------------------------------------------

        def href(self, tree, path, is_dir):
            prefix = files_prefix if tree == "files" else uploads_prefix
            quoted = urllib.parse.quote(prefix + path)
            return quoted + ("/" if is_dir else "")

        def response_xml(self, tree, path):
            local = store.local(tree, path)
            is_dir = os.path.isdir(local)
            p = store.prop(tree, path)
            tag = store.etag_header(p["etag"])
            props = []
            if tag:
                props.append("<d:getetag>" + escape(tag) + "</d:getetag>")
            props.append("<d:getlastmodified>" + formatdate(os.path.getmtime(local), usegmt=True) +
                         "</d:getlastmodified>")
            if is_dir:
                props.append("<d:resourcetype><d:collection/></d:resourcetype>")
            else:
                props.append("<d:resourcetype/>")
                props.append("<d:getcontentlength>%d</d:getcontentlength>" %
                             os.path.getsize(local))
                if p.get("checksum"):
                    props.append("<oc:checksums><oc:checksum>" + escape(p["checksum"]) +
                                 "</oc:checksum></oc:checksums>")
            props.append("<oc:fileid>" + p["fileid"] + "</oc:fileid>")
            return ("<d:response><d:href>" + self.href(tree, path, is_dir) + "</d:href>"
                    "<d:propstat><d:prop>" + "".join(props) + "</d:prop>"
                    "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>")

        def multistatus(self, responses, token=None, fault=None):
            body = ('<?xml version="1.0"?>\n<d:multistatus xmlns:d="DAV:" '
                    'xmlns:oc="http://owncloud.org/ns">' + "".join(responses))
            if token is not None:
                body += "<d:sync-token>" + SYNC_PREFIX + str(token) + "</d:sync-token>"
            body += "</d:multistatus>"
            data = body.encode()
            if fault and fault.get("truncate"):
                data = data[:len(data) // 2]
            self.reply(207, data)

        def children(self, tree, path, infinite):
            local = store.local(tree, path)
            found = []
            for name in sorted(os.listdir(local)):
                child = path + "/" + name
                found.append(child)
                if infinite and os.path.isdir(store.local(tree, child)):
                    found += self.children(tree, child, True)
            return found

        def dav_propfind(self, tree, path, fault):
            if self.read_body() is None:
                return
            local = store.local(tree, path)
            if not os.path.exists(local):
                return self.reply(404)
            depth = self.headers.get("Depth", "1")
            paths = [path]
            if os.path.isdir(local) and depth != "0":
                paths += self.children(tree, path, depth == "infinity")
            self.multistatus([self.response_xml(tree, p) for p in paths], None, fault)

        def dav_report(self, tree, path, fault):
            body = self.read_body()
            if body is None:
                return
            body = body.decode("utf-8", "replace")
            if tree != "files" or "sync-collection" not in body:
                return self.reply(501)
            local = store.local(tree, path)
            if not os.path.isdir(local):
                return self.reply(404)
            level = re.search(r"<d:sync-level>([^<]*)</d:sync-level>", body)
            infinite = level is not None and level.group(1).strip() == "infinite"
            token = re.search(r"<d:sync-token>([^<]*)</d:sync-token>", body)
            since = None
            if token and token.group(1).strip():
                text = token.group(1).strip()
                if not text.startswith(SYNC_PREFIX) or not text[len(SYNC_PREFIX):].isdigit():
                    return self.reply(403)
                since = int(text[len(SYNC_PREFIX):])
                if since > store.token:
                    return self.reply(403)

            def in_scope(candidate):
                if not candidate.startswith(path + "/"):
                    return False
                return infinite or "/" not in candidate[len(path) + 1:]

            responses = []
            if since is None:
                responses = [self.response_xml(tree, p)
                             for p in self.children(tree, path, infinite)]
            else:
                changed = sorted({p for t, p in store.changes if t > since and in_scope(p)})
                for p in changed:
                    if os.path.exists(store.local(tree, p)):
                        responses.append(self.response_xml(tree, p))
                    else:
                        responses.append("<d:response><d:href>" + self.href(tree, p, False) +
                                         "</d:href><d:status>HTTP/1.1 404 Not Found</d:status>"
                                         "</d:response>")
            self.multistatus(responses, store.token, fault)

    return Handler


class ThreadingServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def start(work, user, passwords, certificate_chain, key):
    """Starts the emulator on a free loopback port over TLS; returns (port, stop)."""
    store = Store(work, user)
    server = ThreadingServer(("127.0.0.1", 0), make_handler(store, passwords))
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate_chain, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1], server.shutdown, store.files
