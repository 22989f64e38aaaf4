// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Replacing runs of bytes inside an existing file so that a failure never
// leaves it torn without saying so: space is reserved before the first
// byte, and the old bytes are written back when a write or the flush fails.

#include "file/file_handle.h"

#include <cstdint>
#include <span>
#include <string>

namespace rq::file {

struct Replacement {
    std::uint64_t offset;
    std::span<const std::byte> bytes;    // what goes there
    std::span<const std::byte> previous; // what is there now, read through the same file
    std::string what;                    // "the names": how messages call the run
};

// Writes every run into `file` (open for reading and writing, normally under
// lockForWriting()), flushes and closes it. In order: reserves every run's
// blocks, refusing with nothing written when the space is not there;
// writes; flushes; checks that the size is what it was before the first
// byte. A failed write or flush after the first byte writes the `previous`
// bytes back and flushes again. Every FileError then says what became of
// the file: that nothing was written, that it was restored and is as it
// was, or that it is damaged and which byte ranges hold new and which old
// bytes. A run never reaches past the end of the file (throws Size first).
void replaceInPlace(ReadWriteFile &file, std::span<const Replacement> runs);

} // namespace rq::file
