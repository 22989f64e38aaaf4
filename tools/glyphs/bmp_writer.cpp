// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "bmp_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace rq::glyphs {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 16 * 4;

void put16(std::vector<std::uint8_t> &out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

std::vector<std::uint8_t> encodeSheetBmp(const std::vector<CellPixels> &cells) {
    const auto width = static_cast<std::uint32_t>(cells.size() * kCellSize);
    const std::uint32_t height = kCellSize;
    // Rows are padded to whole 32-bit words.
    const std::uint32_t stride = (width * 4 + 31) / 32 * 4;
    const std::uint32_t imageSize = stride * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put32(out, 0); // two reserved words
    put32(out, offset);

    put32(out, kInfoHeaderSize);
    put32(out, width);
    put32(out, height); // positive: rows stored bottom-up
    put16(out, 1);      // planes
    put16(out, 4);      // bits per pixel
    put32(out, 0);      // BI_RGB
    put32(out, imageSize);
    put32(out, 2835); // 72 dpi, as paint programs write it
    put32(out, 2835);
    put32(out, 16); // colours used
    put32(out, 0);  // all of them important

    for (const auto &rgb : text::kSheetPalette) {
        out.push_back(rgb.blue);
        out.push_back(rgb.green);
        out.push_back(rgb.red);
        out.push_back(0);
    }

    for (int y = kCellSize - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t ink = cells[x / kCellSize][y][x % kCellSize] & 0x0F;
            // The left pixel of each pair sits in the high nibble.
            row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(ink << 4) : ink;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void writeFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw ArtError(path + ": cannot write: " + std::strerror(errno));
}

} // namespace rq::glyphs
