// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include "cli/command_table.h"
#include "file/path_text.h"

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// GDI's TextOut, a macro, would rename rq::cli::TextOut here only.
#undef TextOut
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// The console behind a descriptor, or null for a file, a pipe or NUL (a
// character device too, but without a console mode).
HANDLE consoleOf(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || ::GetFileType(handle) != FILE_TYPE_CHAR ||
        !::GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

// A console reads the bytes written to it in its own code page (437 or 850
// and the like), which garbles every character beyond ASCII; UTF-16
// through WriteConsoleW shows as it is. The text comes in whole pieces, so
// no character is cut between two calls.
int writeToConsole(HANDLE console, std::string_view text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    for (std::wstring_view rest(wide); !rest.empty();) {
        DWORD written = 0;
        if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
            written == 0) {
            errno = EIO;
            return -1;
        }
        rest.remove_prefix(written);
    }
    return size;
}

// Everywhere but on a console the bytes go out as they are: a file or a
// pipe gets the same UTF-8 as on any other system.
int writeSome(int descriptor, std::string_view text) {
    if (const HANDLE console = consoleOf(descriptor)) return writeToConsole(console, text);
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
#ifdef SIGPIPE
    // A reader that has gone (`rq-items dump | head`) is an EPIPE error,
    // not a signal that ends the process wherever it was, so every command
    // ends the same way however its parent left SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    DescriptorOut out(kStandardOutput);
    DescriptorOut err(kStandardError);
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
        err << "rq-items: could not write to standard output: " << std::strerror(out.error()) << '\n';
        status = rq::cli::kExitRefused;
    }
    (void)err.flush();
    return status;
}

} // namespace

#ifdef _WIN32
namespace {

// Explorer starts a console program on a console of its own, which closes
// when the program ends; from a Command Prompt or PowerShell the shell
// shares it. Its input and output are that console, not a pipe or a file.
bool startedFromExplorer() {
    DWORD processes[2];
    DWORD mode = 0;
    return ::GetConsoleProcessList(processes, 2) == 1 && consoleOf(kStandardOutput) &&
           ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode);
}

// A file dropped on the program's icon comes as its one argument: a file
// that is there, named nothing a command line would start with.
bool isDroppedFile(const std::vector<std::string> &arguments) {
    if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') return false;
    for (const auto &command : rq::cli::commandTable())
        if (command.name == arguments[0]) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(rq::file::pathFromUtf8(arguments[0]), error);
}

void say(std::string_view text) { (void)writeSome(kStandardOutput, text); }

// What a user who came from Explorer needs to know to go on.
constexpr std::string_view kFromExplorer =
    "\nrq-items works in a Command Prompt or in PowerShell. Open one in the folder of rq-items.exe\n"
    "(in Explorer: type cmd in the address bar and press Enter), then type\n"
    "    rq-items --help\n"
    "for its commands: the names as text, PO files for translators, patches, a proof sheet.\n"
    "README-windows.txt, beside rq-items.exe, walks through them.\n";

// Keeps Explorer's console window open until the user has read it.
void waitForEnter() {
    say("\nPress Enter to close this window.");
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    wchar_t key = 0;
    DWORD read = 0;
    while (::ReadConsoleW(input, &key, 1, &read, nullptr) && read == 1 && key != L'\r' && key != L'\n') {
    }
}

} // namespace

// Windows hands the arguments over in UTF-16 only through wmain; the program
// works in UTF-8 and writes the same bytes as everywhere else (no "\r\n").
int wmain(int argc, wchar_t **argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(rq::file::utf8Of(argv[i]));
    _setmode(kStandardOutput, _O_BINARY);
    _setmode(kStandardError, _O_BINARY);
    if (!startedFromExplorer()) return runOnDescriptors(arguments);

    // Opened with a double click, or with an image dropped on it: the
    // commands, or `check` of that image, then how to go on, and the
    // window stays until the user closes it.
    if (arguments.empty())
        arguments.emplace_back("--help");
    else if (isDroppedFile(arguments))
        arguments.insert(arguments.begin(), "check");
    const int status = runOnDescriptors(arguments);
    say(kFromExplorer);
    waitForEnter();
    return status;
}
#else
int main(int argc, char **argv) { return runOnDescriptors({argv + 1, argv + argc}); }
#endif
