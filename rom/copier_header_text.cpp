// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "rom/copier_header_text.h"

#include "file/path_text.h"
#include "rom/item_table.h"
#include "text/hex_digits.h"

#include <vector>

namespace rq::rom {

using file::quotedPath;
using text::hexNumber;
namespace {

std::string headerBytes() { return std::to_string(kCopierHeaderSize) + "-byte copier header"; }

// Both offsets come from the layout passed in, so the caller picks whose places are named:
// describeIpsLayout passes the other layout, not the image's own.
std::string tablesAt(TableLayout layout) {
    return "names at " + hexNumber(layout.namesOffset(), 6) + ", type words at " +
           hexNumber(layout.pointersOffset(), 6);
}

} // namespace

// The size rule is stated here as a fact and not tested, so call this only for an image already
// found to fit it. 1049088 bytes fits: 1024 * 1024 + 512.
std::string looksHeadered(const std::filesystem::path &image, std::uint64_t size) {
    return quotedPath(image) + ": it looks like it has a " + std::to_string(kCopierHeaderSize) +
           "-byte copier header in front (its size, " + std::to_string(size) + " bytes, is " +
           std::to_string(kCopierHeaderSize) + " more than a multiple of " + std::to_string(kCopierSizeUnit) +
           ")";
}

// The result is a tail that starts with "; " and has no full stop, so it can be appended to the
// refusal's reason whether or not there is a hint.
std::string describeSourceHint(const RefusedBps &refused, const std::filesystem::path &image,
                               std::uint64_t size) {
    // Only the two Body... cases quote this CRC-32; the header cases argue from sizes alone.
    const std::string crc = " (CRC-32 " + hexNumber(refused.bodyCrc, 8) + ")";
    switch (refused.hint) {
    case SourceHint::None: return {};
    case SourceHint::BodyIsTheSource:
        return "; " + looksHeadered(image, size) + ", and past it the image is the patch's source" + crc +
               ": without --exact it is applied there and the header kept";
    case SourceHint::BodyIsNotEither:
        // With triedBody set, the text says that the size and CRC-32 already named are those of
        // the bytes past the header, so the CRC-32 isn't repeated. Otherwise the return below
        // gives it.
        if (refused.triedBody)
            return "; " + looksHeadered(image, size) +
                   ", and the size and CRC-32 named for this one are of what follows it: the image is not "
                   "the "
                   "patch's source with its header or without";
        return "; " + looksHeadered(image, size) +
               ", and past it the image is not the patch's source either" + crc;
    case SourceHint::ImageHasHeader:
        // The count in brackets is the image less its header: 1049088 bytes are shown as 1048576.
        return "; " + looksHeadered(image, size) +
               ", and past it the image is not the patch's source either (" +
               std::to_string(size - kCopierHeaderSize) + " bytes)";
    // The reverse situation: here the image is the one without a header, so looksHeadered would be
    // untrue and isn't used.
    case SourceHint::SourceHadHeader:
        return "; the patch's source is " + std::to_string(kCopierHeaderSize) + " bytes longer than " +
               quotedPath(image) + ": it was evidently made for an image with a " + headerBytes() +
               " in front, which this one does not have";
    }
    // Every case above returns, so only a hint that no case lists gets here, and it adds nothing
    // to the refusal.
    return {};
}

// A fragment with a leading space and no full stop, meant to continue a sentence of the caller's.
std::string pastCopierHeaderText() {
    return " to what follows its " + headerBytes() + ", which is kept as it was";
}

// An IPS patch keeps the offsets of the layout it was made for: a warning
// when the image's size says one layout and the patch evidently the other.
std::string describeIpsLayout(const std::filesystem::path &patchPath, const std::filesystem::path &image,
                              std::uint64_t size, const IpsLayoutEvidence &evidence) {
    if (!evidence.any()) return {};
    // evidence.layout is the layout of the image at hand, and evidence.other the opposite one. A
    // shift other than zero means that this image's tables lie behind a copier header.
    const bool headered = evidence.layout.shift != 0;
    const std::string other = headered ? "an image without one" : "an image with one";
    std::vector<std::string> reasons;
    if (evidence.writesCopierHeader)
        reasons.push_back("it writes into the header (its first " + std::to_string(kCopierHeaderSize) +
                          " bytes)");
    if (evidence.writesOtherTables)
        reasons.push_back("it writes where " + other + " keeps the item tables (" + tablesAt(evidence.other) +
                          ") and not where this image keeps them");
    // Only an increase counts against the patch: 3 such bytes before and 3 after give no reason, 3
    // before and 40 after give one.
    if (evidence.unshowableAfter > evidence.unshowableBefore)
        reasons.push_back("the names table at " + hexNumber(evidence.layout.namesOffset(), 6) +
                          " now holds " + std::to_string(evidence.unshowableAfter) +
                          " bytes the game cannot show (" + std::to_string(evidence.unshowableBefore) +
                          " before)");
    std::string reason;
    // The separator goes before each reason but the first, so two reasons read "A; B" and a single
    // one stands alone.
    for (std::size_t k = 0; k < reasons.size(); ++k)
        reason += (k ? "; " : "") + reasons[k];
    // The advice depends on which side has the header: here it is to take the header off the
    // image, below it is to use an image that has one.
    if (headered)
        return looksHeadered(image, size) + ", but the IPS patch " + quotedPath(patchPath) +
               " was evidently made for " + other + ": " + reason +
               ". An IPS patch writes at the offsets it was made for: apply it to the image without its "
               "header, or use a BPS patch.";
    return "the IPS patch " + quotedPath(patchPath) + " was evidently made for an image with a " +
           headerBytes() + " in front, which " + quotedPath(image) + " does not have by its size (" +
           std::to_string(size) + " bytes): " + reason +
           ". An IPS patch writes at the offsets it was made for: apply it to the image with its header, "
           "or use a BPS patch.";
}

// `reason` and `outcome` land in mid-sentence, so neither should bring a full stop. The outcome is
// turned into a std::string because operator+ doesn't join a string and a string_view.
std::string notApplied(const std::filesystem::path &patchPath, const std::filesystem::path &image,
                       const std::string &reason, std::string_view outcome) {
    return quotedPath(patchPath) + " does not apply to " + quotedPath(image) + ": " + reason + "; " +
           std::string(outcome) + ".";
}

std::string describeHeaderChoice(const std::filesystem::path &image, std::uint64_t size, bool header,
                                 const HeaderChoice &choice) {
    // Names the opposite of what the user chose. Only the two faults that the opposite choice
    // would cure use it.
    const std::string other = header ? "try without --header" : "try --header";
    const std::string start = quotedPath(image) + " has " + std::to_string(size) + " bytes, ";
    const std::string unit = std::to_string(kCopierSizeUnit);
    // Ends in "more than " so that it fits both wordings below: "512 more than one" after a
    // multiple has been mentioned, and "512 more than a multiple of 1024".
    const std::string headerMore = std::to_string(kCopierHeaderSize) + " more than ";
    switch (choice.fault) {
    case HeaderChoiceFault::None: return {};
    // 1049000 bytes is such a size: it leaves 424 over a multiple of 1024, neither 0 nor 512.
    case HeaderChoiceFault::SizeSaysNeither:
        return start + "neither a multiple of " + unit + " nor " + headerMore +
               "one, so it is neither a plain image nor one with a copier header; nothing written.";
    // --header was given for a size such as 1048576, which leaves nothing over.
    case HeaderChoiceFault::NoCopierHeader:
        return start + "a multiple of " + unit +
               ", so it has no copier header, and --header would write into the game's data; " + other +
               ". Nothing written.";
    // --header was not given for a size such as 1049088, which leaves 512 over.
    case HeaderChoiceFault::CopierHeaderKept:
        return start + headerMore + "a multiple of " + unit +
               ", so it has a copier header, and without --header the fix would write into the "
               "game's data; " +
               other + ". Nothing written.";
    // The size has ruled the other choice out already: no --header to suggest.
    case HeaderChoiceFault::NoInternalHeader:
        // The shift of the chosen layout is added so that the offset shown counts from the start
        // of the file, copier header included, and can be looked up there directly.
        return quotedPath(image) + ": the internal header at " +
               hexNumber(TableLayout::withHeader(header).shift + kInternalHeaderOffset, 6) +
               " does not look like one (" + choice.mismatch +
               "), and the size leaves it no other place. Nothing written.";
    }
    return {};
}

} // namespace rq::rom
