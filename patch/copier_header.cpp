// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/copier_header.h"

#include "patch/bps_patch.h"
#include "patch/crc32.h"
#include "patch/ips_patch.h"
#include "text/glyph_cell.h"

#include <algorithm>
#include <array>

namespace rq::patch {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t kHeader = rom::kCopierHeaderSize;

// Both spans must hold at least kHeader bytes; what follows the headers is not compared.
bool sameHeader(Bytes a, Bytes b) { return std::equal(a.begin(), a.begin() + kHeader, b.begin()); }

// Half-open: `end` is the first offset outside.
struct Interval {
    std::uint64_t begin;
    std::uint64_t end;
};

std::uint64_t overlap(Interval a, Interval b) {
    const auto begin = std::max(a.begin, b.begin);
    const auto end = std::min(a.end, b.end);
    // Intervals that only touch give 0, and so does one whose end lies before its begin.
    // writtenInTablesOnly relies on this when two tables have no part in common.
    return end > begin ? end - begin : 0;
}

std::array<Interval, 2> tablesOf(rom::TableLayout layout) {
    return {{{layout.namesOffset(), layout.namesOffset() + rom::kNamesLength},
             {layout.pointersOffset(), layout.pointersOffset() + rom::kPointersLength}}};
}

// How many of the written bytes lie in `layout`'s tables and not in `besides`'.
std::uint64_t writtenInTablesOnly(const std::vector<WrittenRange> &ranges, rom::TableLayout layout,
                                  rom::TableLayout besides) {
    std::uint64_t count = 0;
    for (const auto &range : ranges) {
        const Interval written{range.offset, range.offset + range.length};
        for (const auto table : tablesOf(layout)) {
            count += overlap(written, table);
            // Takes back the part that both layouts claim. With a table at 100 to 200, the other's
            // at 110 to 210 and a record at 95 to 115, 15 bytes are added and 5 removed, leaving
            // the 10 from 100 to 110.
            for (const auto shared : tablesOf(besides))
                count -=
                    overlap(written, {std::max(table.begin, shared.begin), std::min(table.end, shared.end)});
        }
    }
    return count;
}

std::size_t unshowableNames(Bytes image, rom::TableLayout layout) {
    // An image too short to hold the whole names table counts as having no unshowable codes.
    if (image.size() < layout.namesOffset() + rom::kNamesLength) return 0;
    const auto names = image.subspan(layout.namesOffset(), rom::kNamesLength);
    return static_cast<std::size_t>(
        std::count_if(names.begin(), names.end(), [](std::uint8_t code) { return !text::hasGlyph(code); }));
}

} // namespace

std::variant<AppliedImage, RefusedBps> applyBpsToImage(Bytes patch, Bytes image, bool exact,
                                                       std::uint64_t maxTarget) {
    const auto declared = bpsSource(patch);
    const bool headered = rom::suggestsCopierHeader(image.size());
    const auto body = headered ? image.subspan(kHeader) : image;
    // The size alone chooses the path; whether the CRC-32 fits too is left to applyBps.
    const bool sourceIsBodySized = headered && declared && declared->size == body.size();
    if (sourceIsBodySized && !exact) {
        // The header goes in as `kept`, so it comes back in front of the result, and `maxTarget`
        // limits the part behind it.
        auto outcome = applyBps(patch, body, image.first(kHeader), maxTarget);
        if (auto *bytes = std::get_if<std::vector<std::uint8_t>>(&outcome))
            return AppliedImage{std::move(*bytes), true};
        auto &error = std::get<PatchError>(outcome);
        RefusedBps refused{std::move(error)};
        // The sizes already agree here, so another source means another CRC-32. Other errors, such
        // as a damaged patch, get no hint.
        if (refused.error.otherSource) refused.hint = SourceHint::BodyIsNotEither;
        refused.triedBody = true;
        return refused;
    }
    auto outcome = applyBps(patch, image, {}, maxTarget);
    if (auto *bytes = std::get_if<std::vector<std::uint8_t>>(&outcome))
        return AppliedImage{std::move(*bytes), false};
    RefusedBps refused{std::move(std::get<PatchError>(outcome))};
    if (!refused.error.otherSource || !declared) return refused;
    // Reached with `exact` alone, since otherwise the body was tried above. Its CRC-32 is worked
    // out to tell whether applying past the header would have found the source.
    if (sourceIsBodySized) {
        refused.bodyCrc = crc32(body);
        refused.hint =
            refused.bodyCrc == declared->crc ? SourceHint::BodyIsTheSource : SourceHint::BodyIsNotEither;
    } else if (headered && declared->size != image.size()) {
        // A source of the image's own size says nothing about headers.
        refused.hint = SourceHint::ImageHasHeader;
    } else if (rom::headerBySize(image.size()) == rom::SizeSays::NoHeader &&
               declared->size == image.size() + kHeader) {
        refused.hint = SourceHint::SourceHadHeader;
    }
    return refused;
}

PatchInputs patchInputs(Bytes original, Bytes edited, bool exact) {
    // When just one file has a header, both are used whole, so that the patch carries the header's
    // addition or removal.
    if (exact || !rom::suggestsCopierHeader(original.size()) || !rom::suggestsCopierHeader(edited.size()))
        return {original, edited};
    // The results are views into the caller's buffers, which must outlive them.
    return {original.subspan(kHeader), edited.subspan(kHeader), true, !sameHeader(original, edited)};
}

IpsLayoutEvidence judgeIpsLayout(Bytes patch, Bytes before, Bytes after) {
    IpsLayoutEvidence evidence;
    evidence.layout = rom::TableLayout::suggestedBy(before.size());
    evidence.other = rom::TableLayout::withHeader(evidence.layout.shift == 0);
    const auto ranges = ipsRecordRanges(patch);
    // For records that cannot be read, the two layouts are still filled in and the evidence stays
    // at its defaults, so any() is false.
    if (!ranges) return evidence;
    if (evidence.layout.shift != 0)
        evidence.writesCopierHeader =
            std::any_of(ranges->begin(), ranges->end(),
                        [](const WrittenRange &range) { return range.length > 0 && range.offset < kHeader; });
    // Both halves are needed: a patch that also writes where `layout` alone has its tables may
    // well be meant for it, and bytes common to both layouts decide nothing.
    evidence.writesOtherTables = writtenInTablesOnly(*ranges, evidence.other, evidence.layout) > 0 &&
                                 writtenInTablesOnly(*ranges, evidence.layout, evidence.other) == 0;
    evidence.unshowableBefore = unshowableNames(before, evidence.layout);
    // Counted at the layout chosen from the size of `before`, so that the two numbers compare the
    // same table and codes that were already unshowable do not count against the patch.
    evidence.unshowableAfter = unshowableNames(after, evidence.layout);
    return evidence;
}

} // namespace rq::patch
