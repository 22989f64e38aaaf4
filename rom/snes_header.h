// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The internal checksum of a HiROM image: the 16-bit sum of every byte, with
// a size that is not a power of two filled up by mirroring its last part, as
// the console's address decoding does.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace rq::rom {

// The cartridge's internal header (title, map mode, sizes, checksum words),
// counted from the first byte of the cartridge, not of a copier's file.
inline constexpr std::uint64_t kInternalHeaderOffset = 0xFFC0;
inline constexpr std::uint64_t kInternalHeaderLength = 0x40;
inline constexpr std::uint64_t kMapModeOffset = 0xFFD5;
inline constexpr std::uint64_t kRomSizeOffset = 0xFFD7;    // the size as 1 KiB shifted left by it
inline constexpr std::uint64_t kComplementOffset = 0xFFDC; // little-endian, then the checksum at 0xFFDE

struct HeaderChecksum {
    std::uint16_t complement;
    std::uint16_t checksum;

    friend bool operator==(const HeaderChecksum &, const HeaderChecksum &) = default;
};

// What the image holds at 0xFFDC; needs at least 64 KiB.
[[nodiscard]] HeaderChecksum storedChecksum(std::span<const std::uint8_t> image);

// The four bytes at 0xFFDC that hold `words`, as storedChecksum reads them.
[[nodiscard]] std::array<std::uint8_t, 4> checksumBytes(const HeaderChecksum &words);

// The words that belong there, whatever the image holds there now.
[[nodiscard]] HeaderChecksum computeChecksum(std::span<const std::uint8_t> image);

// Whether the bytes at 0xFFC0 read as the internal header of a HiROM
// cartridge of this size: a HiROM map mode (ExHiROM beyond 4 MiB), and the
// ROM-size byte of the power of two the image fills. Empty when they do;
// otherwise what they hold against what they should. Needs at least 64 KiB.
[[nodiscard]] std::string checkInternalHeader(std::span<const std::uint8_t> image);

// Whether the --header choice fits an image whose checksum words a fix
// would write: with the wrong choice the four bytes go into the game's
// data, so the size must say the choice (a multiple of 1024 without a
// copier header, 512 more with one), and the internal header must be where
// the choice puts it. Needs the internal header's bytes past the choice.
enum class HeaderChoiceFault {
    None,
    SizeSaysNeither,  // the size fits neither layout
    NoCopierHeader,   // --header, but the size says there is none
    CopierHeaderKept, // no --header, but the size says there is one
    NoInternalHeader, // no internal header where the choice puts it
};
struct HeaderChoice {
    HeaderChoiceFault fault = HeaderChoiceFault::None;
    std::string mismatch; // NoInternalHeader: what checkInternalHeader found
};
[[nodiscard]] HeaderChoice checkHeaderChoice(std::span<const std::uint8_t> image, bool header);

// Whether `file` (an image, with or without a copier header as its size
// says) holds a HiROM internal header whose checksum words are not those
// its bytes give: a game that checks them would not start.
[[nodiscard]] bool hasWrongChecksum(std::span<const std::uint8_t> file);

} // namespace rq::rom
