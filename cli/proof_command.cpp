// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bad_words.h"
#include "cli/cli.h"
#include "cli/output_guard.h"
#include "cli/text_input.h"
#include "file/whole_file.h"
#include "proof/glyph_file.h"
#include "proof/name_sheet.h"
#include "text/hex_digits.h"
#include "text/name_text.h"
#include "translation/po_file.h"
#include "translation/po_names.h"

#include <optional>
#include <string>
#include <vector>

namespace rq::cli {
namespace {

// The translations of a PO file on the items; false when the file cannot be
// read at all. Every problem is told as a warning: the sheet shows what a
// translation reads as, and insert would refuse the file.
bool addTranslations(const InputFile &input, const text::TextTable &texts,
                     std::vector<proof::SheetItem> &items, Output io) {
    const auto po = translation::parsePoNames(input.bytes, {.texts = texts});
    reportProblems(io.err, input, po.warnings, "warning: ");
    reportProblems(io.err, input, po.parse.problems, po.refused ? "" : "warning: ");
    if (po.refused) {
        errorLine(io.err) << quoted(file::pathFromUtf8(input.name))
                          << " cannot be read as a PO file; nothing written.\n";
        return false;
    }
    for (const auto &translation : po.translations)
        items[translation.item].translation = proof::sheetNameOf(translation.name);
    if (po.fuzzy > 0)
        errorLine(io.err) << counted(po.fuzzy, "fuzzy entry", "fuzzy entries") << " of "
                          << quoted(file::pathFromUtf8(input.name)) << " left out, as insert skips them.\n";
    return true;
}

} // namespace

int runProof(const Invocation &invocation, Output io) {
    const std::filesystem::path image = file::pathFromUtf8(invocation.operands[0]);
    const bool translated = invocation.operands.size() == 2;
    if (translated) translation::requirePoFiles();
    // A sheet never replaces an image: keepImages as for po and patch.
    const auto output =
        translated ? checkOutput(*invocation.output,
                                 {{image, "image"}, {file::pathFromUtf8(invocation.operands[1]), "PO file"}},
                                 "the proof sheet", true)
                   : checkOutput(*invocation.output, {{image, "image"}}, "the proof sheet", true);

    // A team's table gives the texts of its redrawn glyphs: translations
    // written with them read as the codes they draw.
    const auto texts = textTableOf(invocation, io);
    std::optional<proof::TeamGlyphs> glyphs;
    if (invocation.glyphs)
        glyphs =
            proof::readGlyphFile(readInput(*invocation.glyphs, kMaxTextFileSize).bytes, *invocation.glyphs);
    const proof::TeamGlyphs *team = glyphs ? &*glyphs : nullptr;
    const auto layout = layoutOf(invocation);
    const auto table = rom::readTables(image, layout);
    // Type words that are none of the five say the layout is wrong (a
    // copier header, or --header without one): the names drawn would be
    // other bytes. Said as dump says it; the sheet is drawn all the same.
    const auto bad = rom::findBadPointerWords(table);
    reportBadWords(io.err, image, layout, bad);
    std::vector<proof::SheetItem> items(rom::kItemCount);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        items[item].item = item;
        items[item].original.codes = table.ItemNames[item];
    }
    if (translated && !addTranslations(readInput(invocation.operands[1], kMaxTextFileSize), texts, items, io))
        return kExitRefused;

    const proof::NameSheet sheet(items.size(), translated);
    writeOutput(output, proof::encodePng(sheet.draw(items, texts, team)), io.out, io.err);

    int marked = 0;
    int translations = 0;
    for (const auto &item : items) {
        if (const auto mark = proof::markOf(item.original)) {
            errorLine(io.err) << "item " << proof::itemLabel(item.item) << ": " << *mark << ".\n";
            ++marked;
        }
        if (!item.translation) continue;
        ++translations;
        if (const auto mark = proof::markOf(*item.translation, texts, team)) {
            errorLine(io.err) << "item " << proof::itemLabel(item.item) << ", translation: " << *mark
                              << ".\n";
            ++marked;
        }
    }
    std::string summary = output.shown() + ": " + std::to_string(items.size()) + " names";
    if (translated) summary += " and " + counted(translations, "translation");
    summary += " drawn, " + std::to_string(marked) + " of them marked.\n";
    if (output.kind == OutputPlace::Kind::StandardOutput)
        errorLine(io.err) << summary;
    else
        reportWritten(io, output.path, "the proof sheet", summary);
    return bad.empty() && marked == 0 ? kExitSuccess : kExitRefused;
}

int runGlyphs(const Invocation &invocation, Output io) {
    io.out << proof::stockArtText(
        proof::codesNamed(invocation.operands)); // an operand that is no code throws
    return kExitSuccess;
}

} // namespace rq::cli
