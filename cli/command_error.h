// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The one exception a command throws for data it refuses (cli/cli.cpp
// prints it and ends with status 1).

#include <stdexcept>

namespace rq::cli {

// Data that a command refuses, with the reason as one sentence naming the
// file; it ends the command with exit status 1.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace rq::cli
