// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "patch/patch_error.h"

#include "text/hex_digits.h"

namespace rq::patch {

// Turns a PatchError into the phrase for a message: the fault picks the sentence and the error's
// numbers fill it in. The same fields carry different things from fault to fault: size may be a
// byte count or a position, and limit a bound, an expected size or the length of the file at hand.
// Sizes print in decimal, CRC-32 values in hexadecimal. No field is checked here, so whoever makes
// the error must fill in those its fault uses.
std::string describe(const PatchError &error) {
    using text::hexNumber;
    const auto n = [](std::uint64_t number) { return std::to_string(number); };
    switch (error.fault) {
    case PatchFault::NotBps: return "not a BPS patch";
    case PatchFault::NotIps: return "not an IPS patch";
    case PatchFault::CutShort:
        return "the patch is cut short: it has " + n(error.size) + " bytes, and the smallest BPS patch has " +
               n(error.limit);
    case PatchFault::HeaderDamaged: return "the patch's header is damaged";
    case PatchFault::TargetTooLarge:
        return "it declares a target of " + n(error.size) + " bytes, more than the " + n(error.limit) +
               " bytes this command writes";
    case PatchFault::Damaged: return "the patch is damaged (its own CRC-32 does not match)";
    // Here size and crc describe the source the patch wants, limit and otherCrc the file it was
    // given, so limit is no bound in this case.
    case PatchFault::OtherSource:
        return "the patch was made for another source file (" + n(error.size) + " bytes, CRC-32 " +
               hexNumber(error.crc, 8) + "), not this one (" + n(error.limit) + " bytes, CRC-32 " +
               hexNumber(error.otherCrc, 8) + ")";
    case PatchFault::AlreadyApplied:
        // Both zero marks the IPS case, where there is no declared target size and CRC-32 to
        // print.
        if (error.size == 0 && error.crc == 0)
            return "the image is already patched (applying the patch changes no byte)";
        return "the image is already patched: it is the patch's target (" + n(error.size) +
               " bytes, CRC-32 " + hexNumber(error.crc, 8) + ")";
    case PatchFault::TargetMismatch: return "the patched file does not match the patch's target CRC-32";
    case PatchFault::EndsInsideAction: return "the patch ends inside an action";
    case PatchFault::WritesPastTarget: return "an action writes past the end of the target";
    case PatchFault::EndsInsideLiteral: return "the patch ends inside a literal";
    case PatchFault::ReadsPastSource: return "an action reads past the end of the source";
    case PatchFault::CopyOutside: return "a copy starts outside its file";
    case PatchFault::NoEofMarker: return "the patch ends without its EOF marker";
    case PatchFault::EndsInsideRecord: return "the patch ends inside a record";
    case PatchFault::EndsInsideRun: return "the patch ends inside a run record";
    case PatchFault::BytesAfterEof: return "the patch has bytes after its EOF marker";
    case PatchFault::BeyondIpsReach:
        return "an IPS patch cannot reach beyond 16 MiB; write a .bps patch instead";
    case PatchFault::ReachTooLarge:
        return "its records reach byte " + n(error.size) + ", more than the " + n(error.limit) +
               " bytes this command writes";
    case PatchFault::GivesOtherSize: return "it gives " + n(error.size) + " bytes, not " + n(error.limit);
    case PatchFault::DiffersAt: return "the result differs at byte " + n(error.size);
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler that checks enum switches can report a fault added without a phrase.
    return "the patch is refused";
}

} // namespace rq::patch
