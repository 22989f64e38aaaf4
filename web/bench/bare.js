// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
"use strict";
document.getElementById("open").addEventListener("change", async (event) => {
  const bytes = new Uint8Array(await event.target.files[0].arrayBuffer());
  document.getElementById("size").textContent = bytes.length + " bytes";
  performance.mark("rq-shown");
});
document.body.dataset.ready = "true";
