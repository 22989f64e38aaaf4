// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "proof/png_writer.h"

#include "patch/crc32.h"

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
    put32(out, patch::crc32(std::span(out).subspan(start)));
}

std::vector<std::uint8_t> filteredRows(const IndexedPicture &picture) {
    const std::size_t stride = picture.stride();
    std::vector<std::uint8_t> rows((stride + 1) * static_cast<std::size_t>(picture.height()));
    std::uint8_t *out = rows.data();
    for (int y = 0; y < picture.height(); ++y) {
        const auto line = picture.row(y);
        if (y > 0 && std::memcmp(picture.row(y - 1).data(), line.data(), stride) == 0) {
            *out = kFilterUp;
            out += stride + 1; // the zeros are there already
        } else {
            *out++ = kFilterNone;
            out = std::copy(line.begin(), line.end(), out);
        }
    }
    return rows;
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t> &raw) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(raw.size())));
    stream.next_in = const_cast<Bytef *>(raw.data()); // zlib's old interface; it only reads
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::bad_alloc();
    return out;
}

} // namespace

IndexedPicture::IndexedPicture(int width, int height, std::vector<text::Rgb> palette, std::uint8_t background)
    : m_width(width), m_height(height), m_depth(depthFor(palette.size())),
      m_stride((static_cast<std::size_t>(width) * static_cast<std::size_t>(m_depth) + 7) / 8),
      m_palette(std::move(palette)), m_bytes(m_stride * static_cast<std::size_t>(height)) {
    fill(0, 0, width, height, background);
}

std::uint8_t IndexedPicture::at(int x, int y) const {
    const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(m_depth);
    const int shift = 8 - m_depth - static_cast<int>(bit % 8);
    const int mask = (1 << m_depth) - 1;
    return static_cast<std::uint8_t>(row(y)[bit / 8] >> shift & mask);
}

void IndexedPicture::set(int x, int y, std::uint8_t index) {
    const auto bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(m_depth);
    const int shift = 8 - m_depth - static_cast<int>(bit % 8);
    const int mask = ((1 << m_depth) - 1) << shift;
    std::uint8_t &byte = row(y)[bit / 8];
    byte = static_cast<std::uint8_t>((byte & ~mask) | (index << shift & mask));
}

void IndexedPicture::fill(int x, int y, int w, int h, std::uint8_t index) {
    const int perByte = 8 / m_depth;
    // Whole bytes of one index at once where they fit, single pixels at the ends.
    std::uint8_t pattern = 0;
    for (int k = 0; k < perByte; ++k)
        pattern = static_cast<std::uint8_t>(pattern << m_depth | index);
    for (int line = y; line < y + h; ++line) {
        int left = x;
        const int right = x + w;
        for (; left < right && left % perByte != 0; ++left)
            set(left, line, index);
        const int wholeEnd = left + (right - left) / perByte * perByte;
        std::fill(row(line).begin() + left / perByte, row(line).begin() + wholeEnd / perByte, pattern);
        for (left = wholeEnd; left < right; ++left)
            set(left, line, index);
    }
}

std::span<std::uint8_t> IndexedPicture::row(int y) {
    return std::span(m_bytes).subspan(static_cast<std::size_t>(y) * m_stride, m_stride);
}

std::span<const std::uint8_t> IndexedPicture::row(int y) const {
    return std::span(m_bytes).subspan(static_cast<std::size_t>(y) * m_stride, m_stride);
}

std::vector<std::uint8_t> encodePng(const IndexedPicture &picture) {
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(picture.width()));
    put32(header, static_cast<std::uint32_t>(picture.height()));
    // Bit depth, colour type, then deflate, adaptive filters, no interlace.
    header.insert(header.end(), {static_cast<std::uint8_t>(picture.bitDepth()), kPaletteColour, 0, 0, 0});
    std::vector<std::uint8_t> palette;
    for (const auto &colour : picture.palette())
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
    const auto data = deflated(filteredRows(picture));

    std::vector<std::uint8_t> png(kSignature.begin(), kSignature.end());
    png.reserve(png.size() + 4 * 12 + header.size() + palette.size() + data.size());
    putChunk(png, "IHDR", header);
    putChunk(png, "PLTE", palette);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", {});
    return png;
}

} // namespace rq::proof
