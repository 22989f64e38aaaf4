// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// rq-items as a function, so that the tests run it without a process.

#include "cli/text_out.h"

#include <span>
#include <string>

namespace rq::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1; // data refused, or differs as asked
inline constexpr int kExitUsage = 2;

[[nodiscard]] int run(std::span<const std::string> arguments, TextOut &out, TextOut &err);

} // namespace rq::cli
