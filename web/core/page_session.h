// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// What the page holds of one opened image: its bytes as opened, the tables
// as edited, and the team's text table. The page's script reaches it
// through the C functions of page_api.cpp; the PO module, a second
// WebAssembly program loaded only when a PO file is used, has one too.

#include "rom/item_table.h"
#include "text/text_table.h"
#include "translation/dump_format.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rq::web {

struct Session {
    std::string name; // the file's name, for messages
    std::vector<std::uint8_t> opened;
    std::vector<std::uint8_t> edited; // opened with the tables as edited, once made (editedImage)
    rom::ItemTable table;             // ItemTypes decoded
    text::TextTable texts;
    bool loaded = false;
};

Session &session();
// What the script put in through rq_input().
std::vector<std::uint8_t> &inputBuffer();

// The answer of the last call: bytes made (an image, a patch, a file) and
// the sentence the live region shows.
struct Answer {
    std::vector<std::uint8_t> bytes;
    std::string message;
};
Answer &answer();
int refuse(std::string message);
int succeed(std::string message, std::vector<std::uint8_t> bytes = {});

// The name quoted as rq-items quotes a path.
[[nodiscard]] std::string quotedName(const std::string &name);

// The opened image with the edited tables written into it, valid until the
// next call; throws rom::FatalDataError for a type outside the table.
[[nodiscard]] const std::vector<std::uint8_t> &editedImage();

// The tables of `image`, with the messages of a bad word or a short file in
// `problem`; false when it cannot be taken.
bool readImage(std::span<const std::uint8_t> image, const std::string &name, rom::ItemTable &table,
               std::string &problem);

// Puts a parsed dump or PO file's edits into the session, or refuses with
// every problem as "FILE:LINE:COLUMN: reason" when there is any.
struct ImportNotes {
    std::vector<std::string> warnings; // already placed
    int fuzzy = 0;
};
int importEdits(const std::string &fileName, const translation::DumpParse &parse, const ImportNotes &notes);

} // namespace rq::web
