// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The OPTIONS section of rq-items(1), made from rq-items' command table, so
// that the manual page cannot list an option the program lacks.

#include <string>

namespace rq::manual {

// The section in the manual page's markup: one entry per option, each naming
// the commands that take it; an option's hyphens are minus signs, so that a
// reader can copy it from the page.
[[nodiscard]] std::string optionsSection();

} // namespace rq::manual
