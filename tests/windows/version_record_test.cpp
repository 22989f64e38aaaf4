// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Reads each built program's version record back with Windows' own reader
// (version.dll), as Explorer's Properties box does.
#include "file/path_text.h"
#include "rq_version.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Each program the build lists becomes one test case. builtPrograms() splits the list, the test
// loads the file at path into one buffer, and the fixed numbers and then the strings are read out
// of that buffer. The name must equal the record's InternalName and, with ".exe" added, its
// OriginalFilename.
struct Program {
    std::string name;
    std::string path;
};

// RQ_PROGRAMS: "name=path,name=path", from the build.
std::vector<Program> builtPrograms() {
    std::vector<Program> programs;
    std::istringstream list(RQ_PROGRAMS);
    std::string item;
    while (std::getline(list, item, ',')) {
        // Only the first '=' splits, so a path may hold another one, but a comma in it would end
        // the item early.
        const auto equals = item.find('=');
        programs.push_back({item.substr(0, equals), item.substr(equals + 1)});
    }
    return programs;
}

class VersionRecordTest : public ::testing::TestWithParam<Program> {};

std::string text(const std::vector<char> &record, const std::wstring &key) {
    void *value = nullptr;
    UINT length = 0;
    // Only this language and code page block is searched; a string filed under another one comes
    // back as "(none)".
    const std::wstring query = L"\\StringFileInfo\\040904B0\\" + key;
    if (!::VerQueryValueW(record.data(), query.c_str(), &value, &length) || length == 0) return "(none)";
    // For strings the length counts characters, terminator included, so trailing nulls must go or
    // the comparisons with plain text would fail.
    std::wstring wide(static_cast<const wchar_t *>(value), length);
    while (!wide.empty() && wide.back() == L'\0')
        wide.pop_back();
    return rq::file::utf8Of(wide);
}

TEST_P(VersionRecordTest, CarriesTheProjectVersion) {
    const std::wstring path = rq::file::pathFromUtf8(GetParam().path).native();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_NE(size, 0u) << GetParam().path << " has no version record";
    std::vector<char> record(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, record.data()));

    void *value = nullptr;
    UINT length = 0;
    // The root block gives a pointer into record, not a copy, so record must outlive fixed.
    ASSERT_TRUE(::VerQueryValueW(record.data(), L"\\", &value, &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    using namespace rq::version;
    // Each DWORD packs two 16-bit parts: version 1.5.2 has 0x00010005 in MS and 2 in the high word
    // of LS.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), kMajor);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), kMinor);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), kPatch);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The minor number is padded to two digits and the patch left out: 1 and 5 give "1.05", 1 and
    // 12 give "1.12".
    const std::string shortVersion =
        std::to_string(kMajor) + (kMinor < 10 ? ".0" : ".") + std::to_string(kMinor);
    EXPECT_EQ(text(record, L"ProductVersion"), shortVersion);
    EXPECT_EQ(text(record, L"FileVersion"), shortVersion);
    EXPECT_EQ(text(record, L"ProductName"), "RQ Item Name Edit");
    EXPECT_EQ(text(record, L"InternalName"), GetParam().name);
    EXPECT_EQ(text(record, L"OriginalFilename"), GetParam().name + ".exe");
    EXPECT_NE(text(record, L"FileDescription"), "(none)");
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionRecordTest, ::testing::ValuesIn(builtPrograms()),
                         [](const auto &info) {
                             // GoogleTest refuses '-' in a parameter name, and duplicates too, so
                             // names must still differ after the swap.
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
