// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The game's one-byte text encoding of item names, and the conversions the
// editor needs: the list text, the hexadecimal view, the keyboard map and the
// symbol map. Plain C++: no toolkit types cross this interface.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rq::text {

using NameCode = std::uint8_t;

inline constexpr std::size_t kNameLength = 11;
using Name = std::array<NameCode, kNameLength>;

inline constexpr NameCode kBlank = 255;
inline constexpr NameCode kFirstSymbol = 32;
inline constexpr int kSymbolCount = 16;

// What the encoding knows of one code.
struct CodeInfo {
    std::string_view listPiece; // what the list text shows for it (UTF-8)
    std::optional<char> key;    // the keyboard character that types it, if any
    std::string_view token;     // an icon's or mark's name ("Katana" for 32); empty for other codes
};

[[nodiscard]] const CodeInfo &codeInfo(NameCode code);

// List text: one piece per code, joined with nothing between, never trimmed.
[[nodiscard]] std::string en_texto(std::span<const NameCode> codes);

// Hexadecimal view: " XX" per code, capital digits; empty for no codes.
[[nodiscard]] std::string en_hex(std::span<const NameCode> codes);

// Keyboard map: the code of a character typed on the canvas (after layout and
// Shift) to the game code it writes, or nothing.
[[nodiscard]] std::optional<NameCode> keyboardCode(std::uint32_t character);

// Symbol map: item `index` (0 to 15) of the symbol menu writes this code.
[[nodiscard]] constexpr NameCode symbolCode(int index) { return static_cast<NameCode>(kFirstSymbol + index); }

// Convenience for callers that hold a name as a byte string.
[[nodiscard]] inline std::span<const NameCode> codesOf(std::string_view bytes) {
    return {reinterpret_cast<const NameCode *>(bytes.data()), bytes.size()};
}

} // namespace rq::text
