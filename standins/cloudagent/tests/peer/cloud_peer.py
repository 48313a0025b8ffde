#!/usr/bin/env python3
"""A resource server for the online client's tests, on loopback only.

Serves the fixture folder given with --root over HTTPS (the certificate and key made by the test), speaks
the protocol written down in docs/cloudshelf.md, prints "PORT <n>" and then one line per request
("<METHOD> <path> <query> range=<from> body=<bytes>", to the --log file), and ends when its standard input closes.
--fault ROUTE:KIND applies a fault to the first request of that route only: 500, badjson, cut, wronglen,
huge, dotdot, stall; for files also corrupt (one byte of the middle flipped, the digest of the true file
announced), norange (the whole file, as 200, whatever range was asked for) and stall (half the bytes, then
nothing more).
"""
import argparse, hashlib, http.server, json, os, ssl, sys, threading, time, urllib.parse

USERS = {"anna": {"password": "secret", "email": "anna@example.org", "cookie": "C0FFEE123456"}}

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def fault(self, route):
        with self.server.lock:
            return self.server.faults.pop(route, None)

    def note(self, body_len, rng):
        url = urllib.parse.urlsplit(self.path)
        self.server.log(f"{self.command} {url.path} {url.query} range={rng} body={body_len}")

    def answer(self, code, body, headers=()):
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def json(self, value, fault=None):
        if fault == "500":
            return self.answer(500, b"oops")
        if fault == "badjson":
            return self.answer(200, b"{not json")
        if fault == "stall":
            time.sleep(60)
        self.answer(200, json.dumps(value).encode())

    def local(self, remote):
        parts = [p for p in remote.replace("\\", "/").split("/") if p]
        if parts and parts[0] in ("Rootlist", "Private"):
            parts = parts[1:]
        if any(p in ("..", ".") for p in parts):
            return None
        return os.path.join(self.server.root, *parts)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.note(len(body), "-")
        route = urllib.parse.urlsplit(self.path).path.strip("/")
        fault = self.fault(route)
        try:
            req = json.loads(body or b"{}")
        except ValueError:
            return self.answer(400, b"")
        if route == "login":
            user = USERS.get(req.get("name"))
            if not user or user["password"] != req.get("password"):
                return self.json({"result": 3}, fault)
            return self.json({"result": 0, "name": req["name"], "email": user["email"],
                              "cookie": user["cookie"], "password": "server-side-hash"}, fault)
        cookie = self.headers.get("Cookie", "")
        self.server.log(f"cookie={cookie}")
        self.json({"result": 0}, fault)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        rng = self.headers.get("Range", "-")
        self.note(0, rng)
        route = url.path.strip("/")
        fault = self.fault(route)
        path = self.local(query.get("path", [""])[0])
        if route == "list":
            if fault == "huge":
                entries = [{"name": "n%07d.png" % i, "folder": False} for i in range(300000)]
                return self.json({"result": 0, "entries": entries})
            if path is None or not os.path.isdir(path):
                return self.json({"result": 5, "entries": []}, fault)
            entries = []
            for n in sorted(os.listdir(path)):
                if n.endswith(".thb"):
                    continue
                thumb = os.path.isfile(os.path.join(path, os.path.splitext(n)[0] + ".thb"))
                entries.append({"name": n, "folder": os.path.isdir(os.path.join(path, n)), "thumb": thumb})
            if fault == "dotdot":
                entries += [{"name": "../evil.png", "folder": False}, {"name": "..", "folder": True},
                            {"name": "a\x01b.png", "folder": False}, {"name": "x" * 300, "folder": False}]
                fault = None
            return self.json({"result": 0, "entries": entries}, fault)
        if route == "thumb":
            thb = None if path is None else os.path.splitext(path)[0] + ".thb"
            if not thb or not os.path.isfile(thb):
                return self.answer(404, b"")
            return self.answer(200, open(thb, "rb").read())
        if route == "file":
            if path is None or not os.path.isfile(path):
                return self.answer(404, b"")
            data = open(path, "rb").read()
            digest = hashlib.md5(data).hexdigest().upper()
            start = 0
            if rng.startswith("bytes=") and fault != "norange":
                start = int(rng[6:].split("-")[0])
            part = data[start:]
            if fault == "corrupt":
                at = max(len(data) // 2 - start, 0)
                part = part[:at] + bytes([part[at] ^ 0x55]) + part[at + 1:]
            headers = [("X-File-Size", str(len(data) if fault != "wronglen" else len(data) + 7)),
                       ("X-File-MD5", digest)]
            code = 206 if start else 200
            if start:
                headers.append(("Content-Range", f"bytes {start}-{len(data) - 1}/{len(data)}"))
            if fault == "500":
                return self.answer(500, b"oops")
            if fault in ("cut", "stall"):
                self.send_response(code)
                self.send_header("Content-Length", str(len(part)))
                for k, v in headers:
                    self.send_header(k, v)
                self.end_headers()
                self.wfile.write(part[: len(part) // 2])
                self.wfile.flush()
                if fault == "stall":
                    time.sleep(60)
                self.close_connection = True
                return
            return self.answer(code, part, headers)
        self.answer(404, b"")

    def do_PUT(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.note(len(body), "-")
        self.server.log(f"cookie={self.headers.get('Cookie', '')}")
        fault = self.fault("upload")
        if "C0FFEE123456" not in self.headers.get("Cookie", ""):
            return self.json({"result": 14})
        name = query.get("name", [""])[0]
        if not name or "/" in name or name in (".", ".."):
            return self.json({"result": 15})
        offset = int(query.get("offset", ["0"])[0])
        total = int(query.get("total", ["0"])[0])
        folder = os.path.join(self.server.root, "_uploads")
        os.makedirs(folder, exist_ok=True)
        target = os.path.join(folder, name)
        have = os.path.getsize(target) if os.path.exists(target) else 0
        if offset > have:
            return self.json({"result": 15, "offset": have})
        if fault == "cut":
            body = body[: len(body) // 2]
        with open(target, "r+b" if os.path.exists(target) else "wb") as f:
            f.truncate(offset)
            f.seek(offset)
            f.write(body)
        now = offset + len(body)
        if now == total:
            digest = hashlib.md5(open(target, "rb").read()).hexdigest().upper()
            if digest != query.get("md5", [""])[0]:
                return self.json({"result": 15, "offset": 0})
        self.json({"result": 0, "offset": now})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--fault", action="append", default=[])
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = args.root
    server.lock = threading.Lock()
    server.faults = dict(f.split(":", 1) for f in args.fault)
    logfile = open(args.log, "a")

    def log(line):
        with server.lock:
            logfile.write(line + "\n")
            logfile.flush()
    server.log = log
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
