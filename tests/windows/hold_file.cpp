// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// hold_file [--lock | --replace] PATH: says "held" on standard output once it
// holds PATH, and keeps holding it until standard input ends. The tests use
// it as the other program that has the user's file:
//   (none)     open, shared with no one;
//   --lock     open and shared for reading and writing, under a LockFileEx
//              lock for writing over the whole file, as a writer holds it;
//   --replace  a ReplacementFile of PATH, written and never
//              committed (the test kills it to see what a kill leaves).
#include "file/file_handle.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <exception>
#include <span>
#include <string>

namespace {

void waitForEndOfInput() {
    char buffer[64];
    DWORD got = 0;
    while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
}

int fail(const char *what) {
    std::fprintf(stderr, "hold_file: cannot %s the file (error %lu)\n", what, ::GetLastError());
    return 1;
}

void sayHeld() {
    std::fputs("held\n", stdout);
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const std::wstring mode = argc == 3 ? argv[1] : L"";
    if ((argc != 2 && argc != 3) || (argc == 3 && mode != L"--lock" && mode != L"--replace")) {
        std::fputs("usage: hold_file [--lock | --replace] PATH\n", stderr);
        return 2;
    }
    const wchar_t *path = argv[argc - 1];
    if (mode == L"--replace") {
        try {
            rq::file::ReplacementFile replacement(path);
            const char bytes[] = "never committed";
            replacement.writeAt(0, std::as_bytes(std::span(bytes)));
            sayHeld();
            waitForEndOfInput();
        } catch (const std::exception &error) {
            std::fprintf(stderr, "hold_file: %s\n", error.what());
            return 1;
        }
        return 0;
    }
    const bool lock = mode == L"--lock";
    const HANDLE file =
        ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, lock ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail("open");
    OVERLAPPED whole{};
    if (lock && !::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                              MAXDWORD, &whole))
        return fail("lock");
    sayHeld();
    waitForEndOfInput();
    ::CloseHandle(file);
    return 0;
}
