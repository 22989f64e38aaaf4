// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "gif_writer.h"

#include <QHash>

namespace rq::icons {
namespace {

// Encodes an indexed picture as a GIF with a single frame. writeGif checks the sizes before it
// writes a byte, then appends header, palette, optional transparency block and image data in the
// order the format fixes. compress turns the pixels into LZW codes and BitPacker joins these into
// bytes, which writeGif cuts into length-prefixed blocks.
void putWord(QByteArray &out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Packs variable-width codes least significant bit first, as GIF wants.
class BitPacker {
public:
    // The code must fit in width bits, or it would spoil the one after it. At most 7 bits are left
    // over between calls, so a 12-bit code always fits the buffer. Codes 4, 1 and 5 at width 3
    // give 4C, and finish adds the last bit as 01.
    void put(int code, int width) {
        m_buffer |= quint32(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.append(char(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    [[nodiscard]] QByteArray finish() {
        if (m_bits > 0) m_bytes.append(char(m_buffer & 0xFF));
        m_buffer = 0;
        m_bits = 0;
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

// `current` is the code of the longest string matched so far, -1 before the first pixel. Single
// pixels are their own codes and are not in the dictionary, so each must be below clearCode. With
// minCodeSize 2 new codes start at 6, and four pixels of value 1 become 1, 6, 1 between the clear
// and end codes.
[[nodiscard]] QByteArray compress(const QList<uchar> &pixels, int minCodeSize) {
    constexpr int kMaxCode = 4095; // codes are at most 12 bits
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minCodeSize + 1;
    int lastCode = endCode;
    QHash<quint32, int> dictionary; // (prefix code << 8 | byte) -> code

    BitPacker packer;
    packer.put(clearCode, codeSize);
    int current = -1;
    for (const uchar pixel : pixels) {
        if (current < 0) {
            current = pixel;
            continue;
        }
        const quint32 key = quint32(current) << 8 | pixel;
        if (const auto it = dictionary.constFind(key); it != dictionary.cend()) {
            current = *it;
            continue;
        }
        packer.put(current, codeSize);
        dictionary.insert(key, ++lastCode);
        // The decoder widens its codes one entry later than it adds them,
        // so widen once the new code no longer fits.
        if (lastCode >= (1 << codeSize)) ++codeSize;
        // The clear code goes out at the old width, since the decoder resets its own only after
        // reading it.
        if (lastCode == kMaxCode) {
            packer.put(clearCode, codeSize);
            dictionary.clear();
            codeSize = minCodeSize + 1;
            lastCode = endCode;
        }
        current = pixel;
    }
    // The last match is still unwritten here; without any pixels there is none.
    if (current >= 0) packer.put(current, codeSize);
    packer.put(endCode, codeSize);
    return packer.finish();
}

} // namespace

Encoded writeGif(const IndexedImage &image, int paletteSize) {
    int depth = 1;
    // Finds the smallest power of two that holds paletteSize. 16 gives depth 4; 6 stops at 8 and
    // is refused below, as is 1, which stops at 2.
    while ((1 << depth) < paletteSize)
        ++depth;
    if ((1 << depth) != paletteSize || depth > 8)
        return EncodeError{
            QStringLiteral("a GIF palette holds 2, 4, 8, ... or 256 colours, not %1").arg(paletteSize)};
    if (image.palette.size() > paletteSize)
        return EncodeError{QStringLiteral("the picture has %1 colours, more than the palette's %2")
                               .arg(image.palette.size())
                               .arg(paletteSize)};
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF)
        return EncodeError{QStringLiteral("a %1 x %2 picture does not fit a GIF (1 to 65535 pixels a side)")
                               .arg(image.width)
                               .arg(image.height)};

    QByteArray out("GIF89a");
    putWord(out, image.width);
    putWord(out, image.height);
    // For 16 colours this is 80 | 30 | 03 = B3 in hex.
    out.append(char(0x80 | ((depth - 1) << 4) | (depth - 1))); // global palette, its size
    out.append(char(0));                                       // background index
    out.append(char(0));                                       // square pixels
    // The header promised paletteSize entries, so missing ones are filled with black to keep the
    // following blocks in place.
    for (int i = 0; i < paletteSize; ++i) {
        const QRgb colour = i < image.palette.size() ? image.palette[i] : qRgb(0, 0, 0);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // Must precede the image it applies to. The explicit length is needed because the literal
    // contains NUL bytes.
    if (image.transparent) {
        // Graphic control extension: index 0 is transparent, no delay.
        out.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8);
    }
    out.append(char(0x2C));
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, image.width);
    putWord(out, image.height);
    out.append(char(0)); // no local palette, not interlaced

    // GIF wants at least 2 here, even for a two-colour palette.
    const int minCodeSize = qMax(2, depth);
    out.append(char(minCodeSize));
    const QByteArray data = compress(image.pixels, minCodeSize);
    // A block's length is one byte, so 600 bytes go out as 255, 255 and 90.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype length = qMin<qsizetype>(255, data.size() - at);
        out.append(char(length));
        out.append(data.mid(at, length));
    }
    out.append(char(0)); // end of the image data
    out.append(char(0x3B));
    return out;
}

} // namespace rq::icons
