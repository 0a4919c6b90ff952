#!/usr/bin/python3
"""A local stand-in for a Nextcloud server, for the tests.

Starts, on free loopback ports:
  - Apache httpd (mod_dav, mod_dav_fs, mod_auth_basic, mod_ssl, mod_proxy) with its own generated
    configuration: a WebDAV folder under "/remote.php/dav/files/<user>/" and the chunked-upload
    area under "/remote.php/dav/uploads/<user>/", both behind Basic authentication, served over
    TLS with certificates from a test CA made here with openssl (root -> intermediate -> server);
  - a second TLS port serving the same site with a different server key (the pin-change case)
    and a third one with a self-signed certificate;
  - the Nextcloud emulator (nextcloud_emulator.py) on its own TLS port with the same test CA,
    for what Apache's mod_dav does not speak: chunking v2, checksums, sync-collection reports,
    and a test-only fault switch;
  - a small service (standard library only) for what Apache cannot serve: the login flow v2
    (start, login page, poll) and the OCS capabilities document, which Apache proxies to it, so
    that the tests reach them through the same TLS server, and test-only endpoints that stall or
    trickle a reply, and, on its plain port only, stop Apache ("POST /apache/stop": the server
    goes away in the middle of whatever it serves) and start it again on the same ports
    ("POST /apache/start").

The browser's approval of a login is a POST to "/login/v2/grant/<flow>" with the account's own
password. The app password it creates is added to Apache's password files; from then on it is
the password of the account's WebDAV and OCS requests (Apache takes one password per account).

Usage: nextcloud_test_server.py WORKDIR [--user alice --password secret] [--certificates DIR]
With --certificates, the test CA and the server keys are taken from DIR when it exists, and made
there otherwise: a test program, or a whole run of them, that starts many servers makes them once.
Prints one JSON line describing the ports and files once everything answers, then runs until
its standard input closes or it receives SIGTERM, and stops Apache on the way out.
"""

import argparse
import base64
import ctypes
import hashlib
import http.server
import json
import os
import pwd
import queue
import secrets
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nextcloud_emulator  # noqa: E402

APACHE = "/usr/sbin/apache2"
MODULES = "/usr/lib/apache2/modules"


def run(*args, cwd=None):
    subprocess.run(args, cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def free_ports(count):
    sockets = []
    for _ in range(count):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind(("127.0.0.1", 0))
        sockets.append(s)
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


# ---------------------------------------------------------------------------------------------
# Certificates


def make_certificates(folder):
    os.makedirs(folder, exist_ok=True)
    san = "subjectAltName=DNS:localhost,IP:127.0.0.1"
    ca_ext = "basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
    leaf_ext = ("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n" + san + "\n")
    with open(os.path.join(folder, "ca.ext"), "w") as f:
        f.write(ca_ext)
    with open(os.path.join(folder, "leaf.ext"), "w") as f:
        f.write(leaf_ext)

    def ec_key(name):
        run("openssl", "genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256",
            "-out", name + ".key", cwd=folder)

    def rsa_key(name):
        run("openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
            "-out", name + ".key", cwd=folder)

    def request(name, subject):
        run("openssl", "req", "-new", "-key", name + ".key", "-subj", subject, "-out",
            name + ".csr", cwd=folder)

    def sign(name, issuer, extensions, serial):
        run("openssl", "x509", "-req", "-in", name + ".csr", "-CA", issuer + ".crt", "-CAkey",
            issuer + ".key", "-set_serial", str(serial), "-days", "30", "-sha256", "-extfile",
            extensions, "-out", name + ".crt", cwd=folder)

    ec_key("root")
    run("openssl", "req", "-x509", "-new", "-key", "root.key", "-subj",
        "/O=Brivalen Tests/CN=Brivalen Test Root CA", "-days", "30", "-sha256", "-addext",
        "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
        "-out", "root.crt", cwd=folder)
    ec_key("intermediate")
    request("intermediate", "/O=Brivalen Tests/CN=Brivalen Test Intermediate CA")
    sign("intermediate", "root", "ca.ext", 2)
    # The main server key is RSA, the second one elliptic-curve: both key pin forms are used.
    rsa_key("server")
    request("server", "/O=Brivalen Tests/CN=localhost")
    sign("server", "intermediate", "leaf.ext", 3)
    ec_key("server2")
    request("server2", "/O=Brivalen Tests/CN=localhost")
    sign("server2", "intermediate", "leaf.ext", 4)
    ec_key("selfsigned")
    run("openssl", "req", "-x509", "-new", "-key", "selfsigned.key", "-subj",
        "/O=Brivalen Tests/CN=Brivalen Self-Signed", "-days", "30", "-sha256", "-addext", san,
        "-addext", "basicConstraints=critical,CA:FALSE",
        "-out", "selfsigned.crt", cwd=folder)
    for name in ("server", "server2"):
        with open(os.path.join(folder, name + "-chain.crt"), "w") as chain:
            for part in (name + ".crt", "intermediate.crt"):
                with open(os.path.join(folder, part)) as f:
                    chain.write(f.read())


def htpasswd_line(user, password):
    digest = base64.b64encode(hashlib.sha1(password.encode()).digest()).decode()
    return f"{user}:{{SHA}}{digest}\n"


# ---------------------------------------------------------------------------------------------
# Apache


def apache_configuration(work, ports, service_port, run_user):
    user, port_a, port_b, port_c = ports
    certs = os.path.join(work, "certs")
    modules = ["mpm_event", "authz_core", "authz_user", "authn_core", "authn_file", "auth_basic",
               "alias", "mime", "dav", "dav_fs", "ssl", "socache_shmcb", "proxy", "proxy_http",
               "unixd", "log_config"]
    built_in = subprocess.run([APACHE, "-l"], capture_output=True, text=True).stdout
    lines = [f"LoadModule {m}_module {MODULES}/mod_{m}.so" for m in modules
             if f"mod_{m}.c" not in built_in]
    lines += [
        f"ServerRoot {work}",
        "ServerName 127.0.0.1",
        f"PidFile {work}/run/httpd.pid",
        f"DefaultRuntimeDir {work}/run",
        f"Mutex file:{work}/run default",
        f"ErrorLog {work}/logs/error.log",
        "LogLevel warn",
        f"LogFormat \"%h %u \\\"%r\\\" %>s %b\" brief",
        f"CustomLog {work}/logs/access.log brief",
        "StartServers 1", "ServerLimit 2", "ThreadsPerChild 16", "MaxRequestWorkers 32",
        "MinSpareThreads 4", "MaxSpareThreads 32",
        "KeepAlive On", "Timeout 30",
        f"TypesConfig /etc/mime.types",
        f"DavLockDB {work}/run/davlock",
        f"SSLSessionCache shmcb:{work}/run/sslcache(64000)",
        f"DocumentRoot {work}/htdocs",
        "<Directory />", "  AllowOverride None", "  Require all denied", "</Directory>",
        f"<Directory {work}/htdocs>", "  Require all granted", "</Directory>",
        "<AuthnProviderAlias file apppasswords>",
        f"  AuthUserFile {work}/auth/app-passwords",
        "</AuthnProviderAlias>",
    ]
    if run_user:
        lines += [f"User {run_user}", f"Group {run_user}"]
    for port in (port_a, port_b, port_c):
        lines.append(f"Listen 127.0.0.1:{port} https")

    # Apache asks the next provider only when the user is unknown to the previous one: once an
    # app password is granted, it is the one the account's WebDAV and OCS requests must use.
    def auth(require, providers="apppasswords file"):
        return ["  AuthType Basic", "  AuthName \"Nextcloud\"",
                f"  AuthBasicProvider {providers}",
                f"  AuthUserFile {work}/auth/users", f"  Require {require}"]

    site = [
        f"  Alias /remote.php/dav/files/{user} {work}/dav/files/{user}",
        f"  Alias /remote.php/dav/uploads/{user} {work}/dav/uploads/{user}",
        f"  <Directory {work}/dav/files/{user}>", "    Dav On", "    DavDepthInfinity On", "    Options None",
        *["  " + l for l in auth(f"user {user}")], "  </Directory>",
        f"  <Directory {work}/dav/uploads/{user}>", "    Dav On", "    DavDepthInfinity On", "    Options None",
        *["  " + l for l in auth(f"user {user}")], "  </Directory>",
        "  Redirect 302 /redirected /remote.php/dav/files/" + user,
        "  ProxyRequests Off",
        "  ProxyTimeout 30",
        f"  ProxyPass /index.php/login/v2 http://127.0.0.1:{service_port}/login/v2",
        f"  ProxyPass /login/v2 http://127.0.0.1:{service_port}/login/v2",
        f"  ProxyPass /ocs/ http://127.0.0.1:{service_port}/ocs/",
        "  <Location /ocs/>", *["  " + l for l in auth("valid-user")], "  </Location>",
        "  <LocationMatch \"^(/index.php)?/login/v2/grant/\">",
        *["  " + l for l in auth("valid-user", "file")], "  </LocationMatch>",
    ]
    for port, name in ((port_a, "server"), (port_b, "server2"), (port_c, "selfsigned")):
        chain = f"{certs}/{name}-chain.crt" if name != "selfsigned" else f"{certs}/{name}.crt"
        lines += [f"<VirtualHost 127.0.0.1:{port}>", "  SSLEngine on",
                  f"  SSLCertificateFile {chain}", f"  SSLCertificateKeyFile {certs}/{name}.key",
                  *site, "</VirtualHost>"]
    return "\n".join(lines) + "\n"


def set_parent_death_signal():
    # Apache goes when this script goes, even if it is killed.
    try:
        ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)
    except OSError:
        pass


def port_open(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


# ---------------------------------------------------------------------------------------------
# The Nextcloud service


class Flows:
    def __init__(self, base, app_password_file, user):
        self.base = base
        self.app_password_file = app_password_file
        self.user = user
        self.lock = threading.Lock()
        self.version = "29"
        self.by_token = {}  # poll token -> flow
        self.by_id = {}  # flow id -> flow
        self.sites = set()  # "host:port" of each TLS site
        self.apache = None  # stops (False) or starts (True) Apache, true when done

    def start(self, base=None):
        with self.lock:
            # Standard Base64 on purpose: "+", "/" and "=" must survive the form encoding.
            token = base64.b64encode(secrets.token_bytes(48)).decode()
            flow_id = secrets.token_hex(16)
            flow = {"id": flow_id, "token": token, "granted": None, "base": base or self.base}
            self.by_token[token] = flow
            self.by_id[flow_id] = flow
            return flow

    def grant(self, flow_id, login):
        with self.lock:
            flow = self.by_id.get(flow_id)
            if flow is None:
                return False
            password = secrets.token_urlsafe(48)
            with open(self.app_password_file, "a") as f:
                f.write(htpasswd_line(login, password))
            flow["granted"] = (login, password)
            return True

    def poll(self, token):
        with self.lock:
            flow = self.by_token.get(token)
            if flow is None or flow["granted"] is None:
                return None
            # The credentials are handed out once.
            del self.by_token[token]
            del self.by_id[flow["id"]]
            return flow["granted"] + (flow["base"],)


# The server versions the capabilities document can report (test switch "/capabilities/<v>").
VERSIONS = {
    "29": {"major": 29, "minor": 0, "micro": 1, "string": "29.0.1", "edition": "",
           "extendedSupport": False},
    "28": {"major": 28, "minor": 0, "micro": 4, "string": "28.0.4", "edition": "",
           "extendedSupport": False},
    "27": {"major": 27, "minor": 1, "micro": 9, "string": "27.1.9", "edition": "",
           "extendedSupport": False},
    "none": None,
}


def capabilities_document(version="29"):
    data = {
        "capabilities": {
            "core": {"pollinterval": 60, "webdav-root": "remote.php/webdav"},
            "files": {"bigfilechunking": True, "blacklisted_files": [".htaccess"],
                      "chunked_upload": {"max_size": 100000000,
                                         "max_parallel_count": 5}},
            "dav": {"chunking": "1.0", "bulkupload": "1.0"},
            "checksums": {"supportedTypes": ["SHA1", "MD5"],
                          "preferredUploadType": "SHA1"},
            "files_sharing": {"api_enabled": True,
                              "public": {"enabled": True, "upload": True}},
        },
    }
    if VERSIONS[version] is not None:
        data["version"] = VERSIONS[version]
    return {"ocs": {"meta": {"status": "ok", "statuscode": 200, "message": "OK"}, "data": data}}


def make_handler(flows):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def reply(self, status, body=b"", content_type="application/json; charset=utf-8"):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def json_reply(self, status, value):
            self.reply(status, json.dumps(value).encode())

        def body(self):
            length = int(self.headers.get("Content-Length") or 0)
            return self.rfile.read(length)

        def site_base(self):
            # The site Apache was reached at (its proxy passes the original Host on).
            host = self.headers.get("X-Forwarded-Host", "").split(",")[0].strip()
            return f"https://{host}" if host in flows.sites else None

        def authenticated_user(self):
            header = self.headers.get("Authorization", "")
            if not header.startswith("Basic "):
                return None
            return base64.b64decode(header[6:]).decode().split(":", 1)[0]

        def do_POST(self):
            path = urllib.parse.urlparse(self.path).path
            self.body_bytes = self.body()
            if path == "/login/v2":
                # A flow started on the second-key or self-signed site continues there.
                flow = flows.start(self.site_base())
                self.json_reply(200, {
                    "poll": {"token": flow["token"], "endpoint": flow["base"] + "/login/v2/poll"},
                    "login": flow["base"] + "/login/v2/flow/" + flow["id"],
                })
            elif path == "/login/v2/poll":
                form = urllib.parse.parse_qs(self.body_bytes.decode(), keep_blank_values=True)
                granted = flows.poll((form.get("token") or [""])[0])
                if granted is None:
                    self.json_reply(404, [])
                else:
                    self.json_reply(200, {"server": granted[2], "loginName": granted[0],
                                          "appPassword": granted[1]})
            elif path in ("/apache/stop", "/apache/start") and flows.apache:
                # Test switch, on the plain service port only (Apache is what it stops).
                ok = flows.apache(path.rsplit("/", 1)[1] == "start")
                self.reply(200 if ok else 500, b"", "text/plain")
            elif path.startswith("/capabilities/"):
                # Test switch, on the plain service port only: the version the server reports.
                version = path.rsplit("/", 1)[1]
                if version in VERSIONS:
                    flows.version = version
                    self.reply(200, b"", "text/plain")
                else:
                    self.reply(404, b"", "text/plain")
            elif path.startswith("/login/v2/grant/"):
                # Apache has checked the account's own password before proxying here.
                user = self.authenticated_user()
                ok = user is not None and flows.grant(path.rsplit("/", 1)[1], user)
                self.reply(200 if ok else 404, b"", "text/plain")
            else:
                self.reply(404, b"", "text/plain")

        def do_GET(self):
            parsed = urllib.parse.urlparse(self.path)
            query = urllib.parse.parse_qs(parsed.query)
            if parsed.path.startswith("/login/v2/flow/"):
                page = ("<!DOCTYPE html><html><body><p>Connexion</p><form method=\"post\" "
                        f"action=\"/login/v2/grant/{parsed.path.rsplit('/', 1)[1]}\">"
                        "</form></body></html>")
                self.reply(200, page.encode(), "text/html; charset=utf-8")
            elif parsed.path == "/ocs/v2.php/cloud/capabilities":
                if self.headers.get("OCS-APIRequest", "").lower() != "true":
                    self.json_reply(412, {"message": "CSRF check failed"})
                else:
                    self.json_reply(200, capabilities_document(flows.version))
            elif parsed.path == "/stall":
                # Half a reply, then silence.
                seconds = float((query.get("seconds") or ["5"])[0])
                self.send_response(200)
                self.send_header("Content-Length", "10")
                self.end_headers()
                self.wfile.write(b"12345")
                self.wfile.flush()
                time.sleep(seconds)
                self.wfile.write(b"67890")
            elif parsed.path == "/oversized":
                # Announces a large body, sends a little of it, then waits.
                length = int((query.get("length") or ["1073741824"])[0])
                seconds = float((query.get("seconds") or ["5"])[0])
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(length))
                self.end_headers()
                try:
                    self.wfile.write(b"x" * 1024)
                    self.wfile.flush()
                except OSError:
                    return
                time.sleep(seconds)
                self.close_connection = True
            elif parsed.path == "/trickle":
                # A slow reply that never goes quiet for long.
                count = int((query.get("count") or ["6"])[0])
                interval = float((query.get("interval") or ["0.4"])[0])
                self.send_response(200)
                self.send_header("Content-Length", str(count))
                self.end_headers()
                for _ in range(count):
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(interval)
            else:
                self.reply(404, b"", "text/plain")

    return Handler


# ---------------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("workdir")
    parser.add_argument("--user", default="alice")
    parser.add_argument("--password", default="alice-password")
    parser.add_argument("--certificates")
    args = parser.parse_args()

    work = os.path.abspath(args.workdir)
    for sub in ("run", "logs", "htdocs", "auth", f"dav/files/{args.user}",
                f"dav/uploads/{args.user}"):
        os.makedirs(os.path.join(work, sub), exist_ok=True)
    certs = os.path.join(work, "certs")
    if args.certificates and os.path.isdir(args.certificates):
        shutil.copytree(args.certificates, certs)
    else:
        make_certificates(certs)
        if args.certificates:
            # Whole or not at all: copied beside, then renamed into place. Servers of several
            # test programs may start at once: the first set in place stays, the others go.
            partial = f"{args.certificates}.partial-{os.getpid()}"
            shutil.rmtree(partial, ignore_errors=True)
            shutil.copytree(certs, partial)
            try:
                os.rename(partial, args.certificates)
            except OSError:
                shutil.rmtree(partial, ignore_errors=True)
    with open(os.path.join(work, "auth/users"), "w") as f:
        f.write(htpasswd_line(args.user, args.password))
    open(os.path.join(work, "auth/app-passwords"), "w").close()

    # As root Apache serves as an unprivileged user, which must own what it reads and writes.
    run_user = None
    if os.geteuid() == 0:
        run_user = "www-data"
        try:
            entry = pwd.getpwnam(run_user)
        except KeyError:
            run_user, entry = "nobody", pwd.getpwnam("nobody")
        for root, dirs, files in os.walk(work):
            for name in dirs + files:
                os.chown(os.path.join(root, name), entry.pw_uid, entry.pw_gid)
        os.chown(work, entry.pw_uid, entry.pw_gid)

    service = http.server.ThreadingHTTPServer(("127.0.0.1", 0), None)
    service.daemon_threads = True
    service_port = service.server_address[1]

    def launch_apache(log):
        return subprocess.Popen([APACHE, "-f", config, "-DFOREGROUND"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=open(os.path.join(work, "logs", log), "w"),
                                preexec_fn=set_parent_death_signal)

    def end_apache(process):
        # Apache ends its children at once on SIGTERM: what they serve is cut off.
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    apache = None
    ports = None
    config = os.path.join(work, "httpd.conf")
    for attempt in range(6):
        ports = free_ports(3)
        flows = Flows(f"https://127.0.0.1:{ports[0]}", os.path.join(work, "auth/app-passwords"),
                      args.user)
        flows.sites = {f"127.0.0.1:{port}" for port in ports}
        service.RequestHandlerClass = make_handler(flows)
        with open(config, "w") as f:
            f.write(apache_configuration(work, [args.user] + ports, service_port, run_user))
        apache = launch_apache("startup.log")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and apache.poll() is None:
            if all(port_open(p) for p in ports):
                break
            time.sleep(0.05)
        if apache.poll() is None and all(port_open(p) for p in ports):
            break
        if apache.poll() is None:
            apache.terminate()
            apache.wait()
        apache = None
    if apache is None:
        with open(os.path.join(work, "logs/startup.log")) as f:
            sys.stderr.write(f.read())
        error_log = os.path.join(work, "logs/error.log")
        if os.path.exists(error_log):
            with open(error_log) as f:
                sys.stderr.write(f.read())
        sys.exit("Apache did not start")

    running = {"apache": apache}
    apache_lock = threading.Lock()

    def switch_apache(start):
        with apache_lock:
            current = running["apache"]
            if not start:
                end_apache(current)
                running["apache"] = None
                # Its children may hold the ports a little longer: gone once nothing answers.
                deadline = time.monotonic() + 20
                while time.monotonic() < deadline and any(port_open(p) for p in ports):
                    time.sleep(0.05)
                return not any(port_open(p) for p in ports)
            if current is not None and current.poll() is None:
                return True
            process = launch_apache("restart.log")
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline and process.poll() is None:
                if all(port_open(p) for p in ports):
                    # Answering, and still there: it did bind its ports.
                    time.sleep(0.2)
                    if process.poll() is None:
                        running["apache"] = process
                        return True
                time.sleep(0.05)
            if process.poll() is None:
                process.kill()
                process.wait()
            return False

    # Apache dies with the thread that started it (its parent-death signal): a request's thread
    # ends with the request, so one thread, as long-lived as this process, does the switching.
    switches = queue.Queue()

    def serve_switches():
        while True:
            start, answer = switches.get()
            answer.put(switch_apache(start))

    threading.Thread(target=serve_switches, daemon=True).start()

    def switch(start):
        answer = queue.Queue()
        switches.put((start, answer))
        return answer.get()

    flows.apache = switch
    threading.Thread(target=service.serve_forever, daemon=True).start()
    emulator_port, stop_emulator, emulator_folder = nextcloud_emulator.start(
        os.path.join(work, "emulator"), args.user, lambda: {args.password},
        os.path.join(certs, "server-chain.crt"), os.path.join(certs, "server.key"))

    def stop(*_):
        end_apache(running["apache"])
        service.shutdown()
        stop_emulator()
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(json.dumps({
        "user": args.user,
        "password": args.password,
        "httpsPort": ports[0],
        "secondKeyPort": ports[1],
        "selfSignedPort": ports[2],
        "servicePort": service_port,
        "emulatorPort": emulator_port,
        "emulatorFolder": emulator_folder,
        "davFolder": os.path.join(work, "dav/files", args.user),
        "rootCertificate": os.path.join(certs, "root.crt"),
        "intermediateCertificate": os.path.join(certs, "intermediate.crt"),
        "serverCertificate": os.path.join(certs, "server.crt"),
        "secondServerCertificate": os.path.join(certs, "server2.crt"),
        "selfSignedCertificate": os.path.join(certs, "selfsigned.crt"),
        "errorLog": os.path.join(work, "logs/error.log"),
        "accessLog": os.path.join(work, "logs/access.log"),
    }), flush=True)
    # Runs until the test closes our standard input.
    while sys.stdin.buffer.read(4096):
        pass
    stop()


if __name__ == "__main__":
    main()
