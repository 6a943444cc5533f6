#!/usr/bin/env python3
"""A scriptable web service on 127.0.0.1 for the tests.

Listens on a free port and prints it on the first line of its output. Every
request is appended to DIR/requests.jsonl as one JSON object: method, path,
the headers in the order they came, and the body in base64. What it answers
is read at each request from DIR/routes.json, a JSON object keyed by path
("*" for any other path) whose values hold:
  status  the HTTP status (200)
  body    the answer's text, sent as UTF-8 ("")
  body64  the answer's bytes in base64, sent in place of body
  headers more headers of the answer ({})
  stall   seconds to wait before answering (0); a stalled client gives up
  close   true to close the connection without answering
  unsized true to send the body without its length, ending it by closing
          the connection (the client learns its size only as it comes)
A path that no route names is answered with 404.

Usage: fake_service.py DIR [--cert CERT --key KEY]   (--cert: serve https)
"""
import argparse
import base64
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def serve(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        record = {
            "method": self.command,
            "path": self.path,
            "headers": [[k, v] for k, v in self.headers.items()],
            "body": base64.b64encode(body).decode("ascii"),
        }
        with LOCK:
            with open(os.path.join(self.server.dir, "requests.jsonl"), "a") as log:
                log.write(json.dumps(record) + "\n")
        routes = {}
        path = os.path.join(self.server.dir, "routes.json")
        if os.path.exists(path):
            with open(path) as f:
                routes = json.load(f)
        route = routes.get(self.path, routes.get("*", {"status": 404}))
        if route.get("stall"):
            time.sleep(route["stall"])
        if route.get("close"):
            self.close_connection = True
            return
        if "body64" in route:
            payload = base64.b64decode(route["body64"])
        else:
            payload = route.get("body", "").encode("utf-8")
        self.send_response(route.get("status", 200))
        for name, value in route.get("headers", {}).items():
            self.send_header(name, value)
        if route.get("unsized"):
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)

    do_GET = do_POST = do_PUT = do_DELETE = serve

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.dir = args.dir
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
