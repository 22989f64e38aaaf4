// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/copier_header.h"

#include "patch/bps_patch.h"
#include "patch/crc32.h"
#include "patch/ips_patch.h"
#include "text/glyph_cell.h"

#include <algorithm>
#include <array>

namespace rq::rom {

using patch::PatchError;
namespace {

using Bytes = std::span<const std::uint8_t>;

// Decides whether a patch concerns a whole image or only what follows its copier header, and
// gathers clues when the two do not fit. For BPS, the source size the patch declares is compared
// with the image's size with and without the header, and a refusal carries a hint drawn from the
// same sizes. IPS declares no source, so its patches are applied to the whole file and judged
// afterwards by where their records write and what the names table then holds. The spans are
// views, so the caller's buffers must outlive any PatchInputs made here.
constexpr std::size_t kHeader = kCopierHeaderSize;

// Both spans must hold at least kHeader bytes: b is read as far as a's header goes, with no bound
// of its own.
bool sameHeader(Bytes a, Bytes b) { return std::equal(a.begin(), a.begin() + kHeader, b.begin()); }

// Half-open: `end` is the first offset past the interval.
struct Interval {
    std::uint64_t begin;
    std::uint64_t end;
};

std::uint64_t overlap(Interval a, Interval b) {
    const auto begin = std::max(a.begin, b.begin);
    const auto end = std::min(a.end, b.end);
    // Intervals that are apart, merely touch or are inverted give 0; the test also keeps the
    // unsigned subtraction from wrapping.
    return end > begin ? end - begin : 0;
}

std::array<Interval, 2> tablesOf(TableLayout layout) {
    return {{{layout.namesOffset(), layout.namesOffset() + kNamesLength},
             {layout.pointersOffset(), layout.pointersOffset() + kPointersLength}}};
}

// How many of the written bytes lie in `layout`'s tables and not in `besides`'.
std::uint64_t writtenInTablesOnly(const std::vector<patch::WrittenRange> &ranges, TableLayout layout,
                                  TableLayout besides) {
    std::uint64_t count = 0;
    for (const auto &range : ranges) {
        const Interval written{range.offset, range.offset + range.length};
        for (const auto table : tablesOf(layout)) {
            // Count the whole overlap with the table, then take off what the other layout's tables
            // share. With a table at 1000..2000, the other at 1512..2512 and a write of
            // 1400..1600, that is 200 - 88 = 112. Where the two tables do not meet, the inverted
            // interval passed below counts as 0.
            count += overlap(written, table);
            for (const auto shared : tablesOf(besides))
                count -=
                    overlap(written, {std::max(table.begin, shared.begin), std::min(table.end, shared.end)});
        }
    }
    return count;
}

std::size_t unshowableNames(Bytes image, TableLayout layout) {
    // An image too short for the names table counts as having none; taking the subspan would run
    // past its end.
    if (image.size() < layout.namesOffset() + kNamesLength) return 0;
    const auto names = image.subspan(layout.namesOffset(), kNamesLength);
    return static_cast<std::size_t>(
        std::count_if(names.begin(), names.end(), [](std::uint8_t code) { return !text::hasGlyph(code); }));
}

} // namespace

std::variant<AppliedImage, RefusedBps> applyBpsToImage(Bytes patch, Bytes image, bool exact,
                                                       std::uint64_t maxTarget) {
    // Empty when the patch's source cannot be read from it; the patch then goes to applyBps with
    // the whole image, and that error is returned without a hint.
    const auto declared = patch::bpsSource(patch);
    const bool headered = suggestsCopierHeader(image.size());
    const auto body = headered ? image.subspan(kHeader) : image;
    // For example, a headered image of 1,049,088 bytes has a body of 1,048,576, and a patch
    // declaring the latter size is meant for the body.
    const bool sourceIsBodySized = headered && declared && declared->size == body.size();
    if (sourceIsBodySized && !exact) {
        // The header goes in separately, to be kept in front of the patched body. A failure here
        // is final: the declared size is the body's, so the whole image could not be the source.
        auto outcome = patch::applyBps(patch, body, image.first(kHeader), maxTarget);
        if (auto *bytes = std::get_if<std::vector<std::uint8_t>>(&outcome))
            return AppliedImage{std::move(*bytes), true};
        auto &error = std::get<PatchError>(outcome);
        RefusedBps refused{std::move(error)};
        // Other errors, such as a damaged patch, say nothing about headers and keep
        // SourceHint::None.
        if (refused.error.otherSource()) refused.hint = SourceHint::BodyIsNotEither;
        refused.triedBody = true;
        return refused;
    }
    auto outcome = patch::applyBps(patch, image, {}, maxTarget);
    if (auto *bytes = std::get_if<std::vector<std::uint8_t>>(&outcome))
        return AppliedImage{std::move(*bytes), false};
    RefusedBps refused{std::move(std::get<PatchError>(outcome))};
    if (!refused.error.otherSource() || !declared) return refused;
    // Only an `exact` call gets here with a body-sized source, as the others returned above. The
    // CRC-32 then tells whether applying past the header would have worked.
    if (sourceIsBodySized) {
        refused.bodyCrc = patch::crc32(body);
        refused.hint =
            refused.bodyCrc == declared->crc ? SourceHint::BodyIsTheSource : SourceHint::BodyIsNotEither;
    } else if (headered && declared->size != image.size()) {
        // A source of the image's own size says nothing about headers.
        refused.hint = SourceHint::ImageHasHeader;
    } else if (headerBySize(image.size()) == SizeSays::NoHeader && declared->size == image.size() + kHeader) {
        // The reverse case: an image of 1,048,576 bytes and a patch declaring 1,049,088.
        refused.hint = SourceHint::SourceHadHeader;
    }
    return refused;
}

patch::PatchOutcome applyIpsToImage(Bytes patch, Bytes image, std::uint64_t maxTarget) {
    auto outcome = patch::applyIps(patch, image, maxTarget);
    // The four-iterator comparison includes the lengths, so a patch that only shortens or extends
    // the image is not taken for already applied.
    if (const auto *bytes = std::get_if<std::vector<std::uint8_t>>(&outcome);
        bytes && std::equal(bytes->begin(), bytes->end(), image.begin(), image.end()))
        return PatchError{patch::PatchFault::AlreadyApplied};
    return outcome;
}

PatchInputs patchInputs(Bytes original, Bytes edited, PatchFormat format, bool exact) {
    // An IPS patch of the bodies would write 512 bytes early into the
    // headered original it was made from.
    if (exact || format == PatchFormat::Ips || !suggestsCopierHeader(original.size()) ||
        !suggestsCopierHeader(edited.size()))
        return {original, edited};
    // The headers are left out of the patch, so a difference between them has to be reported
    // separately.
    return {original.subspan(kHeader), edited.subspan(kHeader), true, !sameHeader(original, edited)};
}

IpsLayoutEvidence judgeIpsLayout(Bytes patch, Bytes before, Bytes after) {
    IpsLayoutEvidence evidence;
    evidence.layout = TableLayout::suggestedBy(before.size());
    // The opposite of the suggested layout: with a header if that one has no shift, without if it
    // has.
    evidence.other = TableLayout::withHeader(evidence.layout.shift == 0);
    const auto ranges = patch::ipsRecordRanges(patch);
    // With unreadable records both layouts are still filled in, but any() stays false.
    if (!ranges) return evidence;
    // Without a header, the first kHeader bytes are ordinary image data and a write there proves
    // nothing.
    if (evidence.layout.shift != 0)
        evidence.writesCopierHeader =
            std::any_of(ranges->begin(), ranges->end(), [](const patch::WrittenRange &range) {
                return range.length > 0 && range.offset < kHeader;
            });
    // Both halves are needed: a patch that also writes where only the image's own layout has
    // tables does not point clearly to the other one.
    evidence.writesOtherTables = writtenInTablesOnly(*ranges, evidence.other, evidence.layout) > 0 &&
                                 writtenInTablesOnly(*ranges, evidence.layout, evidence.other) == 0;
    // Both counts use the image's own layout, so any() reacts to a rise and not to odd codes that
    // were there before.
    evidence.unshowableBefore = unshowableNames(before, evidence.layout);
    evidence.unshowableAfter = unshowableNames(after, evidence.layout);
    return evidence;
}

} // namespace rq::rom
