#!/usr/bin/env python3
"""A stand-in for the emergency-address verification service, on 127.0.0.1
over HTTPS, for the tests only.

    verification_service.py CERT KEY [--statuses 2,0] [--challenge]
        [--redirect-host HOST] [--status-host HOST]
        [--max-requests N] [--max-seconds S]

Prints the port it listens on, then one JSON line per request it served
(time, path, query, headers). It ends after N requests or S seconds,
whichever comes first, so a test never leaves it running.
"""
import argparse
import base64
import json
import ssl
import sys
import time
from http.server import BaseHTTPRequestHandler, HTTPServer
from urllib.parse import urlsplit

SERVICE_TOKEN = "service-session-secret-7f3a"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cert")
    parser.add_argument("key")
    parser.add_argument("--statuses", default="0")
    parser.add_argument("--challenge", action="store_true")
    parser.add_argument("--redirect-host", default="127.0.0.1")
    parser.add_argument("--status-host", default="127.0.0.1")
    parser.add_argument("--max-requests", type=int, default=20)
    parser.add_argument("--max-seconds", type=float, default=60.0)
    options = parser.parse_args()
    statuses = [int(code) for code in options.statuses.split(",")]
    served = {"count": 0, "status": 0}

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def reply(self, code, body, content_type="application/json", extra=None):
            data = body.encode()
            self.send_response(code)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(data)))
            for name, value in (extra or {}).items():
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            served["count"] += 1
            parts = urlsplit(self.path)
            print(json.dumps({"time": time.monotonic(), "path": parts.path,
                              "query": parts.query,
                              "headers": {k: v for k, v in self.headers.items()}}),
                  flush=True)
            port = self.server.server_address[1]
            if parts.path == "/session":
                if options.challenge and "Authorization" not in self.headers:
                    self.reply(401, "{}", extra={"WWW-Authenticate": 'Basic realm="address"'})
                    return
                self.reply(200, json.dumps({
                    "redirect_url": "https://%s:%d/page" % (options.redirect_host, port),
                    "status_url": "https://%s:%d/status" % (options.status_host, port),
                    "token": SERVICE_TOKEN}))
            elif parts.path == "/status":
                code = statuses[min(served["status"], len(statuses) - 1)]
                served["status"] += 1
                self.reply(200, json.dumps({"statusCode": code}))
            elif parts.path == "/page":
                self.reply(200, "<html><body><h1>Address</h1></body></html>", "text/html")
            else:
                self.reply(404, "{}")

    server = HTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.timeout = 0.2
    print(server.server_address[1], flush=True)
    deadline = time.monotonic() + options.max_seconds
    while served["count"] < options.max_requests and time.monotonic() < deadline:
        try:
            server.handle_request()
        except (ssl.SSLError, OSError):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
