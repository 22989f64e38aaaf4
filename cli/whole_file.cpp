// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/whole_file.h"

#include "cli/command_error.h"
#include "rom/file_error.h"
#include "rom/file_handle.h"

#include <optional>
#include <random>
#include <string>

namespace rq::cli {
namespace {

using rom::FileError;
using rom::FileHandle;

// A new file beside the target, under a name nobody else uses; removed
// again unless it was moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path &target) {
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device seed;
        std::mt19937 random(seed());
        std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
        // A name taken already is tried again under another, as mkstemp does.
        for (int attempt = 0;; ++attempt) {
            std::string suffix(6, ' ');
            for (auto &letter : suffix)
                letter = kLetters[pick(random)];
            m_path = target.parent_path() / ("." + target.filename().string() + "." + suffix);
            try {
                m_file.emplace(m_path, FileHandle::Mode::CreateNew);
                return;
            } catch (const FileError &error) {
                if (error.reason() != std::errc::file_exists || attempt == 100) throw;
            }
        }
    }
    ~TemporaryFile() {
        m_file.reset();
        std::error_code ignored;
        if (!m_kept) std::filesystem::remove(m_path, ignored);
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    void write(std::span<const std::uint8_t> bytes) {
        m_file->writeAt(0, std::as_bytes(bytes));
        m_file->flushAndClose();
    }

    void moveTo(const std::filesystem::path &target) {
        rom::replaceFile(m_path, target);
        m_kept = true;
    }

private:
    std::filesystem::path m_path;
    std::optional<FileHandle> m_file;
    bool m_kept = false;
};

} // namespace

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path &path, std::uint64_t limit) {
    FileHandle file(path, FileHandle::Mode::ReadOnly);
    if (file.size() > limit)
        throw CommandError("\"" + path.string() + "\" has " + std::to_string(file.size()) +
                           " bytes, more than the " + std::to_string(limit) + " this command reads.");
    std::vector<std::uint8_t> bytes(file.size());
    file.readAt(0, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

void writeNewFile(const std::filesystem::path &path, std::span<const std::uint8_t> bytes) {
    TemporaryFile temporary(path);
    temporary.write(bytes);
    temporary.moveTo(path);
}

} // namespace rq::cli
