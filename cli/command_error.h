// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace rq::cli {

// Data that a command refuses, with the reason as one sentence naming the
// file; it ends the command with exit status 1.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command this build of rq-items cannot carry out at all, because a library
// it needs was missing when it was built. It ends the command with exit
// status 2, as a command line that cannot be carried out does: status 1
// tells a script that its data was refused, and other data would not help.
class NotBuiltError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace rq::cli
