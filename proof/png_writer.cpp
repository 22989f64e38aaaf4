// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "proof/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string_view>

namespace rq::proof {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kPaletteColour = 3;
// Each row starts with its filter: None, or Up for a row that repeats the
// one above (every second row of a glyph drawn at double size), which
// leaves deflate nothing but zeros.
constexpr std::uint8_t kFilterNone = 0;
constexpr std::uint8_t kFilterUp = 2;

int depthFor(std::size_t colours) {
    int depth = 1;
    while (depth < 8 && colours > (std::size_t{1} << depth))
        depth *= 2;
    return depth;
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t> &out, std::string_view type, std::span<const std::uint8_t> data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const auto covered = std::span(out).subspan(start); // the type and the data
    put32(out, static_cast<std::uint32_t>(::crc32_z(0, covered.data(), covered.size())));
}

// Only the output zlib writes is touched: a buffer as large as the rows
// would cost a page fault per 4 KiB for nothing.
std::vector<std::uint8_t> deflated(std::span<const std::uint8_t> raw) {
    constexpr std::size_t kStep = 64 * 1024;
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
    std::vector<std::uint8_t> out;
    stream.next_in = const_cast<Bytef *>(raw.data()); // zlib's old interface; it only reads
    stream.avail_in = static_cast<uInt>(raw.size());
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t done = out.size();
        out.resize(done + kStep);
        stream.next_out = out.data() + done;
        stream.avail_out = static_cast<uInt>(kStep);
        status = deflate(&stream, Z_FINISH);
        out.resize(done + kStep - stream.avail_out);
    }
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::bad_alloc();
    return out;
}

} // namespace

IndexedPicture::IndexedPicture(int width, int height, std::vector<text::Rgb> palette, std::uint8_t background)
    : m_width(width), m_height(height), m_depth(depthFor(palette.size())),
      m_stride((static_cast<std::size_t>(width) * static_cast<std::size_t>(m_depth) + 7) / 8),
      m_palette(std::move(palette)), m_bytes((m_stride + 1) * static_cast<std::size_t>(height)) {
    fill(0, 0, width, height, background);
}

void IndexedPicture::fill(int x, int y, int w, int h, std::uint8_t index) {
    // Whole bytes of one index at once where they fit, single pixels at the
    // ends; pixels a byte is a power of two, so shifts and masks do.
    const int perByte = 8 / m_depth;
    const int perByteShift = m_depth == 1 ? 3 : m_depth == 2 ? 2 : m_depth == 4 ? 1 : 0;
    std::uint8_t pattern = 0;
    for (int k = 0; k < perByte; ++k)
        pattern = static_cast<std::uint8_t>(pattern << m_depth | index);
    const int right = x + w;
    const int wholeStart = std::min(right, (x + perByte - 1) & ~(perByte - 1));
    const int wholeEnd = std::max(wholeStart, right & ~(perByte - 1));
    for (int line = y; line < y + h; ++line) {
        for (int left = x; left < wholeStart; ++left)
            set(left, line, index);
        std::uint8_t *bytes = row(line).data();
        std::fill(bytes + (wholeStart >> perByteShift), bytes + (wholeEnd >> perByteShift), pattern);
        for (int left = wholeEnd; left < right; ++left)
            set(left, line, index);
    }
}

std::vector<std::uint8_t> encodePng(IndexedPicture picture) {
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(picture.width()));
    put32(header, static_cast<std::uint32_t>(picture.height()));
    // Bit depth, colour type, then deflate, adaptive filters, no interlace.
    header.insert(header.end(), {static_cast<std::uint8_t>(picture.bitDepth()), kPaletteColour, 0, 0, 0});
    std::vector<std::uint8_t> palette;
    for (const auto &colour : picture.palette())
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
    // From the last row up, so that each row is compared with the one above
    // as it is, before that one is filtered.
    for (int y = picture.height() - 1; y >= 0; --y) {
        const auto line = picture.row(y);
        const bool repeats = y > 0 && std::equal(line.begin(), line.end(), picture.row(y - 1).begin());
        *(line.data() - 1) = repeats ? kFilterUp : kFilterNone;
        if (repeats) std::fill(line.begin(), line.end(), std::uint8_t{0});
    }
    const auto data = deflated(picture.m_bytes);

    std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
    png.reserve(png.size() + 4 * 12 + header.size() + palette.size() + data.size());
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE", palette);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", {});
    return png;
}

} // namespace rq::proof
