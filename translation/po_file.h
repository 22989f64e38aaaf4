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

// An update of a PO file for a new template, keyed by msgctxt.
struct PoUpdateCounts {
    int kept = 0;     // the msgid unchanged, or changed where nothing was translated
    int fuzzy = 0;    // the msgid changed under a translation: fuzzy, the old one as previous msgid
    int obsolete = 0; // a context the template no longer has
    int added = 0;    // a context new in the template, untranslated
};
struct PoUpdated {
    std::vector<std::uint8_t> bytes; // empty when a problem below is not a warning
    PoUpdateCounts counts;
    std::vector<PoProblem> problems;
};
// `bytes` brought up to the template `entries`, each of which has a context:
// an entry of the file whose context the template has takes the template's
// msgid and extracted comment and keeps everything else (translation,
// translator comments, flags); when the msgid changed under a translation
// it becomes fuzzy with the old msgid as previous msgid (`#| msgid`, the
// oldest one where it was fuzzy already). An obsolete entry whose context
// is back is revived the same way. Entries of other contexts become
// obsolete, and the template's new contexts are added in its order. The
// header stays as it is.
[[nodiscard]] PoUpdated updatePoFile(std::span<const std::uint8_t> bytes, std::span<const PoEntry> entries);

// The value of one header field, without surrounding blanks.
[[nodiscard]] std::optional<std::string> headerField(const std::string &header, const std::string &field);
struct HeaderCharset {
    std::string written; // as the header has it
    std::string name;    // in lower case, for comparing
};
// The charset the header's Content-Type names.
[[nodiscard]] std::optional<HeaderCharset> headerCharset(const std::string &header);

} // namespace rq::translation
