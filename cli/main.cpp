// SPDX-FileCopyrightText: 2026 The RQ Item Name translation::Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include "file/path_text.h"

#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;
int writeSome(int descriptor, std::string_view text) {
    return ::_write(descriptor, text.data(), static_cast<unsigned>(text.size()));
}
#else
constexpr int kStandardOutput = STDOUT_FILENO;
constexpr int kStandardError = STDERR_FILENO;
ssize_t writeSome(int descriptor, std::string_view text) {
    return ::write(descriptor, text.data(), text.size());
}
#endif

// Standard output or error as the commands' text sink, each through a
// buffer, so that a million lines cost a few hundred writes. Whatever the
// other one holds goes out first (`before`), so that the two keep their
// order on a terminal; both are flushed at the end, and a command flushes
// them before anything the user must see at once. A failed write is
// remembered.
class DescriptorOut final : public rq::cli::TextOut {
public:
    explicit DescriptorOut(int descriptor) : m_descriptor(descriptor) {}

    void writeAfter(DescriptorOut &other) { m_before = &other; }

    // Writes what is buffered; false when any write failed, with errno kept.
    bool flush() override {
        writeAll(m_buffer);
        m_buffer.clear();
        return m_error == 0;
    }

    [[nodiscard]] int error() const { return m_error; }
    [[nodiscard]] std::string failure() const override { return m_error == 0 ? "" : std::strerror(m_error); }

private:
    static constexpr std::size_t kBufferSize = 8192;

    // Short pieces are gathered; a long one (a whole dump) goes out as it
    // is, without a copy.
    void write(std::string_view text) override {
        if (m_before) (void)m_before->flush();
        if (m_buffer.size() + text.size() > kBufferSize) (void)flush();
        if (text.size() >= kBufferSize / 2)
            writeAll(text);
        else
            m_buffer.append(text);
    }

    void writeAll(std::string_view text) {
        while (!text.empty() && m_error == 0) {
            const auto written = writeSome(m_descriptor, text);
            if (written < 0) {
                if (errno != EINTR) m_error = errno;
                continue;
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    int m_descriptor;
    DescriptorOut *m_before = nullptr;
    int m_error = 0;
    std::string m_buffer;
};

int runOnDescriptors(const std::vector<std::string> &arguments) {
    DescriptorOut out(kStandardOutput);
    DescriptorOut err(kStandardError);
    out.writeAfter(err);
    err.writeAfter(out);
    int status = rq::cli::run(arguments, out, err);
    // A full disk or a closed pipe on standard output is a failure too.
    if (!out.flush() && status == rq::cli::kExitSuccess) {
        err << "rq-items: could not write to standard output: " << std::strerror(out.error()) << '\n';
        status = rq::cli::kExitRefused;
    }
    (void)err.flush();
    return status;
}

} // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16 only through wmain; the program
// works in UTF-8 and writes the same bytes as everywhere else (no "\r\n").
int wmain(int argc, wchar_t **argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(rq::file::utf8Of(argv[i]));
    _setmode(kStandardOutput, _O_BINARY);
    _setmode(kStandardError, _O_BINARY);
    return runOnDescriptors(arguments);
}
#else
int main(int argc, char **argv) { return runOnDescriptors({argv + 1, argv + argc}); }
#endif
