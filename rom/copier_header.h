// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Patches and images with a copier header in front (suggestsCopierHeader):
// what the item tables and the header rule say of a patch that patch/,
// which knows no game, has read.
// A BPS patch names its source by size and CRC-32, so it is applied past
// the header when what follows the header is its source, and the header is
// kept; a BPS patch between two such images is made of what follows their
// headers. An IPS patch names nothing but offsets: it is made of the whole
// files, so that it applies to the original it was made from, applied as
// it is, and judged for the layout it was evidently made for.

#include "patch/patch_outcome.h"
#include "rom/table_layout.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace rq::rom {

struct AppliedImage {
    std::vector<std::uint8_t> bytes;
    bool pastCopierHeader = false; // applied to what follows the header, the header kept
};

// What the sizes say about copier headers when a BPS patch is for another source.
enum class SourceHint {
    None,
    BodyIsTheSource, // exact: past its copier header, the image is the patch's source
    BodyIsNotEither, // the image has a copier header; past it, it is not the source either
    ImageHasHeader,  // the image seems to have one; past it, its size is not the source's either
    SourceHadHeader, // the source was a copier header longer than this image, which has none
};

struct RefusedBps {
    patch::PatchError error;
    SourceHint hint = SourceHint::None;
    std::uint32_t bodyCrc = 0; // past the header, for BodyIsTheSource and BodyIsNotEither
    bool triedBody = false;    // the sizes and CRC-32 in `error` are of what follows the header
};

// Applies `patch` to `image`, or, unless `exact`, past the image's copier
// header when the patch's source has the size of what follows it.
[[nodiscard]] std::variant<AppliedImage, RefusedBps>
applyBpsToImage(std::span<const std::uint8_t> patch, std::span<const std::uint8_t> image, bool exact,
                std::uint64_t maxTarget = patch::kMaxPatchedSize);

// Applies an IPS patch as it is, and names an image that it leaves as it was
// already patched (PatchFault::AlreadyApplied): the patch's own output, or
// one that holds all it writes.
[[nodiscard]] patch::PatchOutcome applyIpsToImage(std::span<const std::uint8_t> patch,
                                                  std::span<const std::uint8_t> image,
                                                  std::uint64_t maxTarget = patch::kMaxPatchedSize);

enum class PatchFormat { Bps, Ips };

// What a patch is made from: the two files, or, for BPS, what follows their
// copier headers when both have one (and not `exact`).
struct PatchInputs {
    std::span<const std::uint8_t> source;
    std::span<const std::uint8_t> target;
    bool pastCopierHeaders = false;
    bool headersDiffer = false; // then the patch does not carry the difference
};
[[nodiscard]] PatchInputs patchInputs(std::span<const std::uint8_t> original,
                                      std::span<const std::uint8_t> edited, PatchFormat format, bool exact);

// What an IPS patch's records and result say about the layout it was made
// for, against the layout `before`'s size suggests.
struct IpsLayoutEvidence {
    TableLayout layout; // the image's, by its size
    TableLayout other;  // the other one
    // The image has a copier header and a record writes into it.
    bool writesCopierHeader = false;
    // Records write where `other` keeps the tables and nothing where only `layout` does.
    bool writesOtherTables = false;
    // Codes without a glyph in the names table at `layout`, before and after.
    std::size_t unshowableBefore = 0;
    std::size_t unshowableAfter = 0;

    [[nodiscard]] bool any() const {
        return writesCopierHeader || writesOtherTables || unshowableAfter > unshowableBefore;
    }
};
[[nodiscard]] IpsLayoutEvidence judgeIpsLayout(std::span<const std::uint8_t> patch,
                                               std::span<const std::uint8_t> before,
                                               std::span<const std::uint8_t> after);

} // namespace rq::rom
