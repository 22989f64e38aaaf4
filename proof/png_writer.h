// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Palette pictures as PNG files: the signature, IHDR, PLTE, one IDAT of
// zlib's deflate and IEND, each chunk with its CRC-32.
// Rows are packed at the fewest bits a pixel the palette needs, and a row
// that repeats the one above is filtered Up.

#include "text/glyph_cell.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rq::proof {

// A picture of palette indexes kept as the format packs them: the fewest
// bits a pixel that the palette needs (1, 2, 4 or 8), the leftmost pixel of
// a byte in its high bits, rows from the top.
class IndexedPicture {
public:
    // 1 to 256 colours; every pixel starts as `background`.
    IndexedPicture(int width, int height, std::vector<text::Rgb> palette, std::uint8_t background);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] int bitDepth() const { return m_depth; }
    [[nodiscard]] std::size_t stride() const { return m_stride; }
    [[nodiscard]] const std::vector<text::Rgb> &palette() const { return m_palette; }

    [[nodiscard]] std::uint8_t at(int x, int y) const {
        const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(m_depth);
        return static_cast<std::uint8_t>(row(y)[bit / 8] >> shiftOf(bit) & ((1 << m_depth) - 1));
    }
    void set(int x, int y, std::uint8_t index) {
        const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(m_depth);
        const int mask = ((1 << m_depth) - 1) << shiftOf(bit);
        std::uint8_t &byte = row(y)[bit / 8];
        byte = static_cast<std::uint8_t>((byte & ~mask) | (index << shiftOf(bit) & mask));
    }
    void fill(int x, int y, int w, int h, std::uint8_t index);

    // Row y's bytes; what stands in them is the caller's to pack.
    [[nodiscard]] std::span<std::uint8_t> row(int y) {
        return {m_bytes.data() + static_cast<std::size_t>(y) * (m_stride + 1) + 1, m_stride};
    }
    [[nodiscard]] std::span<const std::uint8_t> row(int y) const {
        return {m_bytes.data() + static_cast<std::size_t>(y) * (m_stride + 1) + 1, m_stride};
    }

private:
    friend std::vector<std::uint8_t> encodePng(IndexedPicture picture);

    [[nodiscard]] int shiftOf(std::size_t bit) const { return 8 - m_depth - static_cast<int>(bit % 8); }

    int m_width;
    int m_height;
    int m_depth;
    std::size_t m_stride;
    std::vector<text::Rgb> m_palette;
    // The rows as the format stores them, each after a byte for its filter,
    // so that the picture is deflated where it stands.
    std::vector<std::uint8_t> m_bytes;
};

// The whole file, colour type 3 (palette) at the picture's bit depth; the
// picture is filtered in place on the way. Throws std::bad_alloc when
// memory runs out, nothing else.
[[nodiscard]] std::vector<std::uint8_t> encodePng(IndexedPicture picture);

} // namespace rq::proof
