// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/commands.h"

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

// What a marked name is marked for, or nothing. `texts`: the table it was
// read through.
std::optional<std::string> markOf(const proof::SheetName &name,
                                  const text::TextTable &texts = text::TextTable::builtIn(),
                                  const proof::TeamGlyphs *glyphs = nullptr) {
    std::string reasons;
    auto add = [&reasons](const std::string &reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
    if (!proof::fits(name))
        add("does not fit: " + std::to_string(name.length) + " cells, at most " +
            std::to_string(text::kNameLength));
    for (const auto &unshowable : name.unshowable)
        add(unshowable.reason + " in cell " + std::to_string(unshowable.cell + 1));
    if (name.unreadable && name.unshowable.empty())
        add("holds what the game cannot show (the problems above)");
    std::string glyphless;
    for (const int cell : proof::cellsWithoutGlyph(name.codes, glyphs))
        glyphless += (glyphless.empty() ? "" : ", ") +
                     text::codeText(name.codes[static_cast<std::size_t>(cell)]) + " in cell " +
                     std::to_string(cell + 1);
    if (!glyphless.empty()) add("no glyph for " + glyphless);
    // The table's own line for each, as the team wrote it: E4=ó.
    std::string redrawn;
    for (const int cell : proof::cellsRedrawn(name.codes, texts, glyphs)) {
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
    for (const auto &translation : po.translations)
        items[translation.item].translation = proof::sheetNameOf(translation.name);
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
    std::optional<proof::TeamGlyphs> glyphs;
    if (invocation.glyphs) {
        const auto input = readInput(*invocation.glyphs, kMaxTextFileSize);
        try {
            glyphs = proof::readGlyphFile(input.bytes, text::printable(input.name));
        } catch (const proof::GlyphFileError &error) {
            throw CommandError(error.what());
        }
    }
    const proof::TeamGlyphs *team = glyphs ? &*glyphs : nullptr;
    const auto table = rom::readTables(image, layoutOf(invocation));
    std::vector<proof::SheetItem> items(rom::kItemCount);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        items[item].item = item;
        items[item].original.codes = table.ItemNames[item];
    }
    if (translated && !addTranslations(readInput(invocation.operands[1], kMaxTextFileSize), texts, items, io))
        return kExitRefused;

    const proof::NameSheet sheet(items.size(), translated);
    writeOutput(output, proof::encodePng(sheet.draw(items, texts, team)), io.out);

    int marked = 0;
    int translations = 0;
    for (const auto &item : items) {
        if (const auto mark = markOf(item.original)) {
            io.err << "rq-items: item " << proof::itemLabel(item.item) << ": " << *mark << ".\n";
            ++marked;
        }
        if (!item.translation) continue;
        ++translations;
        if (const auto mark = markOf(*item.translation, texts, team)) {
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
    return marked > 0 ? kExitRefused : kExitSuccess;
}

int runGlyphs(const Invocation &invocation, Output io) {
    std::vector<text::NameCode> codes;
    for (const auto &operand : invocation.operands) {
        const auto value = [&](std::string_view digits) {
            return digits.size() == 2 && text::hexValue(digits[0]) >= 0 && text::hexValue(digits[1]) >= 0
                       ? text::hexValue(digits[0]) * 16 + text::hexValue(digits[1])
                       : -1;
        };
        const auto dash = operand.find('-');
        const int first = value(std::string_view(operand).substr(0, dash));
        const int last =
            dash == std::string::npos ? first : value(std::string_view(operand).substr(dash + 1));
        if (first < 0 || last < first) {
            io.err << "rq-items: \"" << text::printable(operand)
                   << "\" is not a code: two hexadecimal digits such as F5, or a range such as F0-FD\n"
                      "Try \"rq-items glyphs --help\" for its options.\n";
            return kExitUsage;
        }
        for (int code = first; code <= last; ++code)
            codes.push_back(static_cast<text::NameCode>(code));
    }
    if (invocation.operands.empty())
        for (int code = 0; code < 256; ++code)
            if (text::hasGlyph(static_cast<text::NameCode>(code)))
                codes.push_back(static_cast<text::NameCode>(code));
    io.out << proof::stockArtText(codes);
    return kExitSuccess;
}

} // namespace rq::cli
