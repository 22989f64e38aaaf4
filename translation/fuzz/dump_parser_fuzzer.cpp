// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// Any bytes as a translator's file: the reader must not crash, every
// problem must point into the file, and every name it accepts must come back
// unchanged through its own text form. The same bytes as a table file: a
// table it accepts is written and read back as the same table.

#include "text/name_text.h"
#include "translation/dump_format.h"
#include "translation/table_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

void checkNameRoundTrip(const rq::text::Name &name) {
    const auto again = rq::text::parseName(rq::text::formatName(name));
    require(again.ok() && again.name == name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const auto dump = rq::translation::parseDump(text);
    require(dump.ok() || dump.edits.empty());
    for (const auto &problem : dump.problems)
        require(problem.line >= 1 && problem.column >= 1 && !problem.reason.empty() &&
                static_cast<std::size_t>(problem.line) <= size + 1);
    for (const auto &edit : dump.edits) {
        require(edit.item < rq::rom::kItemCount);
        require(!edit.type || (*edit.type <= 4 && edit.item < rq::rom::kTypedItemCount));
        checkNameRoundTrip(edit.name);
    }

    const auto name = rq::text::parseName(text);
    for (const auto &problem : name.problems)
        require(problem.column >= 1 && static_cast<std::size_t>(problem.column) <= size);
    if (name.ok()) checkNameRoundTrip(name.name);

    const auto table = rq::translation::readTableFile(text);
    for (const auto &problem : table.problems)
        require(problem.line >= 1 && !problem.reason.empty() &&
                static_cast<std::size_t>(problem.line) <= size + 1);
    if (table.ok()) {
        const auto written = rq::translation::tableFileText(table.table);
        const auto again = rq::translation::readTableFile(written);
        require(again.ok() && rq::translation::tableFileText(again.table) == written);
    }
    return 0;
}
