# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
"""A static server of a folder on 127.0.0.1, on a free port, in a thread of
its own: what the page's tests and benchmark serve it with."""

import functools
import http.server
import threading


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly compiles while it downloads only under its own type.
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass

    def handle(self):
        # A browser that drops a connection it no longer needs is no error.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server
