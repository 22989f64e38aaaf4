// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "cli/bad_words.h"
#include "cli/cli.h"
#include "cli/output_guard.h"
#include "cli/text_input.h"
#include "file/whole_file.h"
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

// What a marked name is marked for, or nothing. `texts`: the table it was
// read through.
std::optional<std::string> markOf(const proof::SheetName &name,
                                  const text::TextTable &texts = text::TextTable::builtIn()) {
    std::string reasons;
    auto add = [&reasons](const std::string &reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
    if (!proof::fits(name))
        add("does not fit: " + std::to_string(name.length) + " codes for " +
            std::to_string(text::kNameLength) + " cells");
    if (name.unreadable) add("holds what the game cannot show (the problems above)");
    std::string glyphless;
    for (const int cell : proof::cellsWithoutGlyph(name.codes))
        glyphless += (glyphless.empty() ? "" : ", ") +
                     text::codeText(name.codes[static_cast<std::size_t>(cell)]) + " in cell " +
                     std::to_string(cell + 1);
    if (!glyphless.empty()) add("no glyph for " + glyphless);
    // The table's own line for each, as the team wrote it: E4=ó.
    std::string redrawn;
    for (const int cell : proof::cellsRedrawn(name.codes, texts)) {
        const auto code = name.codes[static_cast<std::size_t>(cell)];
        redrawn += (redrawn.empty() ? "" : ", ") + text::hexDigits(code, 2) + "=" + texts.text(code) +
                   " in cell " + std::to_string(cell + 1) + " (drawn here as the editor's \"" +
                   text::TextTable::builtIn().text(code) + "\")";
    }
    if (!redrawn.empty()) add("redrawn in the table: " + redrawn);
    if (reasons.empty()) return std::nullopt;
    return reasons;
}

// The translations of a PO file on the items; false when the file cannot be
// read at all. Every problem is told as a warning: the sheet shows what a
// translation reads as, and insert would refuse the file.
bool addTranslations(const InputFile &input, const text::TextTable &texts,
                     std::vector<proof::SheetItem> &items, Output io) {
    const auto po = translation::parsePoNames(input.bytes, {.texts = texts});
    reportProblems(io.err, input, po.warnings, "warning: ");
    reportProblems(io.err, input, po.parse.problems, po.refused ? "" : "warning: ");
    if (po.refused) {
        io.err << "rq-items: " << quoted(file::pathFromUtf8(input.name))
               << " cannot be read as a PO file; nothing written.\n";
        return false;
    }
    for (const auto &translation : po.translations) {
        const auto &name = translation.name;
        // A name only too long reads whole; any other problem leaves something out.
        const bool onlyTooLong = name.problems.size() == 1 && name.length > text::kNameLength;
        items[translation.item].translation =
            proof::SheetName{name.name, name.length, !name.ok() && !onlyTooLong};
    }
    if (po.fuzzy > 0)
        io.err << "rq-items: " << po.fuzzy << (po.fuzzy == 1 ? " fuzzy entry" : " fuzzy entries") << " of "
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
    writeOutput(output, proof::encodePng(sheet.draw(items, texts)), io.out, io.err);

    int marked = 0;
    int translations = 0;
    for (const auto &item : items) {
        if (const auto mark = markOf(item.original)) {
            io.err << "rq-items: item " << proof::itemLabel(item.item) << ": " << *mark << ".\n";
            ++marked;
        }
        if (!item.translation) continue;
        ++translations;
        if (const auto mark = markOf(*item.translation, texts)) {
            io.err << "rq-items: item " << proof::itemLabel(item.item) << ", translation: " << *mark << ".\n";
            ++marked;
        }
    }
    std::string summary = output.shown() + ": " + std::to_string(items.size()) + " names";
    if (translated)
        summary +=
            " and " + std::to_string(translations) + (translations == 1 ? " translation" : " translations");
    summary += " drawn, " + std::to_string(marked) + " of them marked.\n";
    if (output.kind == OutputPlace::Kind::StandardOutput)
        io.err << "rq-items: " << summary;
    else
        reportWritten(io, output.path, "the proof sheet", summary);
    return bad.empty() ? kExitSuccess : kExitRefused;
}

} // namespace rq::cli
