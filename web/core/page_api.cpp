// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The page's way into the core: plain C functions over the one session.
// Bytes come in through the buffer rq_input() hands out; what a call makes
// is read with rq_answer_data()/rq_answer_size() and its sentence with
// rq_answer_message(). Each returns 0 when it did what it was asked, 1 when
// it refused (the message says why, and nothing changed).

#include "web/core/page_session.h"

#include "file/file_error.h"
#include "file/path_text.h"
#include "patch/bps_encoder.h"
#include "patch/bps_patch.h"
#include "patch/ips_patch.h"
#include "patch/patch_error.h"
#include "proof/name_sheet.h"
#include "proof/png_writer.h"
#include "rom/copier_header.h"
#include "rom/copier_header_text.h"
#include "rom/image_file.h"
#include "rom/item_types.h"
#include "rom/table_bytes.h"
#include "text/counted.h"
#include "text/game_font.h"
#include "text/glyph_cell.h"
#include "text/hex_digits.h"
#include "text/name_code.h"
#include "text/name_text.h"
#include "text/utf8.h"
#include "translation/dump_format.h"
#include "translation/file_form.h"
#include "translation/table_file.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace rq::web {

Session &session() {
    static Session one;
    return one;
}

std::vector<std::uint8_t> &inputBuffer() {
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

Answer &answer() {
    static Answer one;
    return one;
}

int refuse(std::string message) {
    answer() = {{}, std::move(message)};
    return 1;
}

int succeed(std::string message, std::vector<std::uint8_t> bytes) {
    answer() = {std::move(bytes), std::move(message)};
    return 0;
}

std::string quotedName(const std::string &name) { return file::quotedPath(file::pathFromUtf8(name)); }

namespace {

std::string g_text;

const char *text(std::string value) {
    g_text = std::move(value);
    return g_text.c_str();
}

bool validItem(int item) { return item >= 0 && static_cast<std::size_t>(item) < rom::kItemCount; }
bool typedItem(int item) { return item >= 0 && static_cast<std::size_t>(item) < rom::kTypedItemCount; }

using text::counted;

} // namespace

bool readImage(std::span<const std::uint8_t> image, const std::string &name, rom::ItemTable &table,
               std::string &problem) {
    auto fromImage = rom::tablesFromImage(image);
    if (const auto *shortImage = std::get_if<rom::ShortImage>(&fromImage)) {
        problem =
            file::FileError::tooSmall(file::pathFromUtf8(name), shortImage->size, shortImage->needed).what();
        return false;
    }
    rom::ItemTable read = std::get<rom::ItemTable>(fromImage);
    try {
        rom::decodeTypes(read);
    } catch (const rom::FatalDataError &error) {
        const std::size_t item = error.item().value_or(0);
        // The desktop's message box, and the sentence it writes beside it.
        problem =
            "Error fatal\nPointers Erroneos. ROM incorrecto o hackeado.\n" +
            rom::describeBadWord(name, {}, {item, static_cast<std::uint16_t>(read.ItemTypePointers[item])}) +
            ".";
        return false;
    }
    table = read;
    return true;
}

const std::vector<std::uint8_t> &editedImage() {
    auto &s = session();
    rom::ItemTable table = s.table;
    rom::encodeTypes(table);
    // Kept between calls: only the tables' bytes change from one to the next.
    if (s.edited.size() != s.opened.size()) s.edited = s.opened;
    // The image was read at Open, so it holds both tables.
    (void)rom::tablesIntoImage(s.edited, table);
    return s.edited;
}

int importEdits(const std::string &fileName, const translation::DumpParse &parse, const ImportNotes &notes) {
    auto &s = session();
    if (!s.loaded) return refuse("No image is open.");
    std::string listed;
    for (const auto &warning : notes.warnings)
        listed += warning + "\n";
    if (!parse.ok()) {
        for (const auto &problem : parse.problems)
            listed += translation::problemLine(fileName, problem) + "\n";
        if (parse.unlisted > 0) listed += translation::unlistedLine(fileName, parse.unlisted) + "\n";
        return refuse(listed + counted(parse.count(), "problem") + " in " + quotedName(fileName) +
                      "; nothing changed.");
    }
    rom::ItemTable table = s.table;
    rom::encodeTypes(table);
    const auto changes = translation::applyEdits(table, parse.edits);
    rom::decodeTypes(table);
    s.table = table;
    if (notes.fuzzy > 0)
        listed += std::to_string(notes.fuzzy) + (notes.fuzzy == 1 ? " fuzzy entry" : " fuzzy entries") +
                  " of " + quotedName(fileName) + " skipped.\n";
    return succeed(listed + quotedName(fileName) + ": " +
                   counted(static_cast<std::size_t>(changes.names), "name") + " and " +
                   counted(static_cast<std::size_t>(changes.types), "type") + " changed.");
}

} // namespace rq::web

using namespace rq;
using rq::web::answer;
using rq::web::quotedName;
using rq::web::refuse;
using rq::web::session;
using rq::web::succeed;

extern "C" {

// A buffer of `size` bytes for the script to fill before the next call that reads it.
std::uint8_t *rq_input(std::size_t size) {
    web::inputBuffer().assign(size, 0);
    return web::inputBuffer().data();
}

const std::uint8_t *rq_answer_data() { return answer().bytes.data(); }
std::size_t rq_answer_size() { return answer().bytes.size(); }
const char *rq_answer_message() { return answer().message.c_str(); }

int rq_item_count() { return static_cast<int>(rom::kItemCount); }
int rq_typed_item_count() { return static_cast<int>(rom::kTypedItemCount); }
int rq_name_length() { return static_cast<int>(text::kNameLength); }
int rq_type_count() { return rom::kTypeCount; }

// The input buffer as the image `name`; the session is replaced only when it reads.
int rq_open(const char *name) {
    rom::ItemTable table;
    std::string problem;
    if (!web::readImage(web::inputBuffer(), name, table, problem)) return refuse(problem);
    auto &s = session();
    s.name = name;
    s.opened = std::move(web::inputBuffer());
    s.edited.clear();
    web::inputBuffer() = {};
    s.table = table;
    s.loaded = true;
    return succeed(quotedName(s.name) + ": " + std::to_string(rom::kItemCount) + " names read.");
}

// The image as opened (or as the last patch made it), without the edits.
int rq_opened() { return succeed({}, session().opened); }

// The edited tables as one block, names then types, for the page's undo of
// a whole import; rq_set_tables puts such a block back.
int rq_tables() {
    const auto &t = session().table;
    std::vector<std::uint8_t> block;
    for (const auto &name : t.ItemNames)
        block.insert(block.end(), name.begin(), name.end());
    block.insert(block.end(), t.ItemTypes.begin(), t.ItemTypes.end());
    return succeed({}, std::move(block));
}

int rq_set_tables() {
    auto &t = session().table;
    if (web::inputBuffer().size() != rom::kNamesLength + rom::kTypedItemCount)
        return refuse("not a block of tables");
    auto at = web::inputBuffer().begin();
    for (auto &name : t.ItemNames) {
        std::copy_n(at, name.size(), name.begin());
        at += static_cast<std::ptrdiff_t>(name.size());
    }
    std::copy_n(at, t.ItemTypes.size(), t.ItemTypes.begin());
    return succeed({});
}

const char *rq_list_text(int item) {
    return web::validItem(item) ? web::text(text::en_texto(session().table.ItemNames[item])) : "";
}

const char *rq_hex(int item) {
    return web::validItem(item) ? web::text(text::en_hex(session().table.ItemNames[item])) : "";
}

// The name in rq-items' text form, and the part of it before cell `cell`.
const char *rq_text_form(int item) {
    return web::validItem(item)
               ? web::text(text::formatName(session().table.ItemNames[item], session().texts))
               : "";
}

const char *rq_text_before(int item, int cell) {
    if (!web::validItem(item)) return "";
    auto name = session().table.ItemNames[item];
    const auto formed = text::formatName(name, session().texts);
    std::fill(name.begin() + std::clamp(cell, 0, static_cast<int>(name.size())), name.end(), text::kBlank);
    const auto before = text::formatName(name, session().texts);
    // Past the last code that is not a blank, the caret stands at the end.
    return web::text(before.size() <= formed.size() ? before : formed);
}

int rq_code(int item, int cell) {
    if (!web::validItem(item) || cell < 0 || cell >= static_cast<int>(text::kNameLength)) return -1;
    return session().table.ItemNames[item][cell];
}

int rq_set_code(int item, int cell, int code) {
    if (!web::validItem(item) || cell < 0 || cell >= static_cast<int>(text::kNameLength) || code < 0 ||
        code > 255)
        return 1;
    session().table.ItemNames[item][cell] = static_cast<text::NameCode>(code);
    return 0;
}

int rq_type(int item) { return web::typedItem(item) ? session().table.ItemTypes[item] : -1; }

int rq_set_type(int item, int type) {
    if (!web::typedItem(item) || type < 0 || type > 255) return 1;
    session().table.ItemTypes[item] = static_cast<std::uint8_t>(type);
    return 0;
}

// The code a typed character gives, or -1.
int rq_keyboard_code(int character) {
    const auto code = text::keyboardCode(static_cast<std::uint32_t>(character));
    return code ? *code : -1;
}

int rq_symbol_code(int index) { return text::symbolCode(index); }

// The canvas's drawing of a code: 16x16 RGBA, each glyph pixel 2x2.
const std::uint8_t *rq_glyph_rgba(int code) {
    static std::array<std::uint8_t, text::kCellPixels * text::kCellPixels * 4> cell;
    const auto &pixels = text::glyphPixels(static_cast<text::NameCode>(code & 0xFF));
    for (int y = 0; y < text::kCellPixels; ++y) {
        for (int x = 0; x < text::kCellPixels; ++x) {
            const auto ink = text::kSheetPalette[pixels[y / text::kCellScale][x / text::kCellScale]];
            auto *at = &cell[static_cast<std::size_t>((y * text::kCellPixels + x) * 4)];
            at[0] = ink.red;
            at[1] = ink.green;
            at[2] = ink.blue;
            at[3] = 255;
        }
    }
    return cell.data();
}

// Save: the opened image with both tables written, every other byte its own.
int rq_save() {
    auto &s = session();
    if (!s.loaded) return refuse("No image is open.");
    try {
        return succeed(quotedName(s.name) + ": both tables written; every other byte is the opened file's.",
                       web::editedImage());
    } catch (const rom::FatalDataError &error) {
        const std::size_t item = error.item().value_or(0);
        return refuse(quotedName(s.name) + ": item " + std::to_string(item) + ": type " +
                      std::to_string(s.table.ItemTypes[item]) + " is not one of the " +
                      std::to_string(rom::kTypeCount) +
                      " item types; nothing was written (its pointer word is at offset " +
                      text::hexNumber(rom::TableLayout{}.pointersOffset() + 2 * item, 6) + ")");
    }
}

// A patch of the edits against the image as opened, checked before it is handed out.
int rq_make_patch(int bps, const char *patchName) {
    auto &s = session();
    if (!s.loaded) return refuse("No image is open.");
    const std::vector<std::uint8_t> *edited = nullptr;
    try {
        edited = &web::editedImage();
    } catch (const rom::FatalDataError &) {
        return rq_save();
    }
    const auto inputs =
        rom::patchInputs(s.opened, *edited, bps ? rom::PatchFormat::Bps : rom::PatchFormat::Ips, false);
    std::vector<std::uint8_t> made;
    patch::BpsChecksums checksums;
    if (bps) {
        made = patch::makeBps(inputs.source, inputs.target, &checksums);
    } else {
        auto outcome = patch::makeIps(inputs.source, inputs.target);
        if (const auto *error = std::get_if<patch::PatchError>(&outcome))
            return refuse("cannot patch " + quotedName(s.name) + ": " + patch::describe(*error) + ".");
        made = std::get<std::vector<std::uint8_t>>(std::move(outcome));
    }
    const auto wrong = bps ? patch::checkBps(made, inputs.source, inputs.target, checksums)
                           : patch::checkIps(made, inputs.source, inputs.target);
    if (wrong)
        return refuse("the patch made for " + quotedName(patchName) +
                      " does not reproduce the edited image (" + patch::describe(*wrong) +
                      "); nothing written.");
    std::string message = quotedName(patchName) + ": " + (bps ? "BPS" : "IPS") + " patch of " +
                          std::to_string(made.size()) + " bytes; it turns " + quotedName(s.name) +
                          " as opened into the edited image (checked).";
    return succeed(std::move(message), std::move(made));
}

// The input buffer as the patch `patchName`, applied to the image as it
// stands; the result becomes the opened image.
int rq_apply_patch(const char *patchName) {
    auto &s = session();
    if (!s.loaded) return refuse("No image is open.");
    const auto patchBytes = std::move(web::inputBuffer());
    web::inputBuffer() = {};
    const bool isBps = patch::startsWithMagic(patchBytes, patch::kBpsMagic);
    if (!isBps && !patch::startsWithMagic(patchBytes, patch::kIpsMagic))
        return refuse(quotedName(patchName) +
                      " is neither a BPS nor an IPS patch (it starts with neither \"" +
                      std::string(patch::kBpsMagic) + "\" nor \"" + std::string(patch::kIpsMagic) +
                      "\"); nothing changed.");
    std::vector<std::uint8_t> source;
    try {
        source = web::editedImage();
    } catch (const rom::FatalDataError &) {
        return rq_save();
    }
    auto refusal = [&](const std::string &reason) {
        return refuse(rom::notApplied(file::pathFromUtf8(patchName), file::pathFromUtf8(s.name), reason,
                                      "nothing changed"));
    };
    std::vector<std::uint8_t> result;
    std::string how;
    if (isBps) {
        auto outcome = rom::applyBpsToImage(patchBytes, source, false, patch::kMaxPatchedSize);
        if (const auto *refused = std::get_if<rom::RefusedBps>(&outcome))
            return refusal(patch::describe(refused->error));
        auto &applied = std::get<rom::AppliedImage>(outcome);
        if (applied.pastCopierHeader) how = rom::pastCopierHeaderText();
        how += " (source, target and patch CRC-32s checked)";
        result = std::move(applied.bytes);
    } else {
        auto outcome = rom::applyIpsToImage(patchBytes, source, patch::kMaxPatchedSize);
        if (const auto *error = std::get_if<patch::PatchError>(&outcome))
            return refusal(patch::describe(*error));
        result = std::get<std::vector<std::uint8_t>>(std::move(outcome));
    }
    rom::ItemTable table;
    std::string problem;
    if (!web::readImage(result, s.name, table, problem))
        return refusal("the patched image cannot be edited: " + problem);
    std::string message = quotedName(s.name) + " with the " + (isBps ? "BPS" : "IPS") + " patch " +
                          quotedName(patchName) + " applied" + how;
    if (result.size() != source.size())
        message += "; it changes the size from " + std::to_string(source.size()) + " to " +
                   std::to_string(result.size()) + " bytes";
    s.opened = std::move(result);
    s.edited.clear();
    s.table = table;
    return succeed(message + ". Save keeps it.");
}

// The team's table from the input buffer, in force for the text forms.
int rq_team_table(const char *name) {
    const std::string_view content(reinterpret_cast<const char *>(web::inputBuffer().data()),
                                   web::inputBuffer().size());
    auto read = translation::readTableFile(content);
    if (!read.ok()) {
        std::string message;
        for (const auto &problem : read.problems)
            message += translation::problemLine(name, problem) + "\n";
        return refuse(message + text::counted(read.problems.size(), "problem") + " in the table " +
                      quotedName(name) + "; the table in force is kept.");
    }
    session().texts = std::move(read.table);
    return succeed("The team's table " + quotedName(name) + " is in force for dumps and PO files.");
}

// 1 when the input buffer, the translator's file `name`, is a PO file, 0
// for a dump: as its first line says, or where that says neither, its name.
int rq_is_po_file(const char *name) {
    const std::string_view content(reinterpret_cast<const char *>(web::inputBuffer().data()),
                                   web::inputBuffer().size());
    switch (translation::firstContentLine(content).form) {
    case translation::FileForm::Po: return 1;
    case translation::FileForm::Dump: return 0;
    case translation::FileForm::Neither: break;
    }
    return translation::hasPoFileName(name) ? 1 : 0;
}

// The input buffer as the dump `name`.
int rq_import_dump(const char *name) {
    const auto parse = translation::parseDump(
        {reinterpret_cast<const char *>(web::inputBuffer().data()), web::inputBuffer().size()},
        session().texts);
    return web::importEdits(name, parse, {});
}

// The proof sheet of the names as edited.
int rq_proof() {
    auto &s = session();
    if (!s.loaded) return refuse("No image is open.");
    std::vector<proof::SheetItem> items(rom::kItemCount);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        items[item].item = item;
        items[item].original.codes = s.table.ItemNames[item];
    }
    const proof::NameSheet sheet(items.size(), false);
    return succeed("The proof sheet of " + std::to_string(items.size()) + " names.",
                   proof::encodePng(sheet.draw(items, s.texts)));
}

} // extern "C"
