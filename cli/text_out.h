// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Where the commands write their text. Not an iostream on purpose: the first
// std::ostream a program makes sets up the whole C++ locale machinery, and
// in rq-items, linked against the shared C library, that costs more than a
// whole dump. Text, characters and integers are all the commands print.
// main() puts it on standard output and error (file/standard_streams.h)
// and ignores SIGPIPE, so that a reader that has gone
// ends any command quietly; the tests put it on strings.

#include "text/counted.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace rq::cli {

class TextOut {
public:
    TextOut() = default;
    TextOut(const TextOut &) = delete;
    TextOut &operator=(const TextOut &) = delete;
    virtual ~TextOut() = default;

    TextOut &operator<<(std::string_view text) {
        write(text);
        return *this;
    }
    TextOut &operator<<(const char *text) { return *this << std::string_view(text); }
    TextOut &operator<<(const std::string &text) { return *this << std::string_view(text); }
    TextOut &operator<<(char character) { return *this << std::string_view(&character, 1); }
    // Integers in decimal; single bytes are left out, as it is unclear whether
    // they are meant as numbers or as characters.
    template <std::integral Number>
    requires(sizeof(Number) > 1) TextOut &operator<<(Number number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

    // Hands on what is buffered; false once any write has failed.
    [[nodiscard]] virtual bool flush() = 0;
    // Why a write failed, as the system says it; empty where it says nothing.
    [[nodiscard]] virtual std::string failure() const { return {}; }
    // Whether the writes failed because the reader has gone (a closed pipe:
    // `rq-items po game.smc | head`): what it did not take it did not want.
    [[nodiscard]] virtual bool readerGone() const { return false; }

private:
    virtual void write(std::string_view text) = 0;
};

// The program's name, as its messages and help write it.
inline constexpr std::string_view kProgramName = "rq-items";

// Starts a line of standard error: "rq-items: ".
inline TextOut &errorLine(TextOut &err) { return err << kProgramName << ": "; }

using text::counted;

// Where a command writes: its output and its messages.
struct Output {
    TextOut &out;
    TextOut &err;
};

} // namespace rq::cli
