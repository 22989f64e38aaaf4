// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/bps_encoder.h"

#include "patch/bps_format.h"
#include "patch/crc32.h"
#include "patch/equal_run.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <optional>

namespace rq::patch {
namespace {

using Bytes = std::span<const std::uint8_t>;
using namespace bps;

// Matches are found through the first four bytes at each position.
constexpr std::size_t kMinMatch = 4;
// 8192 buckets: a table's memory is new to the process, page by page, and
// costs more to be handed than the lookups in it.
constexpr unsigned kHashBits = 13;
constexpr std::size_t kWays = 8;
// Moved data is looked for this far on either side of a changed byte: far
// enough for a table whose entries were reordered, near enough that an image
// of many megabytes is not indexed whole for a change of a few names.
constexpr std::size_t kSourceWindow = 32 * 1024;
// An equal stretch this long is taken as it is; nothing beats it by much.
constexpr std::size_t kLongEqualRun = 32;
// Of a long action only its ends are indexed for later repeats.
constexpr std::size_t kIndexedEnds = 16;
// From this size on the two CRC-32s (a millisecond each for 4 MiB) are
// computed on threads of their own, beside the rest.
constexpr std::size_t kCrcThreadSize = 256 * 1024;

std::size_t numberLength(std::uint64_t value) {
    std::size_t length = 1;
    while ((value >>= 7) != 0) {
        --value;
        ++length;
    }
    return length;
}

void putNumber(std::vector<std::uint8_t> &out, std::uint64_t value) {
    // Each byte holds 7 bits; the "- 1" after a byte makes every number's encoding unique.
    while (true) {
        const auto low = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            out.push_back(0x80 | low);
            return;
        }
        out.push_back(low);
        --value;
    }
}

void putWord(std::vector<std::uint8_t> &out, std::uint32_t value) {
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

std::uint32_t hashAt(Bytes bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return (word * 2654435761u) >> (32 - kHashBits);
}

// The last few positions seen with each hash of four bytes.
class PositionTable {
public:
    PositionTable() : m_buckets(std::size_t{1} << kHashBits) {}

    void insert(std::uint32_t hash, std::size_t position) {
        auto &bucket = m_buckets[hash];
        bucket.positions[bucket.next++ % kWays] = static_cast<std::uint32_t>(position + 1);
    }
    template <typename Visit> void visit(std::uint32_t hash, Visit visit) const {
        for (const auto stored : m_buckets[hash].positions)
            if (stored != 0) visit(std::size_t{stored} - 1);
    }

private:
    struct Bucket {
        std::array<std::uint32_t, kWays> positions{};
        std::uint32_t next = 0;
    };
    std::vector<Bucket> m_buckets;
};

struct Choice {
    Action action = TargetRead; // TargetRead: no action beats a literal
    std::size_t from = 0;
    std::size_t length = 0;
    std::size_t cost = 0;

    [[nodiscard]] std::ptrdiff_t gain() const {
        return static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(cost);
    }
};

class BpsEncoder {
public:
    BpsEncoder(Bytes source, Bytes target) : m_source(source), m_target(target) {}

    std::vector<std::uint8_t> encode(BpsChecksums &checksums) {
        const auto launch =
            m_source.size() + m_target.size() >= kCrcThreadSize ? std::launch::async : std::launch::deferred;
        // The edited image mostly equals the original: its CRC is the
        // original's changed by the few blocks that differ.
        auto sourceCrc = std::async(launch, [this] { return crc32(m_source); });
        auto targetChange = std::async(launch, [this] { return crc32Change(m_source, m_target); });
        m_patch.assign(kMagic.begin(), kMagic.end());
        putNumber(m_patch, m_source.size());
        putNumber(m_patch, m_target.size());
        putNumber(m_patch, 0); // no metadata
        while (m_at < m_target.size())
            step();
        flushLiteral();
        const std::uint32_t source = sourceCrc.get();
        checksums = {source, source ^ targetChange.get()};
        putWord(m_patch, checksums.source);
        putWord(m_patch, checksums.target);
        putWord(m_patch, crc32(m_patch));
        return std::move(m_patch);
    }

private:
    void step() {
        const std::size_t same = equalRun(m_source, m_target, m_at);
        if (same >= kLongEqualRun || (same > 0 && m_at + same == m_target.size()))
            return emit({SourceRead, m_at, same, actionCost(SourceRead, same, 0)});
        const Choice best = bestChoice(same);
        // Splitting a literal costs the second half's action number.
        if (best.action != TargetRead && best.gain() >= (m_literalStart ? 2 : 1)) return emit(best);
        if (!m_literalStart) m_literalStart = m_at;
        indexTarget(m_at);
        ++m_at;
    }

    Choice bestChoice(std::size_t same) {
        Choice best;
        if (same > 0) best = {SourceRead, m_at, same, actionCost(SourceRead, same, 0)};
        if (m_at + kMinMatch > m_target.size()) return best;
        const std::uint32_t hash = hashAt(m_target, m_at);
        auto consider = [&](Action action, Bytes from, std::size_t at, std::size_t offset) {
            const std::size_t length = matchLength(from, at);
            if (length < kMinMatch) return;
            const Choice choice{action, at, length, actionCost(action, length, moveOf(at, offset))};
            if (choice.gain() > best.gain()) best = choice;
        };
        m_targetTable.visit(hash,
                            [&](std::size_t at) { consider(TargetCopy, m_target, at, m_targetOffset); });
        indexSourceAround(m_at);
        m_sourceTable.visit(hash,
                            [&](std::size_t at) { consider(SourceCopy, m_source, at, m_sourceOffset); });
        return best;
    }

    void emit(const Choice &choice) {
        flushLiteral();
        putNumber(m_patch, ((choice.length - 1) << 2) | choice.action);
        if (choice.action == SourceCopy || choice.action == TargetCopy) {
            auto &offset = choice.action == SourceCopy ? m_sourceOffset : m_targetOffset;
            putNumber(m_patch, moveOf(choice.from, offset));
            offset = choice.from + choice.length;
        }
        const std::size_t end = m_at + choice.length;
        for (std::size_t p = m_at; p < end; ++p) {
            if (choice.length > 2 * kIndexedEnds && p == m_at + kIndexedEnds) p = end - kIndexedEnds;
            indexTarget(p);
        }
        m_at = end;
    }

    void flushLiteral() {
        if (!m_literalStart) return;
        const std::size_t start = *m_literalStart;
        putNumber(m_patch, ((m_at - start - 1) << 2) | TargetRead);
        m_patch.insert(m_patch.end(), m_target.begin() + static_cast<std::ptrdiff_t>(start),
                       m_target.begin() + static_cast<std::ptrdiff_t>(m_at));
        m_literalStart.reset();
    }

    // A copy's offset moves relative to where the last copy of its kind ended.
    static std::uint64_t moveOf(std::size_t to, std::size_t offset) {
        return to >= offset ? (to - offset) << 1 : ((offset - to) << 1) | 1;
    }
    static std::size_t actionCost(Action action, std::size_t length, std::uint64_t move) {
        const std::size_t head = numberLength(((length - 1) << 2) | action);
        return action == SourceCopy || action == TargetCopy ? head + numberLength(move) : head;
    }

    // From `from` at `at` against the target at the current position; a
    // TargetCopy may read what it writes itself, so it may run past m_at.
    std::size_t matchLength(Bytes from, std::size_t at) const {
        std::size_t length = 0;
        while (at + length < from.size() && m_at + length < m_target.size() &&
               from[at + length] == m_target[m_at + length])
            ++length;
        return length;
    }

    void indexTarget(std::size_t position) {
        if (position + kMinMatch <= m_target.size())
            m_targetTable.insert(hashAt(m_target, position), position);
    }

    void indexSourceAround(std::size_t position) {
        if (m_source.size() < kMinMatch) return;
        const std::size_t last = m_source.size() - kMinMatch + 1;
        const std::size_t low = position > kSourceWindow ? position - kSourceWindow : 0;
        const std::size_t high = std::min(last, position + kSourceWindow);
        for (std::size_t p = std::max(low, m_sourceIndexedTo); p < high; ++p)
            m_sourceTable.insert(hashAt(m_source, p), p);
        m_sourceIndexedTo = std::max(m_sourceIndexedTo, high);
    }

    Bytes m_source;
    Bytes m_target;
    std::vector<std::uint8_t> m_patch;
    std::size_t m_at = 0;
    std::optional<std::size_t> m_literalStart;
    std::size_t m_sourceOffset = 0;
    std::size_t m_targetOffset = 0;
    std::size_t m_sourceIndexedTo = 0;
    PositionTable m_targetTable;
    PositionTable m_sourceTable;
};

} // namespace

std::vector<std::uint8_t> makeBps(Bytes source, Bytes target, BpsChecksums *checksums) {
    BpsChecksums recorded;
    auto patch = BpsEncoder(source, target).encode(recorded);
    if (checksums) *checksums = recorded;
    return patch;
}

} // namespace rq::patch
