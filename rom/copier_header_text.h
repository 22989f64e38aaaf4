// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The sentences that say what copier_header found, made once for every
// front end: the hint that an image looks headered, what a refused BPS
// patch's sizes say about copier headers, the warning for an IPS patch
// made for the other layout, and the outer form of a patch's refusal.

#include "rom/copier_header.h"
#include "rom/snes_header.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rq::rom {

// "\"IMAGE\": it looks like it has a 512-byte copier header in front (its
// size, N bytes, is 512 more than a multiple of 1024)".
[[nodiscard]] std::string looksHeadered(const std::filesystem::path &image, std::uint64_t size);

// What follows a refused BPS patch's reason ("; ..."), or nothing.
[[nodiscard]] std::string describeSourceHint(const RefusedBps &refused, const std::filesystem::path &image,
                                             std::uint64_t size);

// " to what follows its 512-byte copier header, which is kept as it was".
[[nodiscard]] std::string pastCopierHeaderText();

// The warning's text (without the program's name or "warning: ") when the
// evidence says an IPS patch was made for the other layout, or nothing.
[[nodiscard]] std::string describeIpsLayout(const std::filesystem::path &patchPath,
                                            const std::filesystem::path &image, std::uint64_t size,
                                            const IpsLayoutEvidence &evidence);

// Why a checksum fix is refused when `choice` is a fault (checkHeaderChoice
// of the image's bytes with `header`), ending "Nothing written.".
[[nodiscard]] std::string describeHeaderChoice(const std::filesystem::path &image, std::uint64_t size,
                                               bool header, const HeaderChoice &choice);

// "\"PATCH\" does not apply to \"IMAGE\": REASON; nothing written.", or
// another `outcome` (the page's "nothing changed").
[[nodiscard]] std::string notApplied(const std::filesystem::path &patchPath,
                                     const std::filesystem::path &image, const std::string &reason,
                                     std::string_view outcome = "nothing written");

} // namespace rq::rom
