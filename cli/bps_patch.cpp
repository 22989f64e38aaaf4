// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/bps_patch.h"

#include "cli/bps_format.h"
#include "cli/crc32.h"
#include "text/hex_digits.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace rq::cli {

using text::hexNumber;
namespace {

using Bytes = std::span<const std::uint8_t>;
using namespace bps;

// Applies a BPS patch to a source held in memory and returns either the target bytes or a
// PatchError. BpsReader checks the framing, the header numbers, the patch's own CRC-32 and the
// source before it runs the actions, which append to the target until the footer is reached; the
// target's size and CRC-32 are checked last. The actions share the read position m_at and the
// growing target, and the two copy kinds each keep a running offset. Words in the footer are
// stored lowest byte first, hence the loop from the last byte down.
std::uint32_t readWord(Bytes bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

class BpsReader {
public:
    BpsReader(Bytes patch, Bytes source) : m_patch(patch), m_source(source) {}

    PatchOutcome read() {
        if (m_patch.size() < kMagic.size() + kFooterSize ||
            !std::equal(kMagic.begin(), kMagic.end(), m_patch.begin()))
            return PatchError{"not a BPS patch"};
        // The footer holds the CRC-32 of the source at m_end, that of the target 4 bytes on, and
        // that of the patch in its last 4 bytes, which that sum leaves out.
        m_end = m_patch.size() - kFooterSize;
        m_at = kMagic.size();
        const auto sourceSize = number();
        const auto targetSize = number();
        const auto metadataSize = number();
        if (!sourceSize || !targetSize || !metadataSize || *metadataSize > m_end - m_at)
            return PatchError{"the patch's header is damaged"};
        m_at += *metadataSize;
        if (crc32(m_patch.first(m_patch.size() - 4)) != readWord(m_patch, m_patch.size() - 4))
            return PatchError{"the patch is damaged (its own CRC-32 does not match)"};
        const std::uint32_t sourceCrc = crc32(m_source);
        if (*sourceSize != m_source.size() || sourceCrc != readWord(m_patch, m_end))
            return PatchError{"the patch was made for another source file (" + std::to_string(*sourceSize) +
                              " bytes, CRC-32 " + hexNumber(readWord(m_patch, m_end), 8) +
                              "), not this one (" + std::to_string(m_source.size()) + " bytes, CRC-32 " +
                              hexNumber(sourceCrc, 8) + ")"};
        // The size comes from the patch, so it is bounded before memory is reserved for it.
        if (*targetSize > (std::uint64_t{1} << 32)) return PatchError{"the patch's target is too large"};
        m_target.reserve(*targetSize);
        while (m_at < m_end)
            if (auto error = action(*targetSize)) return *error;
        if (m_target.size() != *targetSize || crc32(m_target) != readWord(m_patch, m_end + 4))
            return PatchError{"the patched file does not match the patch's target CRC-32"};
        // Moves the target out, so a reader serves for one read.
        return std::move(m_target);
    }

private:
    // Seven bits per byte, lowest first; the top bit marks the last byte. Each further byte also
    // adds its shift, so no value has two spellings: FF is 127, and 00 80 is 0 + 128 = 128.
    std::optional<std::uint64_t> number() {
        std::uint64_t value = 0;
        std::uint64_t shift = 1;
        while (m_at < m_end) {
            const std::uint8_t byte = m_patch[m_at++];
            value += (byte & 0x7F) * shift;
            if (byte & 0x80) return value;
            // Stops after nine bytes, before the sum could overflow 64 bits.
            if (shift > (std::uint64_t{1} << 49)) return std::nullopt;
            shift <<= 7;
            value += shift;
        }
        return std::nullopt;
    }

    std::optional<PatchError> action(std::uint64_t targetSize) {
        const auto command = number();
        if (!command) return PatchError{"the patch ends inside an action"};
        // The low two bits are the kind and the rest is the length less one: 13 is kind 1, length
        // 4.
        const std::uint64_t length = (*command >> 2) + 1;
        // This check before each action keeps the target within targetSize, so the subtraction
        // can't wrap.
        if (length > targetSize - m_target.size())
            return PatchError{"an action writes past the end of the target"};
        switch (*command & 3) {
        case SourceRead: return copyFrom(m_source, m_target.size(), length);
        case TargetRead:
            if (length > m_end - m_at) return PatchError{"the patch ends inside a literal"};
            m_target.insert(m_target.end(), m_patch.begin() + static_cast<std::ptrdiff_t>(m_at),
                            m_patch.begin() + static_cast<std::ptrdiff_t>(m_at + length));
            m_at += length;
            return std::nullopt;
        case SourceCopy: return relativeCopy(m_sourceOffset, m_source.size(), length, false);
        default: return relativeCopy(m_targetOffset, m_target.size(), length, true);
        }
    }

    std::optional<PatchError> copyFrom(Bytes from, std::uint64_t offset, std::uint64_t length) {
        // Compared by subtraction because offset + length could overflow.
        if (offset > from.size() || length > from.size() - offset)
            return PatchError{"an action reads past the end of the source"};
        m_target.insert(m_target.end(), from.begin() + static_cast<std::ptrdiff_t>(offset),
                        from.begin() + static_cast<std::ptrdiff_t>(offset + length));
        return std::nullopt;
    }

    std::optional<PatchError> relativeCopy(std::uint64_t &offset, std::uint64_t limit, std::uint64_t length,
                                           bool fromTarget) {
        const auto delta = number();
        if (!delta) return PatchError{"the patch ends inside an action"};
        // The low bit is the sign: 4 moves the offset 2 forward, 5 moves it 2 back. The offset
        // then ends up behind the copied bytes, where the next copy of the same kind starts
        // counting.
        const std::uint64_t distance = *delta >> 1;
        if ((*delta & 1) ? distance > offset : distance > limit - std::min(offset, limit))
            return PatchError{"a copy starts outside its file"};
        offset = (*delta & 1) ? offset - distance : offset + distance;
        if (!fromTarget) {
            auto error = copyFrom(m_source, offset, length);
            offset += length;
            return error;
        }
        // Byte by byte: a copy may overlap what it writes, which repeats a pattern.
        if (offset >= m_target.size()) return PatchError{"a copy starts outside its file"};
        // With a target ending in AB and the offset at A, a length of 5 appends ABABA, reading
        // bytes this loop has just written.
        for (std::uint64_t k = 0; k < length; ++k)
            m_target.push_back(m_target[offset++]);
        return std::nullopt;
    }

    Bytes m_patch;
    Bytes m_source;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    std::uint64_t m_sourceOffset = 0;
    std::uint64_t m_targetOffset = 0;
    std::vector<std::uint8_t> m_target;
};

} // namespace

PatchOutcome applyBps(Bytes patch, Bytes source) { return BpsReader(patch, source).read(); }

} // namespace rq::cli
