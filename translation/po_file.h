// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// PO files through GNU gettext's own library, libgettextpo, so that what we
// write is what msgfmt, msgmerge and every PO editor read, and what we read
// is judged by the same parser they use. A build without the library has
// po_file_missing.cpp behind this header, which refuses every call (allowed
// on Windows only, where Debian has no build of the library).
//
// For speed, reading and writing set one of the library's OLD_PO_FILE_*
// variables in the process's environment for the length of the call (the
// library has no other way to be asked), and put back what was there, also
// when the call throws. That is safe while no other thread reads or changes
// the environment (getenv, setenv, a locale's set-up) and no process is
// started: so in rq-items, whose PO calls run on its one thread while no
// other runs. A program with other threads must not call these while those
// threads may touch the environment.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rq::translation {

struct PoEntry {
    std::optional<std::string> context; // msgctxt
    std::string msgid;
    std::string msgstr;
    std::string comment; // the extracted comment (#.), one line without its line feed
    bool fuzzy = false;
    bool obsolete = false;
    bool plural = false;
};

struct PoCatalog {
    std::string header; // "Field: value\n" lines: the msgstr of the header entry
    bool fuzzyHeader = false;
    std::vector<PoEntry> entries;
};

struct PoProblem {
    int line;   // 1-based; 0 when the library names no line
    int column; // 1-based; 0 when the library names no column
    std::string reason;
    bool warning = false; // the library goes on and so may the caller
};

struct PoRead {
    PoCatalog catalog; // entries in the file's order, obsolete ones included
    std::vector<PoProblem> problems;
};

// Throws NotBuiltError where rq-items was built without libgettextpo (the
// functions below then throw it too). The commands ask first, before they
// read anything.
void requirePoFiles();

// The file's bytes; throws TranslationError with the library's reason.
[[nodiscard]] std::vector<std::uint8_t> writePoFile(const PoCatalog &catalog);

// Every problem the library finds; `catalog` is complete only without them.
[[nodiscard]] PoRead readPoFile(std::span<const std::uint8_t> bytes);

// The value of one header field, without surrounding blanks.
[[nodiscard]] std::optional<std::string> headerField(const std::string &header, const std::string &field);
struct HeaderCharset {
    std::string written; // as the header has it
    std::string name;    // in lower case, for comparing
};
// The charset the header's Content-Type names.
[[nodiscard]] std::optional<HeaderCharset> headerCharset(const std::string &header);

} // namespace rq::translation
