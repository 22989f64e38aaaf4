// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/bps_encoder.h"

#include "patch/bps_format.h"
#include "patch/crc32.h"
#include "patch/equal_run.h"

#include <algorithm>
#include <array>
#include <cstring>
#if RQ_CORE_THREADS
#include <future>
#endif
#include <memory>
#include <optional>
#include <utility>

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
// After this many lookups in a row found nothing, the bytes are taken as new
// data (random, compressed): like a fast LZ encoder the writer then looks
// only every few positions, one more skipped for every 2^kSkipShift further
// misses up to kMaxSkip, and the bytes in between go into the literal
// without being indexed. A copy found, or a long equal stretch, ends that.
constexpr std::size_t kMissesBeforeSkipping = 64;
constexpr unsigned kSkipShift = 3;
constexpr std::size_t kMaxSkip = 32;
// While skipping, the bytes looked at one by one still go into a small
// table of the last position of each four bytes, small enough to stay in
// the nearest cache: a repeat at a short distance (a table of pointers,
// text) ends the skipping, and the kReindexed positions before it are
// indexed in full, for the rest of what repeats there.
constexpr unsigned kRecentBits = 10;
constexpr std::size_t kReindexed = 64;
// While skipping, only every few positions of the source are indexed: a
// block moved there is still found a few bytes into it.
constexpr std::size_t kSkippedSourceStride = 4;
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

// The patch as it is written: numbers and literals are stored into memory
// obtained ahead, not added to a vector one by one. The memory is not
// cleared, so pages that are never written are never handed to the process.
class PatchBuffer {
public:
    explicit PatchBuffer(std::size_t expected) : m_bytes(new std::uint8_t[expected]), m_capacity(expected) {}

    void number(std::uint64_t value) {
        room(10);
        // Each byte holds 7 bits; the "- 1" after a byte makes every number's encoding unique.
        while (true) {
            const auto low = static_cast<std::uint8_t>(value & 0x7F);
            value >>= 7;
            if (value == 0) {
                m_bytes[m_size++] = 0x80 | low;
                return;
            }
            m_bytes[m_size++] = low;
            --value;
        }
    }
    void append(const std::uint8_t *bytes, std::size_t count) {
        room(count);
        // Literals between scattered changes are a few bytes: no call for those.
        if (count <= 8)
            for (std::size_t k = 0; k < count; ++k)
                m_bytes[m_size + k] = bytes[k];
        else
            std::memcpy(m_bytes.get() + m_size, bytes, count);
        m_size += count;
    }
    void word(std::uint32_t value) {
        room(4);
        for (int k = 0; k < 4; ++k)
            m_bytes[m_size++] = static_cast<std::uint8_t>(value >> (8 * k));
    }
    [[nodiscard]] Bytes written() const { return {m_bytes.get(), m_size}; }

private:
    void room(std::size_t count) {
        if (m_capacity - m_size >= count) return;
        m_capacity = std::max(2 * m_capacity, m_size + count);
        std::unique_ptr<std::uint8_t[]> larger(new std::uint8_t[m_capacity]);
        std::memcpy(larger.get(), m_bytes.get(), m_size);
        m_bytes = std::move(larger);
    }

    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_capacity;
    std::size_t m_size = 0;
};

std::uint32_t wordAt(Bytes bytes, std::size_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

// The last few positions seen with each hash of four bytes. Each entry
// keeps its four bytes beside the position, so that a lookup passes over
// the others without reading the data: on new data nearly every entry.
class PositionTable {
public:
    PositionTable() : m_buckets(std::size_t{1} << kHashBits), m_next(m_buckets.size()) {}

    void insert(std::uint32_t word, std::size_t position) {
        const std::uint32_t hash = hashOf(word);
        m_buckets[hash].entries[m_next[hash]++ % kWays] = {static_cast<std::uint32_t>(position + 1), word};
    }
    // Asks for the bucket of `word` ahead of a visit: the table is soon
    // out of the caches while megabytes of images stream past.
    void prefetch(std::uint32_t word) const { __builtin_prefetch(&m_buckets[hashOf(word)]); }
    // Each position whose four bytes are `word`.
    template <typename Visit> void visit(std::uint32_t word, Visit visit) const {
        for (const auto &entry : m_buckets[hashOf(word)].entries)
            if (entry.word == word && entry.position != 0) visit(std::size_t{entry.position} - 1);
    }

private:
    static std::uint32_t hashOf(std::uint32_t word) { return (word * 2654435761u) >> (32 - kHashBits); }

    struct Entry {
        std::uint32_t position = 0; // plus 1: 0 is an empty entry
        std::uint32_t word = 0;
    };
    // One cache line each.
    struct alignas(64) Bucket {
        std::array<Entry, kWays> entries{};
    };
    std::vector<Bucket> m_buckets;
    std::vector<std::uint8_t> m_next; // round-robin: the oldest entry is replaced
};

// The last position seen with each of 2^kRecentBits hashes of four bytes.
class RecentPositions {
public:
    RecentPositions() : m_entries(std::size_t{1} << kRecentBits) {}

    void insert(std::uint32_t word, std::size_t position) {
        m_entries[hashOf(word)] = {static_cast<std::uint32_t>(position + 1), word};
    }
    [[nodiscard]] std::optional<std::size_t> find(std::uint32_t word) const {
        const auto &entry = m_entries[hashOf(word)];
        if (entry.position == 0 || entry.word != word) return std::nullopt;
        return std::size_t{entry.position} - 1;
    }

private:
    static std::uint32_t hashOf(std::uint32_t word) { return (word * 2654435761u) >> (32 - kRecentBits); }

    struct Entry {
        std::uint32_t position = 0; // plus 1: 0 is an empty entry
        std::uint32_t word = 0;
    };
    std::vector<Entry> m_entries;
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

// A value that get() hands out: computed on a thread of its own, beside the
// caller, when `beside` and the build has threads; otherwise on the
// caller's thread when get() asks for it. Either way the same value.
#if RQ_CORE_THREADS
template <typename Work> auto later(bool beside, Work work) {
    return std::async(beside ? std::launch::async : std::launch::deferred, std::move(work));
}
#else
template <typename Work> struct Later {
    Work work;
    auto get() { return work(); }
};
template <typename Work> Later<Work> later(bool, Work work) { return {std::move(work)}; }
#endif

class BpsEncoder {
public:
    BpsEncoder(Bytes source, Bytes target) : m_source(source), m_target(target) {}

    std::vector<std::uint8_t> encode(BpsChecksums &checksums) {
        const bool beside = m_source.size() + m_target.size() >= kCrcThreadSize;
        // The edited image mostly equals the original: its CRC is the
        // original's changed by the few blocks that differ.
        auto sourceCrc = later(beside, [this] { return crc32(m_source); });
        // Where it differs nearly everywhere, the edited image is summed on its own.
        auto targetChange = later(beside, [this] {
            const auto change = crc32ChangeOfFewBlocks(m_source, m_target);
            return change ? std::pair{true, *change} : std::pair{false, crc32(m_target)};
        });
        m_patch.append(reinterpret_cast<const std::uint8_t *>(kMagic.data()), kMagic.size());
        m_patch.number(m_source.size());
        m_patch.number(m_target.size());
        m_patch.number(0); // no metadata
        while (m_at < m_target.size()) {
            if (skipping() && m_at < m_nextLook) skim(std::min(m_nextLook, m_target.size()));
            if (m_at < m_target.size()) step();
        }
        flushLiteral();
        const std::uint32_t source = sourceCrc.get();
        const auto [isChange, target] = targetChange.get();
        checksums = {source, isChange ? source ^ target : target};
        m_patch.word(checksums.source);
        m_patch.word(checksums.target);
        m_patch.word(crc32(m_patch.written()));
        return {m_patch.written().begin(), m_patch.written().end()};
    }

private:
    void step() {
        const std::size_t same = equalRun(m_source, m_target, m_at);
        if (same >= kLongEqualRun || (same > 0 && m_at + same == m_target.size())) {
            m_misses = 0;
            return emit({SourceRead, m_at, same, actionCost(SourceRead, same, 0)});
        }
        Choice best;
        if (same > 0) best = {SourceRead, m_at, same, actionCost(SourceRead, same, 0)};
        lookForCopies(best);
        if (best.action != TargetRead && worthAnAction(best)) return emit(best);
        if (!m_literalStart) m_literalStart = m_at;
        indexTarget(m_at);
        ++m_at;
    }

    // Splitting a literal costs the second half's action number.
    [[nodiscard]] bool worthAnAction(const Choice &choice) const {
        return choice.gain() >= (m_literalStart ? 2 : 1);
    }

    // While skipping, up to `limit`: no lookups and no indexing, only equal
    // stretches worth a SourceRead are looked for, the rest joins the
    // literal, eight bytes at once where none of them is equal. Stops
    // before a long equal stretch, which step() takes and which ends the
    // skipping.
    void skim(std::size_t limit) {
        const std::size_t common = std::min(m_source.size(), m_target.size());
        while (m_at < limit) {
            const std::size_t same = m_at < common
                                         ? commonPrefix(m_source.data() + m_at, m_target.data() + m_at,
                                                        std::min(common - m_at, kLongEqualRun))
                                         : 0;
            if (same >= kLongEqualRun || (same > 0 && m_at + same == m_target.size())) return;
            if (repeatsRecent(m_at)) {
                // What was skipped just before may repeat more.
                for (std::size_t p = m_at > kReindexed ? m_at - kReindexed : 0; p < m_at; ++p)
                    indexTarget(p);
                m_misses = 0;
                return;
            }
            if (same > 0) {
                const Choice read{SourceRead, m_at, same, actionCost(SourceRead, same, 0)};
                if (worthAnAction(read)) {
                    flushLiteral();
                    m_patch.number(((same - 1) << 2) | SourceRead);
                    m_at += same;
                    continue;
                }
            }
            if (!m_literalStart) m_literalStart = m_at;
            ++m_at;
            while (m_at + 8 <= limit && (m_at >= common || (m_at + 8 <= common && noneEqual(m_at))))
                m_at += 8;
        }
    }

    // Whether none of the eight bytes at `at` is the same in the source and the target.
    [[nodiscard]] bool noneEqual(std::size_t at) const {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, m_source.data() + at, sizeof x);
        std::memcpy(&y, m_target.data() + at, sizeof y);
        const std::uint64_t differ = x ^ y;
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        return ((differ - kOnes) & ~differ & (kOnes << 7)) == 0; // no zero byte
    }

    [[nodiscard]] bool skipping() const { return m_misses >= kMissesBeforeSkipping; }

    // Puts into `best` the copy that gains more than it, if any.
    void lookForCopies(Choice &best) {
        if (m_at + kMinMatch > m_target.size()) return;
        const std::uint32_t word = wordAt(m_target, m_at);
        bool found = false;
        auto consider = [&](Action action, Bytes from, std::size_t at, std::size_t offset) {
            found = true;
            const std::size_t length = kMinMatch + matchLength(from, at + kMinMatch, m_at + kMinMatch);
            const Choice choice{action, at, length, actionCost(action, length, moveOf(at, offset))};
            if (choice.gain() > best.gain()) best = choice;
        };
        m_targetTable.visit(word,
                            [&](std::size_t at) { consider(TargetCopy, m_target, at, m_targetOffset); });
        if (const auto at = m_recent.find(word); at && *at < m_at)
            consider(TargetCopy, m_target, *at, m_targetOffset);
        indexSourceAround(m_at);
        m_sourceTable.visit(word,
                            [&](std::size_t at) { consider(SourceCopy, m_source, at, m_sourceOffset); });
        if (found) {
            m_misses = 0;
            return;
        }
        if (++m_misses < kMissesBeforeSkipping) return;
        m_nextLook = m_at + 1 + std::min(kMaxSkip, (m_misses - kMissesBeforeSkipping) >> kSkipShift);
        if (m_nextLook + kMinMatch <= m_target.size()) {
            const std::uint32_t next = wordAt(m_target, m_nextLook);
            m_targetTable.prefetch(next);
            m_sourceTable.prefetch(next);
        }
    }

    void emit(const Choice &choice) {
        flushLiteral();
        m_patch.number(((choice.length - 1) << 2) | choice.action);
        if (choice.action == SourceCopy || choice.action == TargetCopy) {
            auto &offset = choice.action == SourceCopy ? m_sourceOffset : m_targetOffset;
            m_patch.number(moveOf(choice.from, offset));
            offset = choice.from + choice.length;
        }
        const std::size_t end = m_at + choice.length;
        if (choice.action == SourceCopy || choice.action == TargetCopy) m_misses = 0;
        for (std::size_t p = skipping() ? end : m_at; p < end; ++p) {
            if (choice.length > 2 * kIndexedEnds && p == m_at + kIndexedEnds) p = end - kIndexedEnds;
            indexTarget(p);
        }
        m_at = end;
    }

    void flushLiteral() {
        if (!m_literalStart) return;
        const std::size_t start = *m_literalStart;
        m_patch.number(((m_at - start - 1) << 2) | TargetRead);
        m_patch.append(m_target.data() + start, m_at - start);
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

    // From `from` at `at` against the target at `to`; a TargetCopy may read
    // what it writes itself, so it may run past the current position.
    std::size_t matchLength(Bytes from, std::size_t at, std::size_t to) const {
        if (at >= from.size() || to >= m_target.size()) return 0;
        return commonPrefix(from.data() + at, m_target.data() + to,
                            std::min(from.size() - at, m_target.size() - to));
    }

    void indexTarget(std::size_t position) {
        if (position + kMinMatch > m_target.size()) return;
        const std::uint32_t word = wordAt(m_target, position);
        m_targetTable.insert(word, position);
        m_recent.insert(word, position);
    }

    // While skipping: whether the four bytes at `position` are among the
    // recent ones; if not, they are from now on.
    bool repeatsRecent(std::size_t position) {
        if (position + kMinMatch > m_target.size()) return false;
        const std::uint32_t word = wordAt(m_target, position);
        if (m_recent.find(word)) return true;
        m_recent.insert(word, position);
        return false;
    }

    void indexSourceAround(std::size_t position) {
        if (m_source.size() < kMinMatch) return;
        const std::size_t last = m_source.size() - kMinMatch + 1;
        const std::size_t low = position > kSourceWindow ? position - kSourceWindow : 0;
        const std::size_t high = std::min(last, position + kSourceWindow);
        const std::size_t from = std::max(low, m_sourceIndexedTo);
        if (!skipping()) {
            for (std::size_t p = from; p < high; ++p)
                m_sourceTable.insert(wordAt(m_source, p), p);
        } else {
            // Multiples of the stride, wherever the window starts: the lookups, which
            // move on by other steps, then meet each block in one of its alignments.
            const std::size_t stride = kSkippedSourceStride;
            for (std::size_t p = (from + stride - 1) / stride * stride; p < high; p += stride)
                m_sourceTable.insert(wordAt(m_source, p), p);
        }
        m_sourceIndexedTo = std::max(m_sourceIndexedTo, high);
    }

    Bytes m_source;
    Bytes m_target;
    // Enough for a patch of literals only, which new data makes.
    PatchBuffer m_patch{kMagic.size() + m_target.size() + m_target.size() / 32 + 64};
    std::size_t m_at = 0;
    std::optional<std::size_t> m_literalStart;
    std::size_t m_sourceOffset = 0;
    std::size_t m_targetOffset = 0;
    std::size_t m_sourceIndexedTo = 0;
    std::size_t m_misses = 0;   // lookups in a row that found no copy
    std::size_t m_nextLook = 0; // while skipping: where the next lookup is
    PositionTable m_targetTable;
    RecentPositions m_recent;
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
