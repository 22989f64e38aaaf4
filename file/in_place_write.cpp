// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "file/in_place_write.h"

#include "text/hex_digits.h"

#include <optional>
#include <vector>

namespace rq::file {
namespace {

std::string hexOffset(std::uint64_t offset) { return text::hexNumber(offset, 6); }

// What one run holds after a failure: new bytes in [restored, written), old
// ones everywhere else.
struct RunState {
    std::size_t written = 0;
    std::size_t restored = 0;
};

std::string describeRange(std::uint64_t from, std::uint64_t to) {
    return hexOffset(from) + " to " + hexOffset(to - 1);
}

// "the names at 0xC0D69 to 0xC0FFF hold new bytes, 0xC1000 to 0xC1CCA old
// ones; the type words at 0x3FB512 to 0x3FB6F3 old ones"
std::string describeDamage(std::span<const Replacement> runs, const std::vector<RunState> &states) {
    std::string text;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const auto &run = runs[k];
        const auto begin = run.offset;
        const auto end = run.offset + run.bytes.size();
        const auto newFrom = begin + states[k].restored;
        const auto newTo = begin + std::max(states[k].written, states[k].restored);
        std::vector<std::string> parts;
        if (newFrom > begin) parts.push_back(describeRange(begin, newFrom) + " hold the old bytes");
        if (newTo > newFrom) parts.push_back(describeRange(newFrom, newTo) + " hold the new bytes");
        if (end > newTo) parts.push_back(describeRange(newTo, end) + " hold the old bytes");
        if (!text.empty()) text += "; ";
        text += run.what + " at ";
        for (std::size_t p = 0; p < parts.size(); ++p)
            text += (p == 0 ? "" : ", ") + parts[p];
    }
    return text;
}

// "the names at 0xC0D69 to 0xC1CCA and the type words at 0x3FB512 to 0x3FB6F3"
std::string describeWritten(std::span<const Replacement> runs, const std::vector<RunState> &states) {
    std::string text;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (states[k].written == 0) continue;
        if (!text.empty()) text += " and ";
        text += runs[k].what + " at " + describeRange(runs[k].offset, runs[k].offset + states[k].written);
    }
    return text;
}

// Writes back what was replaced; the first failure of the restore, if any.
std::optional<FileError> restore(ReadWriteFile &file, std::span<const Replacement> runs,
                                 std::vector<RunState> &states) {
    try {
        for (std::size_t k = 0; k < runs.size(); ++k)
            if (states[k].written > 0)
                file.writeAt(runs[k].offset, runs[k].previous.first(states[k].written), &states[k].restored);
    } catch (const FileError &error) {
        return error;
    }
    try {
        file.sync();
    } catch (const FileError &error) {
        return error;
    }
    return std::nullopt;
}

[[noreturn]] void failWrite(ReadWriteFile &file, const FileError &failure, std::span<const Replacement> runs,
                            std::vector<RunState> &states) {
    bool anyWritten = false;
    for (const auto &state : states)
        anyWritten = anyWritten || state.written > 0;
    if (!anyWritten) throw FileError(failure, "Nothing was written; the file is as it was.");
    const auto restoreFailure = restore(file, runs, states);
    if (!restoreFailure) throw FileError(failure, "The file was restored and is as it was.");
    const std::string why = restoreFailure->reason() ? restoreFailure->reason().message() : "unknown reason";
    if (restoreFailure->operation() == FileError::Operation::Flush)
        throw FileError(failure, "The old bytes were written back, but flushing them failed too (" + why +
                                     "), so the file may be damaged: the disk may hold old or new bytes in " +
                                     describeWritten(runs, states) + ".");
    throw FileError(failure, "Writing the old bytes back failed too (" + why +
                                 "), so the file is damaged: " + describeDamage(runs, states) + ".");
}

} // namespace

void replaceInPlace(ReadWriteFile &file, std::span<const Replacement> runs) {
    // The bytes to replace were read through this file; a file renamed over
    // its name since then is another image.
    if (!file.stillNamedByPath())
        throw FileError(FileError::Operation::Replaced, file.path(), {},
                        "another program put it in place (renamed it over the old one) after the old one "
                        "was read, so nothing was written and neither file was changed");
    const std::uint64_t sizeBefore = file.currentSize();
    for (const auto &run : runs)
        if (run.offset + run.bytes.size() > sizeBefore)
            throw FileError::tooSmall(file.path(), sizeBefore, run.offset + run.bytes.size());
    // Every block is reserved before the first byte is written, so that the
    // writes cannot fail half-way on a full disk.
    try {
        for (const auto &run : runs)
            file.reserve(run.offset, run.bytes.size());
    } catch (const FileError &error) {
        throw FileError(error, "Nothing was written; the file is as it was.");
    }

    std::vector<RunState> states(runs.size());
    try {
        for (std::size_t k = 0; k < runs.size(); ++k)
            file.writeAt(runs[k].offset, runs[k].bytes, &states[k].written);
        file.sync();
    } catch (const FileError &error) {
        failWrite(file, error, runs, states);
    }

    if (!file.stillNamedByPath())
        throw FileError(FileError::Operation::Replaced, file.path(), {},
                        "another program put it in place (renamed it over the old one) during the write: " +
                            describeWritten(runs, states) +
                            " went into the old file, which no longer has the name, and the file now there "
                            "was not changed");
    // A program that ignores the lock may have shortened the file meanwhile,
    // and a write past its new end extended it again with zeros.
    const std::uint64_t sizeAfter = file.currentSize();
    if (sizeAfter != sizeBefore)
        throw FileError(FileError::Operation::SizeChanged, file.path(), {},
                        "from " + std::to_string(sizeBefore) + " to " + std::to_string(sizeAfter) +
                            " bytes, so another program changed it at the same time; check its content");
    file.close();
}

} // namespace rq::file
