// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/standard_streams.h"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace rq::file {
namespace {

int descriptorOf(StandardStream stream) { return stream == StandardStream::Output ? 1 : 2; }

#ifdef _WIN32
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

std::ptrdiff_t writeToConsole(HANDLE console, std::string_view text) {
    const int size = static_cast<int>(text.size());
    // This first call has no output buffer and only counts UTF-16 units: "é" is two bytes in
    // `text` but one unit here. With an explicit size, no terminating null is counted.
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    // The console may take only part of the text, so the loop goes on from what it accepted.
    for (std::wstring_view rest(wide); !rest.empty();) {
        DWORD written = 0;
        // Zero units written counts as a failure, since `rest` would otherwise never shrink and
        // the loop never end.
        if (!::WriteConsoleW(console, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
            written == 0) {
            // WriteConsoleW does not set errno, which callers of writeSome() read after -1.
            errno = EIO;
            return -1;
        }
        rest.remove_prefix(written);
    }
    // Counted in bytes of `text`, not UTF-16 units, to match what the other branches of
    // writeSome() return.
    return size;
}
#endif

} // namespace

void useBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(descriptorOf(StandardStream::Output), _O_BINARY);
    _setmode(descriptorOf(StandardStream::Error), _O_BINARY);
#endif
}

std::ptrdiff_t writeSome(StandardStream stream, std::string_view text) {
    const int descriptor = descriptorOf(stream);
#ifdef _WIN32
    if (const HANDLE console = consoleOf(descriptor)) return writeToConsole(console, text);
    return ::_write(descriptor, text.data(), static_cast<unsigned>(text.size()));
#else
    return ::write(descriptor, text.data(), text.size());
#endif
}

bool aloneOnConsole() {
#ifdef _WIN32
    DWORD processes[2];
    DWORD mode = 0;
    // The call returns the number of attached processes even when the array is too small, so 1
    // means this process alone. GetConsoleMode fails on redirected input.
    return ::GetConsoleProcessList(processes, 2) == 1 && consoleOf(descriptorOf(StandardStream::Output)) &&
           ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode);
#else
    return false;
#endif
}

void waitForEnter() {
#ifdef _WIN32
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    wchar_t key = 0;
    DWORD read = 0;
    // A failed or empty read ends the loop too, so without a console this returns instead of
    // spinning.
    while (::ReadConsoleW(input, &key, 1, &read, nullptr) && read == 1 && key != L'\r' && key != L'\n') {
    }
#endif
}

} // namespace rq::file
