// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Why a patch was not made, applied or found to reproduce its target: a
// code and the numbers that go with it. The readers make these and no
// prose; describe() turns one into the phrase a front end puts in its
// message, the one place those phrases are written.

#include <cstdint>
#include <string>

namespace rq::patch {

enum class PatchFault {
    NotBps,            // it does not start with "BPS1"
    NotIps,            // it does not start with "PATCH"
    CutShort,          // a BPS patch of `size` bytes, shorter than the smallest (`limit`)
    HeaderDamaged,     // a BPS header's sizes do not read
    TargetTooLarge,    // a BPS target of `size` bytes declared, more than `limit`
    Damaged,           // the BPS patch's own CRC-32 does not match
    OtherSource,       // made for a source of `size` bytes and `crc`, not this one of `limit` and `otherCrc`
    AlreadyApplied,    // the input is the patch's target already: BPS `size` bytes and `crc`; for
                       // IPS (both zero) applying it changes no byte
    TargetMismatch,    // what the BPS actions made is not the declared target
    EndsInsideAction,  // the BPS patch ends inside an action
    WritesPastTarget,  // a BPS action writes past the end of the target
    EndsInsideLiteral, // the BPS patch ends inside a literal
    ReadsPastSource,   // a BPS action reads past the end of the source
    CopyOutside,       // a BPS copy starts outside its file
    NoEofMarker,       // the IPS patch ends without "EOF"
    EndsInsideRecord,  // the IPS patch ends inside a record
    EndsInsideRun,     // the IPS patch ends inside a run record
    BytesAfterEof,     // bytes after the IPS end marker that are no size
    BeyondIpsReach,    // makeIps: the files are longer than 24-bit offsets reach
    ReachTooLarge,     // the IPS records reach byte `size`, more than `limit`
    GivesOtherSize,    // a check: the patch gives `size` bytes, not `limit`
    DiffersAt,         // a check: the result differs at byte `size`
};

struct PatchError {
    PatchFault fault{};
    std::uint64_t size = 0;     // the number the fault is about (see PatchFault)
    std::uint64_t limit = 0;    // what it is measured against
    std::uint32_t crc = 0;      // the patch's CRC-32 for the file named
    std::uint32_t otherCrc = 0; // the file's own

    [[nodiscard]] bool otherSource() const { return fault == PatchFault::OtherSource; }
    friend bool operator==(const PatchError &, const PatchError &) = default;
};

// The phrase for a message, without a capital or a full stop:
// "the patch is damaged (its own CRC-32 does not match)".
[[nodiscard]] std::string describe(const PatchError &error);

} // namespace rq::patch
