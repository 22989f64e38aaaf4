// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/ips_patch.h"

#include "patch/equal_run.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rq::patch {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kMaxRecord = 0xFFFF;
// A run record costs 8 bytes, and splitting a literal record around it 5 more.
constexpr std::size_t kMinRun = 16;
// Equal bytes shorter than a record header are cheaper to repeat than to skip.
constexpr std::size_t kMergeGap = 6;
constexpr std::string_view kEnd = "EOF";

std::size_t runLength(Bytes bytes, std::size_t at, std::size_t limit) {
    std::size_t length = 1;
    while (length < limit && at + length < bytes.size() && bytes[at + length] == bytes[at])
        ++length;
    return length;
}

// How many bytes from `at` on are zeros.
std::size_t zeroRun(Bytes bytes, std::size_t at) {
    std::size_t end = at;
    for (; end + 8 <= bytes.size(); end += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, &bytes[end], sizeof word);
        if (word != 0) break;
    }
    while (end < bytes.size() && bytes[end] == 0)
        ++end;
    return end - at;
}

// Past the source's end, records write over zeros: what applying a patch
// leaves between them there.
bool sameAt(Bytes source, Bytes target, std::size_t p) {
    return p < source.size() ? source[p] == target[p] : target[p] == 0;
}

class IpsWriter {
public:
    IpsWriter(Bytes source, Bytes target) : m_source(source), m_target(target) {
        // Never more than the target and a record header per 65,535 bytes
        // (and a few more for records of one byte): reserved at once, and
        // only the pages written are ever touched, instead of growing
        // through copies.
        m_patch.reserve(kIpsMagic.size() + target.size() + target.size() / 1024 + 64);
        m_patch.assign(kIpsMagic.begin(), kIpsMagic.end());
    }

    void span(std::size_t begin, std::size_t end) {
        std::size_t p = begin;
        while (p < end) {
            // A record begins at a changed byte: the equal ones after a record cut at its size limit are
            // skipped.
            while (p < end && sameAt(m_source, m_target, p))
                ++p;
            if (p == end) return;
            // A record at "EOF" would end the patch: start one byte earlier instead.
            const std::size_t start = p == kIpsEofOffset ? p - 1 : p;
            if (start == p) {
                const std::size_t run = runLength(m_target, p, std::min(end - p, kMaxRecord));
                if (run >= kMinRun) {
                    runRecord(p, run);
                    p += run;
                    continue;
                }
            }
            std::size_t q = p;
            while (q < end && q - start < kMaxRecord) {
                if (q > p && q != kIpsEofOffset &&
                    runLength(m_target, q, std::min(end - q, kMinRun)) >= kMinRun)
                    break;
                ++q;
            }
            // Cut at the size limit, a record ends with its last changed byte.
            if (q < end && q - start == kMaxRecord)
                while (q > p + 1 && sameAt(m_source, m_target, q - 1))
                    --q;
            literalRecord(start, q - start);
            p = q;
        }
    }

    // A longer target ends where a record ends: what records skip past the
    // source's end reads as zeros, but only up to the last byte written.
    void reach(std::size_t size) {
        if (m_reach >= size || size == 0) return;
        const std::size_t start = size - 1 == kIpsEofOffset ? size - 2 : size - 1;
        literalRecord(start, size - start);
    }

    // `size`, for a target shorter than the source: the size after the end
    // marker, which cuts the result there.
    std::vector<std::uint8_t> finish(std::optional<std::size_t> size) {
        m_patch.insert(m_patch.end(), kEnd.begin(), kEnd.end());
        if (size) {
            m_patch.push_back(static_cast<std::uint8_t>(*size >> 16));
            m_patch.push_back(static_cast<std::uint8_t>(*size >> 8));
            m_patch.push_back(static_cast<std::uint8_t>(*size));
        }
        return std::move(m_patch);
    }

private:
    void header(std::size_t offset, std::size_t size) {
        m_reach = std::max(m_reach, offset + std::max<std::size_t>(size, 1));
        m_patch.push_back(static_cast<std::uint8_t>(offset >> 16));
        m_patch.push_back(static_cast<std::uint8_t>(offset >> 8));
        m_patch.push_back(static_cast<std::uint8_t>(offset));
        m_patch.push_back(static_cast<std::uint8_t>(size >> 8));
        m_patch.push_back(static_cast<std::uint8_t>(size));
    }
    void literalRecord(std::size_t offset, std::size_t size) {
        header(offset, size);
        m_patch.insert(m_patch.end(), m_target.begin() + static_cast<std::ptrdiff_t>(offset),
                       m_target.begin() + static_cast<std::ptrdiff_t>(offset + size));
    }
    void runRecord(std::size_t offset, std::size_t length) {
        header(offset, 0);
        m_reach = std::max(m_reach, offset + length);
        m_patch.push_back(static_cast<std::uint8_t>(length >> 8));
        m_patch.push_back(static_cast<std::uint8_t>(length));
        m_patch.push_back(m_target[offset]);
    }

    Bytes m_source;
    Bytes m_target;
    std::vector<std::uint8_t> m_patch;
    std::size_t m_reach = 0; // the end of the farthest record
};

std::uint32_t bigEndian(Bytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

// One record as the patch gives it: `length` bytes at `offset`, the
// `literal` ones or, for a run, `length` times `fill`.
struct Record {
    std::size_t offset = 0;
    std::size_t length = 0;
    Bytes literal;
    std::uint8_t fill = 0;
};

// The end of a patch whose records were all taken.
struct RecordsEnd {
    std::optional<std::size_t> truncatedSize; // the optional 24-bit size after the marker
};

// Hands each record of `patch`, in its order, to `take`, which returns
// false to stop there (then so does this, with nullopt in place of an end).
template <typename Take>
std::variant<RecordsEnd, PatchError, std::nullopt_t> readRecords(Bytes patch, Take take) {
    if (patch.size() < kIpsMagic.size() || !std::equal(kIpsMagic.begin(), kIpsMagic.end(), patch.begin()))
        return PatchError{PatchFault::NotIps};
    std::size_t at = kIpsMagic.size();
    while (true) {
        if (at + 3 > patch.size()) return PatchError{PatchFault::NoEofMarker};
        if (std::equal(kEnd.begin(), kEnd.end(), patch.begin() + static_cast<std::ptrdiff_t>(at))) break;
        if (at + 5 > patch.size()) return PatchError{PatchFault::EndsInsideRecord};
        Record record;
        record.offset = bigEndian(patch, at, 3);
        record.length = bigEndian(patch, at + 3, 2);
        at += 5;
        if (record.length == 0) {
            if (at + 3 > patch.size()) return PatchError{PatchFault::EndsInsideRun};
            record.length = bigEndian(patch, at, 2);
            record.fill = patch[at + 2];
            at += 3;
        } else {
            if (at + record.length > patch.size()) return PatchError{PatchFault::EndsInsideRecord};
            record.literal = patch.subspan(at, record.length);
            at += record.length;
        }
        if (!take(record)) return std::nullopt;
    }
    at += kEnd.size();
    if (patch.size() == at + 3) return RecordsEnd{bigEndian(patch, at, 3)};
    if (patch.size() != at) return PatchError{PatchFault::BytesAfterEof};
    return RecordsEnd{};
}

} // namespace

PatchOutcome makeIps(Bytes source, Bytes target) {
    const bool shorter = target.size() < source.size();
    // Offsets, and the size after the end marker, have 24 bits.
    if (target.size() > (shorter ? kIpsMaxFileSize - 1 : kIpsMaxFileSize))
        return PatchError{PatchFault::BeyondIpsReach};
    source = source.first(std::min(source.size(), target.size()));
    IpsWriter writer(source, target);
    const std::size_t n = target.size();
    std::size_t i = 0;
    while (i < n) {
        i += i < source.size() ? equalRun(source, target, i) : zeroRun(target, i);
        if (i == source.size() && i < n) i += zeroRun(target, i);
        if (i >= n) break;
        std::size_t end = i + 1;
        for (std::size_t j = end; j < n && j - end < kMergeGap; ++j)
            if (!sameAt(source, target, j)) end = j + 1;
        writer.span(i, end);
        i = end;
    }
    if (n > source.size()) writer.reach(n);
    return writer.finish(shorter ? std::optional(n) : std::nullopt);
}

PatchOutcome applyIps(Bytes patch, Bytes source, std::uint64_t maxTarget) {
    // The end every record reaches, found before any memory is taken for it.
    std::size_t reach = source.size();
    const auto walked = readRecords(patch, [&](const Record &record) {
        reach = std::max(reach, record.offset + record.length);
        return true;
    });
    if (const auto *error = std::get_if<PatchError>(&walked)) return *error;
    if (reach > maxTarget) return PatchError{PatchFault::ReachTooLarge, reach, maxTarget};
    std::vector<std::uint8_t> out(source.begin(), source.end());
    const auto end = readRecords(patch, [&](const Record &record) {
        // A record past the end lengthens the file; what it skips reads as zeros.
        if (out.size() < record.offset + record.length) out.resize(record.offset + record.length);
        const auto at = out.begin() + static_cast<std::ptrdiff_t>(record.offset);
        if (record.literal.empty())
            std::fill_n(at, record.length, record.fill);
        else
            std::copy(record.literal.begin(), record.literal.end(), at);
        return true;
    });
    if (const auto *error = std::get_if<PatchError>(&end)) return *error;
    if (const auto size = std::get<RecordsEnd>(end).truncatedSize; size && *size < out.size())
        out.resize(*size);
    return out;
}

std::optional<std::vector<WrittenRange>> ipsRecordRanges(Bytes patch) {
    std::vector<WrittenRange> ranges;
    const auto end = readRecords(patch, [&](const Record &record) {
        ranges.push_back({record.offset, record.length});
        return true;
    });
    if (!std::holds_alternative<RecordsEnd>(end)) return std::nullopt;
    return ranges;
}

std::optional<PatchError> checkIps(Bytes patch, Bytes source, Bytes target) {
    std::optional<std::size_t> differs; // the first byte of the target found otherwise
    // Bytes that no record wrote are the source's, zeros past its end.
    auto unwritten = [&](std::size_t from, std::size_t to) {
        const std::size_t common = std::min(to, source.size());
        if (from < common && std::memcmp(&source[from], &target[from], common - from) == 0) from = common;
        for (std::size_t p = from; p < to && !differs; ++p)
            if (target[p] != (p < source.size() ? source[p] : 0)) differs = p;
    };
    std::size_t covered = 0;
    std::size_t size = source.size();
    const auto end = readRecords(patch, [&](const Record &record) {
        const std::size_t recordEnd = record.offset + record.length;
        const std::size_t inside = std::min(recordEnd, target.size());
        if (record.offset > covered) unwritten(covered, std::min(record.offset, target.size()));
        for (std::size_t p = record.offset; p < inside && !differs; ++p)
            if (target[p] != (record.literal.empty() ? record.fill : record.literal[p - record.offset]))
                differs = p;
        if (recordEnd > target.size() && !differs) differs = target.size();
        covered = std::max(covered, recordEnd);
        size = std::max(size, recordEnd);
        return !differs;
    });
    if (const auto *error = std::get_if<PatchError>(&end)) return *error;
    if (const auto *records = std::get_if<RecordsEnd>(&end); records && records->truncatedSize)
        size = std::min(size, *records->truncatedSize);
    if (!differs && size != target.size()) return PatchError{PatchFault::GivesOtherSize, size, target.size()};
    if (!differs) unwritten(covered, size);
    if (differs) return PatchError{PatchFault::DiffersAt, *differs};
    return std::nullopt;
}

} // namespace rq::patch
