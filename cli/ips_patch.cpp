// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/ips_patch.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace rq::cli {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Makes and applies IPS patches: records with a 24-bit offset and a 16-bit size, high byte first,
// between a magic word and an end marker. makeIps finds the stretches that differ and gives them
// to IpsWriter in rising order, which cuts them into literal and run records; applyIps replays
// records over a copy of the source. Problems come back as a PatchError. The 16-bit size is what
// limits a record to this length.
constexpr std::size_t kMaxRecord = 0xFFFF;
// A run record costs 8 bytes, and splitting a literal record around it 5 more.
constexpr std::size_t kMinRun = 16;
// Equal bytes shorter than a record header are cheaper to repeat than to skip.
constexpr std::size_t kMergeGap = 6;
constexpr std::string_view kMagic = "PATCH";
constexpr std::string_view kEnd = "EOF";

// Counts the byte at the start itself, so the position must be valid and the result is at least 1.
// The limit lets a caller stop as soon as it knows enough.
std::size_t runLength(Bytes bytes, std::size_t at, std::size_t limit) {
    std::size_t length = 1;
    while (length < limit && at + length < bytes.size() && bytes[at + length] == bytes[at])
        ++length;
    return length;
}

class IpsWriter {
public:
    explicit IpsWriter(Bytes target) : m_target(target) { m_patch.assign(kMagic.begin(), kMagic.end()); }

    void span(std::size_t begin, std::size_t end) {
        std::size_t p = begin;
        while (p < end) {
            // A record at "EOF" would end the patch: start one byte earlier instead.
            const std::size_t start = p == kIpsEofOffset ? p - 1 : p;
            // A record moved back by one byte is always literal, since the byte before need not
            // match the run. Repeating that byte does no harm: it is taken from the target.
            if (start == p) {
                const std::size_t run = runLength(m_target, p, std::min(end - p, kMaxRecord));
                if (run >= kMinRun) {
                    runRecord(p, run);
                    p += run;
                    continue;
                }
            }
            std::size_t q = p;
            // The length is counted from start, so a byte added in front uses up one of the
            // 0xFFFF.
            while (q < end && q - start < kMaxRecord) {
                // Ends the literal where a run worth its own record begins. The test q > p makes
                // sure that at least one byte is taken, and a run at the EOF offset is passed over
                // because no record may start there.
                if (q > p && q != kIpsEofOffset &&
                    runLength(m_target, q, std::min(end - q, kMinRun)) >= kMinRun)
                    break;
                ++q;
            }
            literalRecord(start, q - start);
            p = q;
        }
    }

    std::vector<std::uint8_t> finish() {
        m_patch.insert(m_patch.end(), kEnd.begin(), kEnd.end());
        // Moves the patch out, so a writer is good for one patch.
        return std::move(m_patch);
    }

private:
    void header(std::size_t offset, std::size_t size) {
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
        // Size 0 marks a run, and literal records are never empty. Twenty bytes FF at 0x1234
        // become 00 12 34 00 00 00 14 FF.
        header(offset, 0);
        m_patch.push_back(static_cast<std::uint8_t>(length >> 8));
        m_patch.push_back(static_cast<std::uint8_t>(length));
        m_patch.push_back(m_target[offset]);
    }

    Bytes m_target;
    std::vector<std::uint8_t> m_patch;
};

std::uint32_t bigEndian(Bytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(k)];
    return value;
}

void put(std::vector<std::uint8_t> &out, std::size_t offset, Bytes data) {
    // A record beyond the end lengthens the file, and resize fills a gap before it with zeros.
    if (out.size() < offset + data.size()) out.resize(offset + data.size());
    std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

PatchOutcome makeIps(Bytes source, Bytes target) {
    if (source.size() != target.size()) return PatchError{"an IPS patch needs both files of the same size"};
    if (target.size() > kIpsMaxFileSize)
        return PatchError{"an IPS patch cannot reach beyond 16 MiB; write a .bps patch instead"};
    IpsWriter writer(target);
    const std::size_t n = target.size();
    std::size_t i = 0;
    while (i < n) {
        // Most of an image is unchanged: skip it a block at a time.
        constexpr std::size_t kBlock = 64;
        while (i + kBlock <= n && std::memcmp(&source[i], &target[i], kBlock) == 0)
            i += kBlock;
        if (i >= n) break;
        if (source[i] == target[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // end moves with each difference found, so the gap is measured from the last one. After a
        // change at 10, end is 11: a change at 16 joins it (16 - 11 = 5), one at 17 does not.
        for (std::size_t j = end; j < n && j - end < kMergeGap; ++j)
            if (source[j] != target[j]) end = j + 1;
        writer.span(i, end);
        i = end;
    }
    return writer.finish();
}

PatchOutcome applyIps(Bytes patch, Bytes source) {
    if (patch.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), patch.begin()))
        return PatchError{"not an IPS patch"};
    std::vector<std::uint8_t> out(source.begin(), source.end());
    std::size_t at = kMagic.size();
    while (true) {
        // Only three bytes are required at first, because the marker is shorter than a record
        // header; the five are checked once it is known not to be the marker.
        if (at + 3 > patch.size()) return PatchError{"the patch ends without its EOF marker"};
        if (std::equal(kEnd.begin(), kEnd.end(), patch.begin() + static_cast<std::ptrdiff_t>(at))) break;
        if (at + 5 > patch.size()) return PatchError{"the patch ends inside a record"};
        const std::size_t offset = bigEndian(patch, at, 3);
        const std::size_t size = bigEndian(patch, at + 3, 2);
        at += 5;
        if (size == 0) {
            if (at + 3 > patch.size()) return PatchError{"the patch ends inside a run record"};
            const std::size_t length = bigEndian(patch, at, 2);
            const std::vector<std::uint8_t> run(length, patch[at + 2]);
            put(out, offset, run);
            at += 3;
        } else {
            if (at + size > patch.size()) return PatchError{"the patch ends inside a record"};
            put(out, offset, patch.subspan(at, size));
            at += size;
        }
    }
    at += kEnd.size();
    // An optional 24-bit size after the marker truncates the file.
    if (patch.size() == at + 3)
        out.resize(bigEndian(patch, at, 3));
    else if (patch.size() != at)
        return PatchError{"the patch has bytes after its EOF marker"};
    return out;
}

} // namespace rq::cli
