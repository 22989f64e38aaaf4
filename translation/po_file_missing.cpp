// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// PO files in a build without GNU gettext's libgettextpo (a Windows build
// where none was found): every call refuses, with what to do instead.
#include "translation/po_file.h"

#include "translation/translation_error.h"

namespace rq::translation {

void requirePoFiles() {
    throw NotBuiltError("this rq-items was built without PO file support (GNU gettext's libgettextpo was not "
                        "found when it was built); use the text form of dump and insert.");
}

std::vector<std::uint8_t> writePoFile(const PoCatalog &) {
    requirePoFiles();
    return {};
}

PoRead readPoFile(std::span<const std::uint8_t>) {
    requirePoFiles();
    return {};
}

PoUpdated updatePoFile(std::span<const std::uint8_t>, std::span<const PoEntry>) {
    requirePoFiles();
    return {};
}

std::optional<std::string> headerField(const std::string &, const std::string &) {
    requirePoFiles();
    return std::nullopt;
}

std::optional<HeaderCharset> headerCharset(const std::string &) {
    requirePoFiles();
    return std::nullopt;
}

} // namespace rq::translation
