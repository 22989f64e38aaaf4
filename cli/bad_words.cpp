// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/bad_words.h"

#include "cli/commands.h"

#include <system_error>

namespace rq::cli {

// Reports bad pointer words one per line, or as a hint and a count when the size suggests a copier
// header that the layout does not skip.
void reportBadWords(TextOut &stream, const std::filesystem::path &image, rom::TableLayout layout,
                    const std::vector<rom::BadPointerWord> &bad) {
    if (bad.empty()) return;
    std::error_code unknown;
    // The error_code form does not throw; if the size can't be had, the words are simply listed.
    const auto size = std::filesystem::file_size(image, unknown);
    if (layout.shift == 0 && !unknown && rom::suggestsCopierHeader(size)) {
        stream << looksHeadered(image, size) << "; --header reads past it.\n"
               << quoted(image) << ": " << bad.size() << " of " << rom::kTypedItemCount
               << " pointer words are bad (\"" << kProgramName << " check\" lists them).\n";
        return;
    }
    for (const auto &word : bad)
        stream << describeBadWord(image, layout, word) << '\n';
}

} // namespace rq::cli
