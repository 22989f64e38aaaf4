// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/bps_patch.h"

#include "patch/bps_format.h"
#include "patch/crc32.h"
#include "patch/equal_run.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace rq::patch {

namespace {

using Bytes = std::span<const std::uint8_t>;
using namespace bps;

// A variable-length number at `at`, which moves past it; nothing when it
// does not end before `end` or overflows.
std::optional<std::uint64_t> readNumber(Bytes patch, std::size_t &at, std::size_t end) {
    // Each byte carries seven bits, lowest group first, and a set top bit ends the number. The
    // place value is added once more for each byte that follows, so that a number has a single
    // encoding: 00 80 is 0 + 128 + 0 = 128, while 80 alone is 0.
    std::uint64_t value = 0;
    std::uint64_t shift = 1;
    while (at < end) {
        const std::uint8_t byte = patch[at++];
        value += (byte & 0x7F) * shift;
        if (byte & 0x80) return value;
        // A ninth byte is read with a shift of 2^56, and the sum still fits in 64 bits. If that
        // byte does not end the number, it is refused before the shift can overflow.
        if (shift > (std::uint64_t{1} << 49)) return std::nullopt;
        shift <<= 7;
        value += shift;
    }
    return std::nullopt;
}

// The size is tested first because std::equal reads the magic's length from the patch unchecked.
// bpsSource also relies on it to subtract kFooterSize without wrapping.
bool hasFrame(Bytes patch) {
    return patch.size() >= kMagic.size() + kFooterSize &&
           std::equal(kMagic.begin(), kMagic.end(), patch.begin());
}

std::uint32_t readWord(Bytes bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Little-endian, taken from the highest byte down: 78 56 34 12 becomes 0x12345678. The caller
    // ensures that four bytes exist at `at`.
    for (int k = 3; k >= 0; --k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

// What the actions make, as a new file, behind `kept` bytes that the patch
// does not see (a copier header)...
class BuiltTarget {
public:
    explicit BuiltTarget(Bytes kept) : m_bytes(kept.begin(), kept.end()), m_kept(kept.size()) {}

    std::optional<PatchError> start(std::uint64_t size) {
        // Room for the kept bytes and the whole target at once: the reader caps the actions at
        // `size`, so the writes that follow do not reallocate.
        m_bytes.reserve(m_kept + size);
        return std::nullopt;
    }
    // A patch counts positions from the first target byte, so the kept bytes are left out here, in
    // repeat and in crc.
    [[nodiscard]] std::size_t size() const { return m_bytes.size() - m_kept; }
    std::optional<PatchError> append(Bytes bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return std::nullopt;
    }
    // Byte by byte: a copy may overlap what it writes, which repeats a pattern.
    std::optional<PatchError> repeat(std::size_t from, std::size_t length) {
        // With AB written, `from` 0 and a length of 4, the last two reads find bytes pushed by
        // this same loop, and the target becomes ABABAB.
        for (std::size_t k = 0; k < length; ++k)
            m_bytes.push_back(m_bytes[m_kept + from + k]);
        return std::nullopt;
    }
    [[nodiscard]] std::uint32_t crc() const { return crc32(std::span(m_bytes).subspan(m_kept)); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_kept;
};

// ...or compared as they come with the file they must give, whose CRC-32
// is known. What it has taken so far equals the start of that file, so a
// TargetCopy reads from there.
class ComparedTarget {
public:
    ComparedTarget(Bytes expected, std::uint32_t crc) : m_expected(expected), m_crc(crc) {}

    std::optional<PatchError> start(std::uint64_t size) const {
        if (size != m_expected.size()) return PatchError{PatchFault::GivesOtherSize, size, m_expected.size()};
        return std::nullopt;
    }
    [[nodiscard]] std::size_t size() const { return m_size; }
    std::optional<PatchError> append(Bytes bytes) {
        // Most actions of a patch of scattered changes are a few bytes long:
        // compared inline, not through a call to memcmp.
        const std::size_t same = commonPrefix(m_expected.data() + m_size, bytes.data(), bytes.size());
        if (same != bytes.size()) return differsAt(m_size + same);
        m_size += bytes.size();
        return std::nullopt;
    }
    std::optional<PatchError> repeat(std::size_t from, std::size_t length) {
        for (std::size_t k = 0; k < length; ++k, ++m_size)
            if (m_expected[m_size] != m_expected[from + k]) return differsAt(m_size);
        return std::nullopt;
    }
    [[nodiscard]] std::uint32_t crc() const { return m_crc; }

private:
    static PatchError differsAt(std::size_t offset) { return PatchError{PatchFault::DiffersAt, offset}; }

    Bytes m_expected;
    std::uint32_t m_crc;
    std::size_t m_size = 0;
};

// Follows a patch's actions into `Target`, having checked the patch's own
// CRC-32 and the source's (`sourceCrc`) and before the target's.
template <typename Target> class BpsReader {
public:
    BpsReader(Bytes patch, Bytes source, std::uint32_t sourceCrc, Target &target, std::uint64_t maxTarget)
        : m_patch(patch), m_source(source), m_sourceCrc(sourceCrc), m_target(target), m_maxTarget(maxTarget) {
    }

    std::optional<PatchError> read() {
        if (m_patch.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), m_patch.begin()))
            return PatchError{PatchFault::NotBps};
        // The magic, three one-byte sizes and the footer.
        constexpr std::size_t kSmallest = kMagic.size() + 3 + kFooterSize;
        if (m_patch.size() < kSmallest) return PatchError{PatchFault::CutShort, m_patch.size(), kSmallest};
        m_end = m_patch.size() - kFooterSize;
        m_at = kMagic.size();
        const auto sourceSize = number();
        const auto targetSize = number();
        const auto metadataSize = number();
        if (!sourceSize || !targetSize || !metadataSize || *metadataSize > m_end - m_at)
            return PatchError{PatchFault::HeaderDamaged};
        m_at += *metadataSize;
        // A few bytes of patch may declare gigabytes: refused before any memory is taken for them.
        if (*targetSize > m_maxTarget)
            return PatchError{PatchFault::TargetTooLarge, *targetSize, m_maxTarget};
        if (crc32(m_patch.first(m_patch.size() - 4)) != readWord(m_patch, m_patch.size() - 4))
            return PatchError{PatchFault::Damaged};
        if (*sourceSize != m_source.size() || m_sourceCrc != readWord(m_patch, m_end)) {
            // The patch's own output, given to it again.
            if (*targetSize == m_source.size() && m_sourceCrc == readWord(m_patch, m_end + 4))
                return PatchError{PatchFault::AlreadyApplied, *targetSize, 0, m_sourceCrc};
            return PatchError{PatchFault::OtherSource, *sourceSize, m_source.size(), readWord(m_patch, m_end),
                              m_sourceCrc};
        }
        if (auto error = m_target.start(*targetSize)) return error;
        while (m_at < m_end)
            if (auto error = action(*targetSize)) return error;
        if (m_target.size() != *targetSize || m_target.crc() != readWord(m_patch, m_end + 4))
            return PatchError{PatchFault::TargetMismatch};
        return std::nullopt;
    }

private:
    std::optional<std::uint64_t> number() {
        // Most numbers are one byte: the actions between scattered changes.
        if (m_at < m_end && (m_patch[m_at] & 0x80) != 0) return m_patch[m_at++] & 0x7F;
        return readNumber(m_patch, m_at, m_end);
    }

    std::optional<PatchError> action(std::uint64_t targetSize) {
        const auto command = number();
        if (!command) return PatchError{PatchFault::EndsInsideAction};
        const std::uint64_t length = (*command >> 2) + 1;
        if (length > targetSize - m_target.size()) return PatchError{PatchFault::WritesPastTarget};
        switch (*command & 3) {
        case SourceRead: return copyFromSource(m_target.size(), length);
        case TargetRead: {
            if (length > m_end - m_at) return PatchError{PatchFault::EndsInsideLiteral};
            const auto literal = m_patch.subspan(m_at, length);
            m_at += length;
            return m_target.append(literal);
        }
        case SourceCopy: return relativeCopy(m_sourceOffset, m_source.size(), length, false);
        default: return relativeCopy(m_targetOffset, m_target.size(), length, true);
        }
    }

    std::optional<PatchError> copyFromSource(std::uint64_t offset, std::uint64_t length) {
        if (offset > m_source.size() || length > m_source.size() - offset)
            return PatchError{PatchFault::ReadsPastSource};
        return m_target.append(m_source.subspan(offset, length));
    }

    std::optional<PatchError> relativeCopy(std::uint64_t &offset, std::uint64_t limit, std::uint64_t length,
                                           bool fromTarget) {
        const auto delta = number();
        if (!delta) return PatchError{PatchFault::EndsInsideAction};
        const std::uint64_t distance = *delta >> 1;
        if ((*delta & 1) ? distance > offset : distance > limit - std::min(offset, limit))
            return PatchError{PatchFault::CopyOutside};
        offset = (*delta & 1) ? offset - distance : offset + distance;
        if (!fromTarget) {
            auto error = copyFromSource(offset, length);
            offset += length;
            return error;
        }
        if (offset >= m_target.size()) return PatchError{PatchFault::CopyOutside};
        const auto from = offset;
        offset += length;
        return m_target.repeat(from, length);
    }

    Bytes m_patch;
    Bytes m_source;
    std::uint32_t m_sourceCrc;
    Target &m_target;
    std::uint64_t m_maxTarget;
    std::size_t m_at = 0;
    std::size_t m_end = 0;
    std::uint64_t m_sourceOffset = 0;
    std::uint64_t m_targetOffset = 0;
};

} // namespace

PatchOutcome applyBps(Bytes patch, Bytes source, Bytes kept, std::uint64_t maxTarget) {
    BuiltTarget target(kept);
    if (auto error = BpsReader(patch, source, crc32(source), target, maxTarget).read()) return *error;
    return target.take();
}

std::optional<BpsSource> bpsSource(Bytes patch) {
    if (!hasFrame(patch)) return std::nullopt;
    std::size_t at = kMagic.size();
    // The patch's own CRC-32 is not tested here, so the answer is what the patch claims; applyBps
    // still verifies it.
    const auto size = readNumber(patch, at, patch.size() - kFooterSize);
    if (!size) return std::nullopt;
    return BpsSource{*size, readWord(patch, patch.size() - kFooterSize)};
}

std::optional<PatchError> checkBps(Bytes patch, Bytes source, Bytes target, const BpsChecksums &checksums) {
    ComparedTarget compared(target, checksums.target);
    // With target.size() as the limit, a larger declared target is refused by the reader and a
    // smaller one by ComparedTarget::start.
    return BpsReader(patch, source, checksums.source, compared, target.size()).read();
}

} // namespace rq::patch
