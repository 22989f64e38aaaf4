// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Standard output or error as the commands' text sink, through a buffer
// (none for errors, so they appear at once). A failed write is remembered.
class DescriptorOut final : public rq::cli::TextOut {
public:
    DescriptorOut(int descriptor, bool buffered) : m_descriptor(descriptor), m_buffered(buffered) {}

    // Writes what is buffered; false when any write failed, with errno kept.
    bool flush() {
        writeAll(m_buffer);
        m_buffer.clear();
        return m_error == 0;
    }

    [[nodiscard]] int error() const { return m_error; }

private:
    static constexpr std::size_t kBufferSize = 8192;

    // Short pieces are gathered; a long one (a whole dump) goes out as it
    // is, without a copy.
    void write(std::string_view text) override {
        if (!m_buffered) {
            writeAll(text);
            return;
        }
        if (m_buffer.size() + text.size() > kBufferSize) flush();
        if (text.size() >= kBufferSize / 2)
            writeAll(text);
        else
            m_buffer.append(text);
    }

    void writeAll(std::string_view text) {
        while (!text.empty() && m_error == 0) {
            const ssize_t written = ::write(m_descriptor, text.data(), text.size());
            if (written < 0) {
                if (errno != EINTR) m_error = errno;
                continue;
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    int m_descriptor;
    bool m_buffered;
    int m_error = 0;
    std::string m_buffer;
};

} // namespace

int main(int argc, char **argv) {
    DescriptorOut out(STDOUT_FILENO, true);
    DescriptorOut err(STDERR_FILENO, false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = rq::cli::run(arguments, out, err);
    // A full disk or a closed pipe on standard output is a failure too.
    if (!out.flush() && status == rq::cli::kExitSuccess) {
        err << "rq-items: could not write to standard output: " << std::strerror(out.error()) << '\n';
        return rq::cli::kExitRefused;
    }
    return status;
}
