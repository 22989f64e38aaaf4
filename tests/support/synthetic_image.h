// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Synthetic ROM images for tests and benchmarks: seeded noise everywhere, so
// that a stray byte shows, with valid item tables at their offsets.

#include "rom/item_table.h"
#include "rom/item_types.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rq::testing {

inline constexpr std::uint64_t kImageSize = 4 * 1024 * 1024; // the American image: 4 MiB

struct ImageOptions {
    std::uint64_t size = kImageSize;
    std::uint32_t seed = 1;
    std::uint64_t shift = 0;   // a copier header in front: 512
    bool validPointers = true; // false: the pointer table keeps its noise
};

class SyntheticImage {
public:
    explicit SyntheticImage(ImageOptions options = {}) : m_options(options), m_bytes(options.size) {
        std::mt19937 noise(options.seed);
        // Four bytes from each draw: sanitizer builds are slow per element.
        std::vector<std::uint32_t> words((options.size + 3) / 4);
        std::generate(words.begin(), words.end(), std::ref(noise));
        if (!m_bytes.empty()) std::memcpy(m_bytes.data(), words.data(), m_bytes.size());
        if (options.validPointers && options.size >= rom::kMinimumImageSize + options.shift)
            for (std::size_t i = 0; i < rom::kTypedItemCount; ++i)
                setType(i, static_cast<std::uint8_t>(noise() % rom::kTypeCount));
    }

    [[nodiscard]] std::vector<std::uint8_t> &bytes() { return m_bytes; }
    [[nodiscard]] const std::vector<std::uint8_t> &bytes() const { return m_bytes; }

    [[nodiscard]] std::uint64_t namesOffset() const { return rom::kNamesOffset + m_options.shift; }
    [[nodiscard]] std::uint64_t pointersOffset() const { return rom::kPointersOffset + m_options.shift; }

    void setWord(std::size_t item, std::uint16_t word) {
        at(pointersOffset() + 2 * item) = static_cast<std::uint8_t>(word & 0xFF);
        at(pointersOffset() + 2 * item + 1) = static_cast<std::uint8_t>(word >> 8);
    }
    void setType(std::size_t item, std::uint8_t type) {
        setWord(item, static_cast<std::uint16_t>(rom::kTypePointers.at(type)));
    }
    void setName(std::size_t item, const text::Name &name) {
        for (std::size_t k = 0; k < name.size(); ++k)
            at(namesOffset() + item * text::kNameLength + k) = name[k];
    }
    [[nodiscard]] text::Name name(std::size_t item) const {
        text::Name name{};
        for (std::size_t k = 0; k < name.size(); ++k)
            name[k] = m_bytes.at(namesOffset() + item * text::kNameLength + k);
        return name;
    }
    [[nodiscard]] std::uint16_t word(std::size_t item) const {
        return static_cast<std::uint16_t>(m_bytes.at(pointersOffset() + 2 * item) |
                                          (m_bytes.at(pointersOffset() + 2 * item + 1) << 8));
    }

    void save(const std::filesystem::path &path) const { writeFile(path, m_bytes); }

    static void writeFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write test file " + path.string() + ": " + std::strerror(errno));
    }
    // Throws when the file cannot be read, so that two failed reads never
    // compare equal.
    static std::vector<std::uint8_t> readFile(const std::filesystem::path &path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in)
            throw std::runtime_error("cannot open test file " + path.string() + ": " + std::strerror(errno));
        const std::streamoff size = in.tellg();
        if (size < 0) throw std::runtime_error("cannot tell the size of test file " + path.string());
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            throw std::runtime_error("cannot read test file " + path.string() + ": " + std::strerror(errno));
        return bytes;
    }

private:
    std::uint8_t &at(std::uint64_t offset) { return m_bytes.at(offset); }

    ImageOptions m_options;
    std::vector<std::uint8_t> m_bytes;
};

// `size` bytes of seeded noise, one draw each: the same seed gives the same
// bytes, and a shorter run is the start of a longer one.
inline std::vector<std::uint8_t> noiseBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto &byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// The offsets where two byte strings differ. Where one is longer, the first
// offset past the shorter one counts as a difference too, so a changed size
// shows.
inline std::vector<std::size_t> differences(const std::vector<std::uint8_t> &a,
                                            const std::vector<std::uint8_t> &b) {
    std::vector<std::size_t> offsets;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) offsets.push_back(i);
    if (a.size() != b.size()) offsets.push_back(common);
    return offsets;
}

// A name as typed on the keyboard: each character's code, blanks after the
// label. Throws on a character without a key or a label longer than a name.
inline text::Name typedName(std::string_view label) {
    if (label.size() > text::kNameLength)
        throw std::invalid_argument("label longer than a name: " + std::string(label));
    text::Name name{};
    name.fill(text::kBlank);
    for (std::size_t k = 0; k < label.size(); ++k) {
        const auto code = text::keyboardCode(static_cast<unsigned char>(label[k]));
        if (!code) throw std::invalid_argument("no key for a character of " + std::string(label));
        name[k] = *code;
    }
    return name;
}

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() /
                 ("rq-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }
    [[nodiscard]] std::filesystem::path file(const std::string &name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace rq::testing
