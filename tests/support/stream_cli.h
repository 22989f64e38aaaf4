// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// rq-items' run() into iostreams, the tests' and benchmarks' way; rq-items
// itself writes to its file descriptors and never links the streams in.

#include "cli/cli.h"

#include <ostream>
#include <span>
#include <string>

namespace rq::cli {

class StreamOut final : public TextOut {
public:
    explicit StreamOut(std::ostream &stream) : m_stream(stream) {}

    bool flush() override { return static_cast<bool>(m_stream.flush()); }

private:
    void write(std::string_view text) override {
        m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    std::ostream &m_stream;
};

[[nodiscard]] inline int run(std::span<const std::string> arguments, std::ostream &out, std::ostream &err) {
    StreamOut outText(out);
    StreamOut errText(err);
    return run(arguments, outText, errText);
}

} // namespace rq::cli
