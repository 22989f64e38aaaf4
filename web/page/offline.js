// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Keeps the page's own files, so that it works offline once loaded: each
// answer from the server is kept, and the kept one serves when there is none.
"use strict";
const KEPT = "rq-item-name-edit";

const FILES = ["./", "index.html", "page.css", "page.js", "strings.js", "core.js", "core.wasm", "po.js", "po.wasm"];

self.addEventListener("install", (event) => {
  self.skipWaiting();
  event.waitUntil(caches.open(KEPT).then((kept) => kept.addAll(FILES)).catch(() => {}));
});
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(KEPT).then((kept) => kept.put(request, copy)));
      }
      return response;
    }, () => caches.match(request).then((kept) => kept || Response.error())),
  );
});
