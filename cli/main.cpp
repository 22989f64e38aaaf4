// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include "cli/command_table.h"
#include "file/path_text.h"
#include "file/standard_streams.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using rq::file::StandardStream;

// Standard output or error as the commands' text sink, each through a
// buffer, so that a million lines cost a few hundred writes. Whatever the
// other one holds goes out first (`before`), so that the two keep their
// order on a terminal; both are flushed at the end, and a command flushes
// them before anything the user must see at once. A failed write is
// remembered.
class StandardOut final : public rq::cli::TextOut {
public:
    explicit StandardOut(StandardStream stream) : m_stream(stream) {}

    void writeAfter(StandardOut &other) { m_before = &other; }

    // Writes what is buffered; false when any write failed, with errno kept.
    bool flush() override {
        writeAll(m_buffer);
        m_buffer.clear();
        return m_error == 0;
    }

    [[nodiscard]] int error() const { return m_error; }
    [[nodiscard]] std::string failure() const override { return m_error == 0 ? "" : std::strerror(m_error); }
    [[nodiscard]] bool readerGone() const override { return m_error == EPIPE; }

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
            const auto written = rq::file::writeSome(m_stream, text);
            if (written < 0) {
                if (errno != EINTR) m_error = errno;
                continue;
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    StandardStream m_stream;
    StandardOut *m_before = nullptr;
    int m_error = 0;
    std::string m_buffer;
};

int runOnStandardStreams(const std::vector<std::string> &arguments) {
#ifdef SIGPIPE
    // A reader that has gone (`rq-items dump | head`) is an EPIPE error,
    // not a signal that ends the process wherever it was, so every command
    // ends the same way however its parent left SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    StandardOut out(StandardStream::Output);
    StandardOut err(StandardStream::Error);
    out.writeAfter(err);
    err.writeAfter(out);
    int status = rq::cli::run(arguments, out, err);
    // The reader took what it wanted and closed the pipe: the rest is not
    // wanted, and the command ends quietly with its own status. (A summary
    // of a file written, printed through reportWritten, has already said
    // that it could not be printed.)
    const bool written = out.flush();
    if (!written && out.readerGone()) {
        (void)err.flush();
        return status;
    }
    // A full disk or a failing device on standard output is a failure.
    if (!written && status == rq::cli::kExitSuccess) {
        rq::cli::errorLine(err) << "could not write to standard output: " << std::strerror(out.error())
                                << '\n';
        status = rq::cli::kExitRefused;
    }
    (void)err.flush();
    return status;
}

} // namespace

#ifdef _WIN32
// Windows hands the arguments over in UTF-16 only through wmain; the program
// works in UTF-8 and writes the same bytes as everywhere else (no "\r\n").
// From Explorer (alone on its console) a double click is --help, a dropped file
// `check FILE`; then how to go on, and the window stays until Enter.
int wmain(int argc, wchar_t **argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(rq::file::utf8Of(argv[i]));
    rq::file::useBinaryStandardStreams();
    if (!rq::file::aloneOnConsole()) return runOnStandardStreams(arguments);
    const auto isCommand = [&](const rq::cli::CommandInfo &command) { return command.name == arguments[0]; };
    std::error_code error;
    if (arguments.empty())
        arguments.emplace_back("--help");
    else if (arguments.size() == 1 && arguments[0][0] != '-' &&
             std::ranges::none_of(rq::cli::commandTable(), isCommand) &&
             std::filesystem::is_regular_file(rq::file::pathFromUtf8(arguments[0]), error))
        arguments.insert(arguments.begin(), "check");
    const int status = runOnStandardStreams(arguments);
    (void)rq::file::writeSome(
        StandardStream::Output,
        "\nrq-items works in a Command Prompt or in PowerShell: open one in the folder of\n"
        "rq-items.exe (type cmd in Explorer's address bar), then type  rq-items --help\n"
        "for its commands. README-windows.txt, beside rq-items.exe, walks through them.\n"
        "\nPress Enter to close this window.");
    rq::file::waitForEnter();
    return status;
}
#else
int main(int argc, char **argv) { return runOnStandardStreams({argv + 1, argv + argc}); }
#endif
