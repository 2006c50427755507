#!/usr/bin/env python3
"""A stand-in for the maker's web server, for the tests only.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" as its only line on standard
output. It answers the program's five requests, serves the data files of a folder and a
small news image, logs every request (path and decoded query, in order) and can be told to
misbehave, at start-up with --control JSON or later through GET /__control?json=<JSON>.

Test endpoints (not logged): /__log (the log as JSON), /__clear (empties the log),
/__control (merges settings). Helper endpoints for client tests (logged): /bytes?n=N,
/status?code=C, /redirect?to=URL, /stall?after=N, /trickle?n=N&rate=R (N bytes at R bytes/s).

Settings (all optional):
  versions_reply    text of software_versions.php
  versions_status   its HTTP status
  link_empty        list of idx whose link reply is empty
  link_status       {idx: status} for request_link.php
  link_override     {idx: address} returned instead of the served file's address
  file_status       {name: status} for /files/<name>
  stall_file        {name: bytes} sends that many bytes, then nothing (Content-Length announced)
  no_length         list of names sent without Content-Length
  truncate_file     {name: bytes} announces the full length, sends that many bytes, closes
  news_image_bytes  size of the news image at /news/<name> (a valid PNG padded with a chunk)
  trickle           {path: [rate, bytes]} sends the reply to that path (padded with spaces to at
                    least bytes) at rate bytes per second, Content-Length announced
"""

import argparse
import json
import os
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, unquote, urlsplit

STALL_SECONDS = 120

DATA_FILE_NAMES = {str(i): "Instrument.%d.SorvaneData" % i for i in range(8)}
DATA_FILE_NAMES["1000"] = "v.105.SorvaneData"


def png_image(width=4, height=4, total_bytes=0):
    """A small valid PNG; padded with an ancillary chunk to total_bytes when asked."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"\x80\x40\x20\xff" * width for _ in range(height))
    head = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    body = chunk(b"IDAT", zlib.compress(raw))
    tail = chunk(b"IEND", b"")
    size = len(head) + len(body) + len(tail)
    if total_bytes > size + 12:
        body += chunk(b"zPAD", b"\x00" * (total_bytes - size - 12))
    return head + body + tail


class State:
    def __init__(self, files, control):
        self.lock = threading.Lock()
        self.files = files
        self.log = []
        self.config = {
            "versions_reply": "SORVANE SOFTWARE VERSIONS\nsvtm=(1.1.2=https://127.0.0.1/update)\n",
            "versions_status": 200,
            "link_empty": [],
            "link_status": {},
            "link_override": {},
            "file_status": {},
            "stall_file": {},
            "no_length": [],
            "truncate_file": {},
            "news_image_bytes": 0,
            "trickle": {},
        }
        self.config.update(control)

    def setting(self, key):
        with self.lock:
            return self.config[key]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "MakerServer/1"

    def log_message(self, fmt, *args):  # standard output carries only the port line
        pass

    @property
    def state(self):
        return self.server.state

    def reply(self, status, body=b"", content_type="text/plain", length=True, send=None):
        trickle = self.state.setting("trickle").get(unquote(urlsplit(self.path).path))
        if trickle is not None and send is None:
            rate, size = trickle
            return self.trickle(status, body + b" " * max(0, int(size) - len(body)), float(rate), content_type)
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        data = body if send is None else body[:send]
        try:
            self.wfile.write(data)
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def stall(self, status, body, after):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body[:after])
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            return
        deadline = time.monotonic() + STALL_SECONDS
        while time.monotonic() < deadline and not self.server.stopping.is_set():
            time.sleep(0.05)

    def trickle(self, status, body, rate, content_type="application/octet-stream"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        step = 0.05
        piece = max(1, int(rate * step))
        try:
            for start in range(0, len(body), piece):
                if self.server.stopping.is_set():
                    return
                self.wfile.write(body[start:start + piece])
                self.wfile.flush()
                time.sleep(step)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        parts = urlsplit(self.path)
        path = unquote(parts.path)
        query = parse_qsl(parts.query, keep_blank_values=True)
        if path.startswith("/__"):
            return self.control(path, dict(query))
        with self.state.lock:
            self.state.log.append({"path": path, "query": [[k, v] for k, v in query]})
        args = dict(query)
        base = "http://127.0.0.1:%d" % self.server.server_address[1]

        if path == "/software_versions.php":
            return self.reply(int(self.state.setting("versions_status")),
                              self.state.setting("versions_reply").encode("utf-8"))
        if path in ("/request_product.php", "/software_analytics.php"):
            return self.reply(200, b"OK")
        if path == "/request_link.php":
            idx = args.get("idx", "")
            status = int(self.state.setting("link_status").get(idx, 200))
            if idx in self.state.setting("link_empty"):
                return self.reply(status, b"")
            override = self.state.setting("link_override").get(idx)
            if override is not None:
                return self.reply(status, override.encode("utf-8"))
            if idx not in DATA_FILE_NAMES:
                return self.reply(404, b"")
            return self.reply(status, ("%s/files/%s" % (base, DATA_FILE_NAMES[idx])).encode("utf-8"))
        if path.startswith("/files/"):
            return self.serve_file(path[len("/files/"):])
        if path.startswith("/news/"):
            return self.reply(200, png_image(total_bytes=int(self.state.setting("news_image_bytes"))), "image/png")
        if path == "/bytes":
            n = int(args.get("n", "0"))
            return self.reply(200, bytes((ord("a") + i % 26) for i in range(n)))
        if path == "/status":
            return self.reply(int(args.get("code", "500")), b"status body")
        if path == "/redirect":
            self.send_response(302)
            self.send_header("Location", args.get("to", "/"))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        if path == "/trickle":
            n = int(args.get("n", "0"))
            return self.trickle(200, bytes((ord("a") + i % 26) for i in range(n)), float(args.get("rate", "100")))
        if path == "/stall":
            return self.stall(200, b"x" * 100000, int(args.get("after", "0")))
        return self.reply(404, b"")

    def serve_file(self, name):
        status = int(self.state.setting("file_status").get(name, 200))
        if status != 200:
            return self.reply(status, b"no such file")
        if "/" in name or name.startswith("."):
            return self.reply(404, b"")
        try:
            with open(os.path.join(self.state.files, name), "rb") as f:
                body = f.read()
        except OSError:
            return self.reply(404, b"")
        stall = self.state.setting("stall_file")
        if name in stall:
            return self.stall(200, body, int(stall[name]))
        truncate = self.state.setting("truncate_file")
        if name in truncate:
            return self.reply(200, body, "application/octet-stream", send=int(truncate[name]))
        return self.reply(200, body, "application/octet-stream",
                          length=name not in self.state.setting("no_length"))

    def control(self, path, args):
        if path == "/__log":
            with self.state.lock:
                body = json.dumps(self.state.log)
            return self.reply(200, body.encode("utf-8"), "application/json")
        if path == "/__clear":
            with self.state.lock:
                self.state.log.clear()
            return self.reply(200, b"OK")
        if path == "/__control":
            settings = json.loads(args.get("json", "{}"))
            with self.state.lock:
                self.state.config.update(settings)
            return self.reply(200, b"OK")
        return self.reply(404, b"")


def watch_parent(parent, server):
    # The tests kill the server at teardown; this ends it too when the test process dies first.
    while os.getppid() == parent:
        time.sleep(0.5)
    server.stopping.set()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--files", default=".", help="folder whose files /files/<name> serves")
    parser.add_argument("--control", default="{}", help="initial settings as JSON")
    options = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.state = State(options.files, json.loads(options.control))
    server.stopping = threading.Event()
    threading.Thread(target=watch_parent, args=(os.getppid(), server), daemon=True).start()

    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        server.stopping.set()


if __name__ == "__main__":
    main()
