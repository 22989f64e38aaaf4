// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "name_code.h"

#include "text/hex_digits.h"

namespace rq::text {
namespace {

// Names of the icons and marks, codes 32 to 47.
constexpr std::array<std::string_view, kSymbolCount> kSymbolTokens = {
    "Katana",   "Ballesta",  "Pistola", "Brazo", "Espada", "Puño", "Guadaña", "Casco",
    "Armadura", "Acessorio", "H",       "M",     "P",      ":",    "Box",     "Magia",
};

// The list shows the ten equipment icons (32 to 41) as <Name> and the magic
// mark (47) as [Name]; the status marks between them show as a blank.
constexpr int kEquipmentIcons = 10;
constexpr int kMagicSymbol = 15;

const std::array<std::string, kSymbolCount> kSymbolPieces = [] {
    std::array<std::string, kSymbolCount> pieces;
    for (int i = 0; i < kSymbolCount; ++i) {
        const std::string token(kSymbolTokens[i]);
        pieces[i] = i < kEquipmentIcons ? "<" + token + ">" : i == kMagicSymbol ? "[" + token + "]" : " ";
    }
    return pieces;
}();

// Punctuation at codes 222 to 239 and the key that types each ('\0': none).
constexpr std::array<char, 18> kPunctuationKeys = {
    '!', '?', '/', '\0', '\0', ':', '&', '\0', ')', '\'', '.', ',', '=', '-', '+', '%', '#', '*',
};

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::array<CodeInfo, 256> buildTable() {
    std::array<CodeInfo, 256> table{};
    for (auto &entry : table)
        entry = {" ", std::nullopt, {}};
    for (int i = 0; i < kSymbolCount; ++i)
        table[symbolCode(i)] = {kSymbolPieces[i], std::nullopt, kSymbolTokens[i]};
    // 160..221: A-Z, a-z, 0-9, each its own list piece and key.
    for (int i = 0; i < 62; ++i) {
        table[160 + i].listPiece = kLetters.substr(i, 1);
        table[160 + i].key = kLetters[i];
    }
    for (int i = 0; i < 18; ++i)
        if (kPunctuationKeys[i] != '\0') table[222 + i].key = kPunctuationKeys[i];
    table[231].listPiece = "'";
    table[239].listPiece = "*";
    table[kBlank].key = ' ';
    return table;
}

const std::array<CodeInfo, 256> kTable = buildTable();

std::array<std::int16_t, 128> buildKeyboard() {
    std::array<std::int16_t, 128> map{};
    map.fill(-1);
    for (int code = 0; code < 256; ++code)
        if (const auto key = kTable[code].key)
            map[static_cast<unsigned char>(*key)] = static_cast<std::int16_t>(code);
    return map;
}

const std::array<std::int16_t, 128> kKeyboard = buildKeyboard();

} // namespace

const CodeInfo &codeInfo(NameCode code) { return kTable[code]; }

std::string en_texto(std::span<const NameCode> codes) {
    std::string text;
    text.reserve(codes.size() * 2);
    for (const NameCode code : codes)
        text += kTable[code].listPiece;
    return text;
}

std::string en_hex(std::span<const NameCode> codes) {
    std::string text;
    text.reserve(codes.size() * 3);
    for (const NameCode code : codes) {
        text += ' ';
        text += hexDigit(code >> 4);
        text += hexDigit(code);
    }
    return text;
}

std::optional<NameCode> keyboardCode(std::uint32_t character) {
    if (character >= kKeyboard.size() || kKeyboard[character] < 0) return std::nullopt;
    return static_cast<NameCode>(kKeyboard[character]);
}

} // namespace rq::text
