#!/usr/bin/env python3
"""The dictionary and translation services of the translator's tests, on loopback only.

Serves HTTP, or HTTPS with --cert/--key. Prints "PORT <n>", then appends each request line
("GET <path>?<query>") to the --log file. Each reply comes from the file "<route>.reply" in --root, read
at request time: a first line with the status ("200", "500" or "stall"), then the body. Ends when its
standard input closes.
"""
import argparse, http.server, os, ssl, sys, threading, time

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(self.server.log_path, "a") as log:
            log.write(f"GET {self.path}\n")
        route = self.path.split("?", 1)[0].strip("/").replace("/", "_")
        try:
            with open(os.path.join(self.server.root, route + ".reply"), "rb") as f:
                status, _, body = f.read().partition(b"\n")
        except OSError:
            status, body = b"404", b""
        if status == b"stall":
            time.sleep(30)
            status = b"200"
        self.send_response(int(status))
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root, server.log_path = a.root, a.log
    if a.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(a.cert, a.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PORT {server.server_address[1]}", flush=True)
    sys.stdin.read()
    server.shutdown()

if __name__ == "__main__":
    main()
