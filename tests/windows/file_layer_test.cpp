// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The file layer on what only Windows has: UTF-16 names, folders that cannot
// be opened as files, the read-only attribute, files another program holds
// without sharing or under a LockFileEx lock, devices and pipes, sparse
// files; the new-file writer on the same, its hidden temporary file and the
// marks it keeps; and the real rq-items.exe, started as Windows starts it.
#include "cli/cli.h"
#include "file/file_handle.h"
#include "file/path_text.h"
#include "file/whole_file.h"
#include "rom/image_file.h"
#include "tests/support/stream_cli.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winioctl.h>

namespace {

namespace fs = std::filesystem;
using rq::file::FileError;
using rq::file::kindAt;
using rq::file::pathFromUtf8;
using rq::file::PathKind;
using rq::file::utf8Of;
using rq::rom::ItemTable;
using rq::testing::SyntheticImage;

// A name with Latin, Greek and Japanese letters: none of them survives the
// ANSI code page of a Western Windows.
const std::string kForeignName = "\xC3\xADtem-\xCE\xA9-\xE5\x90\x8D\xE5\x89\x8D.smc"; // ítem-Ω-名前.smc

struct Finished {
    DWORD status = 0;
    std::string out;
};

// Starts COMMANDLINE with standard input IN (null: none at all) and standard output and error
// OUT, which it inherits; false (GetLastError() says why) if it could not.
bool startProcess(const std::wstring &commandLine, HANDLE in, HANDLE out, PROCESS_INFORMATION &process) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = out;
    std::wstring line = commandLine;
    return ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process) != FALSE;
}

// A child process with its standard input and output on pipes (without
// `withInput`, started with no standard input at all).
class Child {
public:
    explicit Child(const std::wstring &commandLine, bool withInput = true) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childIn = nullptr;
        HANDLE childOut = nullptr;
        if (!::CreatePipe(&childIn, &m_in, &inherit, 0) || !::CreatePipe(&m_out, &childOut, &inherit, 0))
            throw std::runtime_error("CreatePipe failed");
        ::SetHandleInformation(m_in, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
        const bool started = startProcess(commandLine, withInput ? childIn : nullptr, childOut, m_process);
        ::CloseHandle(childIn);
        ::CloseHandle(childOut);
        if (!started) throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
    }
    ~Child() {
        if (m_in != nullptr) ::CloseHandle(m_in);
        ::WaitForSingleObject(m_process.hProcess, INFINITE);
        ::CloseHandle(m_out);
        ::CloseHandle(m_process.hProcess);
        ::CloseHandle(m_process.hThread);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    std::string readLine() {
        std::string line;
        char c = 0;
        DWORD got = 0;
        while (::ReadFile(m_out, &c, 1, &got, nullptr) && got == 1 && c != '\n')
            line += c;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    // Hands `text` to its standard input (all of it: the child reads on).
    void write(std::string_view text) {
        DWORD put = 0;
        while (!text.empty() &&
               ::WriteFile(m_in, text.data(), static_cast<DWORD>(text.size()), &put, nullptr))
            text.remove_prefix(put);
    }
    // Ends it at once, as Task Manager or a power cut would.
    void kill() { ::TerminateProcess(m_process.hProcess, 1); }
    Finished finish() {
        ::CloseHandle(m_in);
        m_in = nullptr;
        Finished result;
        char buffer[4096];
        DWORD got = 0;
        while (::ReadFile(m_out, buffer, sizeof buffer, &got, nullptr) && got > 0)
            result.out.append(buffer, got);
        ::WaitForSingleObject(m_process.hProcess, INFINITE);
        ::GetExitCodeProcess(m_process.hProcess, &result.status);
        return result;
    }

private:
    HANDLE m_in = nullptr;
    HANDLE m_out = nullptr;
    PROCESS_INFORMATION m_process{};
};

std::wstring commandLine(const std::vector<fs::path> &words) {
    std::wstring line;
    for (const auto &word : words)
        line += (line.empty() ? L"\"" : L" \"") + word.native() + L"\"";
    return line;
}

// Another program that has the file: open and shared with no one, or with
// `how` given, as tests/windows/hold_file.cpp says.
class Holder {
public:
    explicit Holder(const fs::path &file, const std::wstring &how = {})
        : m_child(how.empty() ? commandLine({RQ_HOLD_FILE_PATH, file})
                              : commandLine({RQ_HOLD_FILE_PATH, how, file})) {
        const std::string said = m_child.readLine();
        if (said != "held")
            throw std::runtime_error("the holder could not hold " + utf8Of(file) + ": " + said);
    }
    void kill() { m_child.kill(); }

private:
    Child m_child;
};

// A pipe's server end, waiting for as many clients as the test opens it.
class PipeServer {
public:
    explicit PipeServer(const fs::path &name) {
        for (auto &instance : m_instances) {
            instance.pipe = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                               PIPE_TYPE_BYTE, kInstances, 512, 512, 0, nullptr);
            if (instance.pipe == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipeW failed");
            instance.waiting.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
            ::ConnectNamedPipe(instance.pipe, &instance.waiting);
        }
    }
    ~PipeServer() {
        for (auto &instance : m_instances) {
            ::CancelIo(instance.pipe);
            ::CloseHandle(instance.pipe);
            ::CloseHandle(instance.waiting.hEvent);
        }
    }
    PipeServer(const PipeServer &) = delete;
    PipeServer &operator=(const PipeServer &) = delete;

private:
    static constexpr DWORD kInstances = 2; // the read and the write
    struct Instance {
        HANDLE pipe = INVALID_HANDLE_VALUE;
        OVERLAPPED waiting{};
    };
    Instance m_instances[kInstances];
};

void makeReadOnly(const fs::path &file) {
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
}

// What a read or a write must end in: success, or this FileError.
struct Outcome {
    std::optional<FileError::Operation> operation; // none: success
    std::optional<std::errc> reason = {};
    std::string detail = {};
};

const Outcome kSuccess{};

// The sentence is one line, names the file in UTF-8, and ends in one full stop.
void expectReadableMessage(const FileError &error, const fs::path &file) {
    const std::string message = error.what();
    EXPECT_NE(message.find("\"" + utf8Of(file) + "\""), std::string::npos) << message;
    EXPECT_TRUE(std::regex_match(message, std::regex(R"([^\r\n]*[^.\s]\.)"))) << message;
    EXPECT_EQ(message.find(":  "), std::string::npos) << message;
    if (error.reason()) {
        EXPECT_EQ(error.reason().category(), std::system_category()) << message;
    }
}

void expectOutcome(const std::function<void()> &attempt, const Outcome &expected, const fs::path &file) {
    try {
        attempt();
        EXPECT_FALSE(expected.operation) << "succeeded on " << utf8Of(file);
    } catch (const FileError &error) {
        ASSERT_TRUE(expected.operation) << error.what();
        EXPECT_EQ(error.operation(), *expected.operation) << error.what();
        if (expected.reason) {
            EXPECT_EQ(error.reason(), *expected.reason) << error.what();
        }
        if (!expected.detail.empty()) {
            EXPECT_NE(std::string(error.what()).find(expected.detail), std::string::npos) << error.what();
        }
        expectReadableMessage(error, file);
    }
}

// The row tables below prepare their paths through these members.
class WindowsFileTest : public ::testing::Test {
public:
    rq::testing::TempDir dir;
    std::optional<Holder> holder;
    std::optional<PipeServer> pipe;
    std::vector<std::uint8_t> saved; // what saveImage put in the file

    // The temporary folder goes, read-only files and all.
    void TearDown() override {
        holder.reset();
        for (const auto &entry : fs::recursive_directory_iterator(dir.path()))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    // The file's bytes, and the folder's names, once nothing holds it any more.
    std::vector<std::uint8_t> bytesAfterRelease(const fs::path &file) {
        holder.reset();
        return SyntheticImage::readFile(file);
    }
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(dir.path()))
            names.push_back(utf8Of(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
};

// readTables and writeTables on each kind of path; a write that succeeds
// changes exactly the tables, one that fails changes no byte.
struct TablesCase {
    const char *name;
    std::function<fs::path(WindowsFileTest &)> prepare;
    Outcome read;
    Outcome write;
};

void PrintTo(const TablesCase &row, std::ostream *out) { *out << row.name; }

class TablesTest : public WindowsFileTest, public ::testing::WithParamInterface<TablesCase> {};

TEST_P(TablesTest, ReadAndWriteEndAsExpected) {
    const TablesCase &row = GetParam();
    const fs::path file = row.prepare(*this);
    const bool isImage = !saved.empty();
    const std::vector<std::uint8_t> before = saved;

    expectOutcome([&] { (void)rq::rom::readTables(file); }, row.read, file);

    SyntheticImage expected(rq::testing::ImageOptions{.seed = 5});
    ItemTable table{};
    for (std::size_t i = 0; i < rq::rom::kItemCount; ++i) {
        table.ItemNames[i].fill(static_cast<std::uint8_t>(i));
        expected.setName(i, table.ItemNames[i]);
    }
    for (std::size_t i = 0; i < rq::rom::kTypedItemCount; ++i) {
        table.ItemTypePointers[i] = rq::rom::kTypePointers.at(i % rq::rom::kTypeCount);
        expected.setType(i, static_cast<std::uint8_t>(i % rq::rom::kTypeCount));
    }
    expectOutcome([&] { rq::rom::writeTables(file, table); }, row.write, file);

    if (!isImage) {
        EXPECT_FALSE(fs::is_regular_file(file)) << "a file appeared at " << utf8Of(file);
        return;
    }
    const auto after = bytesAfterRelease(file);
    if (row.write.operation) {
        EXPECT_EQ(after, before) << "a failed write changed " << utf8Of(file);
    } else {
        EXPECT_EQ(after, expected.bytes()) << "the write did not leave exactly the new tables";
    }
}

fs::path saveImage(WindowsFileTest &test, const std::string &utf8Name) {
    const fs::path file = test.dir.path() / pathFromUtf8(utf8Name);
    const SyntheticImage image(rq::testing::ImageOptions{.seed = 5});
    image.save(file);
    test.saved = image.bytes();
    return file;
}

const Outcome kNotRegular{FileError::Operation::NotRegular};

INSTANTIATE_TEST_SUITE_P(
    Paths, TablesTest,
    ::testing::Values(TablesCase{"NonAsciiName",
                                 [](WindowsFileTest &t) { return saveImage(t, kForeignName); }, kSuccess,
                                 kSuccess},
                      TablesCase{"Folder",
                                 [](WindowsFileTest &t) {
                                     fs::create_directory(t.dir.file("folder.smc"));
                                     return t.dir.file("folder.smc");
                                 },
                                 {kNotRegular.operation, {}, "it is a folder"},
                                 {kNotRegular.operation, {}, "it is a folder"}},
                      TablesCase{"ReadOnlyFile",
                                 [](WindowsFileTest &t) {
                                     const fs::path file = saveImage(t, "read-only.smc");
                                     makeReadOnly(file);
                                     return file;
                                 },
                                 kSuccess, Outcome{FileError::Operation::Open, std::errc::permission_denied}},
                      TablesCase{"HeldOpenByAnotherProgram",
                                 [](WindowsFileTest &t) {
                                     const fs::path file = saveImage(t, kForeignName);
                                     t.holder.emplace(file);
                                     return file;
                                 },
                                 Outcome{FileError::Operation::Open}, Outcome{FileError::Operation::Open}},
                      TablesCase{"MissingFile",
                                 [](WindowsFileTest &t) { return t.dir.path() / pathFromUtf8(kForeignName); },
                                 Outcome{FileError::Operation::Open, std::errc::no_such_file_or_directory},
                                 Outcome{FileError::Operation::Open, std::errc::no_such_file_or_directory}},
                      TablesCase{"Device",
                                 [](WindowsFileTest &) { return fs::path(L"\\\\.\\NUL"); },
                                 {kNotRegular.operation, {}, "it is a device or a console"},
                                 {kNotRegular.operation, {}, "it is a device or a console"}},
                      TablesCase{"Pipe",
                                 [](WindowsFileTest &t) {
                                     const fs::path name =
                                         L"\\\\.\\pipe\\rq-test-" + std::to_wstring(::GetCurrentProcessId());
                                     t.pipe.emplace(name);
                                     return name;
                                 },
                                 {kNotRegular.operation, {}, "it is a pipe"},
                                 {kNotRegular.operation, {}, "it is a pipe"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The reason is the system's own sentence, not a number or a bare code.
TEST_F(WindowsFileTest, MissingFileSaysWhyInWords) {
    const fs::path file = dir.path() / pathFromUtf8(kForeignName);
    try {
        (void)rq::rom::readTables(file);
        FAIL();
    } catch (const FileError &error) {
        const std::string prefix = "Could not open \"" + utf8Of(file) + "\": ";
        const std::string message = error.what();
        ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
        const std::string reason = message.substr(prefix.size());
        EXPECT_TRUE(std::regex_search(reason, std::regex("[A-Za-z]{4,} [a-z]{3,}"))) << reason;
        EXPECT_EQ(reason.find("error"), std::string::npos) << reason;
    }
}

// The new-file writer: all of the bytes or the old file, and never a
// temporary file left behind.
struct NewFileCase {
    const char *name;
    std::function<fs::path(WindowsFileTest &)> prepare;
    Outcome outcome;
};

void PrintTo(const NewFileCase &row, std::ostream *out) { *out << row.name; }

class NewFileTest : public WindowsFileTest, public ::testing::WithParamInterface<NewFileCase> {};

TEST_P(NewFileTest, WritesAllOrLeavesTheOldFile) {
    const NewFileCase &row = GetParam();
    const fs::path target = row.prepare(*this);
    const bool existed = !saved.empty();
    const auto before = saved;
    const auto namesBefore = folderNames();
    std::vector<std::uint8_t> bytes(70000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);

    expectOutcome([&] { rq::file::writeNewFile(target, bytes); }, row.outcome, target);

    holder.reset();
    if (!row.outcome.operation) {
        EXPECT_EQ(SyntheticImage::readFile(target), bytes);
        auto expectedNames = namesBefore;
        if (!existed) expectedNames.push_back(utf8Of(target.filename()));
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(folderNames(), expectedNames) << "a temporary file was left behind";
    } else {
        if (existed) {
            EXPECT_EQ(SyntheticImage::readFile(target), before) << "a failed write changed the file";
        }
        EXPECT_EQ(folderNames(), namesBefore) << "a temporary file was left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NewFileTest,
    ::testing::Values(
        NewFileCase{"NewNonAsciiName",
                    [](WindowsFileTest &t) { return t.dir.path() / pathFromUtf8(kForeignName); }, kSuccess},
        NewFileCase{"ReplacesAFile", [](WindowsFileTest &t) { return saveImage(t, kForeignName); }, kSuccess},
        NewFileCase{"HeldOpenByAnotherProgram",
                    [](WindowsFileTest &t) {
                        const fs::path file = saveImage(t, "held.bps");
                        t.holder.emplace(file);
                        return file;
                    },
                    Outcome{FileError::Operation::Rename}},
        NewFileCase{"ReadOnlyFile",
                    [](WindowsFileTest &t) {
                        const fs::path file = saveImage(t, "read-only.bps");
                        makeReadOnly(file);
                        return file;
                    },
                    Outcome{FileError::Operation::Rename, std::errc::permission_denied, "it is read-only"}},
        NewFileCase{"Folder",
                    [](WindowsFileTest &t) {
                        fs::create_directory(t.dir.file("folder.bps"));
                        return t.dir.file("folder.bps");
                    },
                    Outcome{FileError::Operation::Rename, {}, "it is a folder"}},
        NewFileCase{"MissingFolder", [](WindowsFileTest &t) { return t.dir.file("missing") / "out.bps"; },
                    Outcome{FileError::Operation::Create, std::errc::no_such_file_or_directory}}),
    [](const auto &info) { return std::string(info.param.name); });

// The new file takes over the hidden and system marks of the file it
// replaces (none of the temporary file's), and is marked changed for backups.
struct MarksCase {
    const char *name;
    std::optional<DWORD> before; // none: no file there yet
};

void PrintTo(const MarksCase &row, std::ostream *out) { *out << row.name; }

class MarksTest : public WindowsFileTest, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(MarksTest, ReplacementKeepsTheMarksOfTheFileItReplaces) {
    const fs::path file = dir.file("marked.bps");
    if (GetParam().before) {
        saveImage(*this, "marked.bps");
        ASSERT_TRUE(::SetFileAttributesW(file.c_str(), *GetParam().before));
    }
    const std::vector<std::uint8_t> bytes(1000, 0x5A);
    rq::file::writeNewFile(file, bytes);
    constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    const DWORD after = ::GetFileAttributesW(file.c_str());
    EXPECT_EQ(after & kMarks, GetParam().before.value_or(0) & kMarks);
    EXPECT_NE(after & FILE_ATTRIBUTE_ARCHIVE, 0u);
    EXPECT_EQ(SyntheticImage::readFile(file), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarksTest,
    ::testing::Values(MarksCase{"NewFile", std::nullopt}, MarksCase{"PlainFile", FILE_ATTRIBUTE_NORMAL},
                      MarksCase{"HiddenSystemFile", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}),
    [](const auto &info) { return std::string(info.param.name); });

// A replacement that is never committed, because the program gave up or was
// killed while writing it, leaves the old file as it was and nothing beside
// it. While it is written it is a hidden file in the same folder.
TEST_F(WindowsFileTest, ReplacementNeverCommittedLeavesNoTemporaryFile) {
    const fs::path file = saveImage(*this, "kept.bps");
    const auto before = saved;
    const auto namesBefore = folderNames();
    {
        rq::file::ReplacementFile replacement(file);
        const std::vector<std::byte> bytes(5000, std::byte{0x33});
        replacement.writeAt(0, bytes);
        std::vector<fs::path> temporary;
        for (const auto &entry : fs::directory_iterator(dir.path()))
            if (entry.path().filename() != file.filename()) temporary.push_back(entry.path());
        ASSERT_EQ(temporary.size(), 1u);
        EXPECT_NE(::GetFileAttributesW(temporary[0].c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
    }
    EXPECT_EQ(folderNames(), namesBefore) << "a replacement given up left its file behind";
    EXPECT_EQ(SyntheticImage::readFile(file), before);

    holder.emplace(file, L"--replace");
    EXPECT_EQ(folderNames().size(), namesBefore.size() + 1);
    holder->kill();
    holder.reset();
    EXPECT_EQ(folderNames(), namesBefore) << "a killed replacement left its file behind";
    EXPECT_EQ(SyntheticImage::readFile(file), before);
}

const Outcome kLockedByAnother{FileError::Operation::Lock, {}, "it is being written by another program"};

// Another program's lock for writing refuses the write before its first
// byte, with the reason in words.
TEST_F(WindowsFileTest, LockHeldByAnotherProgramRefusesTheWrite) {
    const fs::path file = saveImage(*this, kForeignName);
    const auto before = saved;
    holder.emplace(file, L"--lock");
    ItemTable table{}; // zeros everywhere: no byte of it is in the image now
    expectOutcome([&] { rq::rom::writeTables(file, table); }, kLockedByAnother, file);
    EXPECT_EQ(bytesAfterRelease(file), before) << "a refused write changed the file";
}

// The lock belongs to one opening of the file: a second one, in the same
// process, is refused as well, until the first is closed.
TEST_F(WindowsFileTest, LockBelongsToTheOpenFileAndEndsWithIt) {
    const fs::path file = saveImage(*this, "locked.smc");
    rq::file::ReadWriteFile first(file);
    ASSERT_TRUE(first.lockForWriting());
    rq::file::ReadWriteFile second(file);
    expectOutcome([&] { (void)second.lockForWriting(); }, kLockedByAnother, file);
    first.close();
    EXPECT_TRUE(second.lockForWriting());
}

// Reserving space never changes the size or a byte, in an ordinary file and
// in a sparse one whose hole it fills; a range past the end it cannot
// reserve without growing the file, so it reserves nothing there.
struct ReserveCase {
    const char *name;
    bool sparse;
};

void PrintTo(const ReserveCase &row, std::ostream *out) { *out << row.name; }

class ReserveTest : public WindowsFileTest, public ::testing::WithParamInterface<ReserveCase> {};

// The allocated runs of bytes of `file` in [offset, offset + length).
std::vector<FILE_ALLOCATED_RANGE_BUFFER> allocatedRanges(HANDLE file, std::uint64_t offset,
                                                         std::uint64_t length) {
    FILE_ALLOCATED_RANGE_BUFFER asked{};
    asked.FileOffset.QuadPart = static_cast<LONGLONG>(offset);
    asked.Length.QuadPart = static_cast<LONGLONG>(length);
    std::vector<FILE_ALLOCATED_RANGE_BUFFER> ranges(64);
    DWORD got = 0;
    if (!::DeviceIoControl(file, FSCTL_QUERY_ALLOCATED_RANGES, &asked, sizeof asked, ranges.data(),
                           static_cast<DWORD>(ranges.size() * sizeof ranges[0]), &got, nullptr))
        throw std::runtime_error("FSCTL_QUERY_ALLOCATED_RANGES failed: " + std::to_string(::GetLastError()));
    ranges.resize(got / sizeof ranges[0]);
    return ranges;
}

TEST_P(ReserveTest, ChangesNeitherSizeNorBytes) {
    const fs::path file = saveImage(*this, "reserved.smc");
    std::vector<std::uint8_t> expected = saved;
    constexpr std::uint64_t kHole = 0x10000; // 64 KiB from here on read as zeros
    constexpr std::uint64_t kHoleLength = 0x10000;
    if (GetParam().sparse) {
        const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        DWORD ignored = 0;
        FILE_ZERO_DATA_INFORMATION hole{};
        hole.FileOffset.QuadPart = kHole;
        hole.BeyondFinalZero.QuadPart = kHole + kHoleLength;
        const bool punched =
            ::DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr) &&
            ::DeviceIoControl(handle, FSCTL_SET_ZERO_DATA, &hole, sizeof hole, nullptr, 0, &ignored, nullptr);
        const bool sparse = punched && allocatedRanges(handle, kHole, kHoleLength).empty();
        ::CloseHandle(handle);
        if (!sparse || (::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_SPARSE_FILE) == 0)
            GTEST_SKIP() << "this file system makes no sparse files with holes (Wine does not)";
        std::fill(expected.begin() + kHole, expected.begin() + kHole + kHoleLength, 0);
    }

    rq::file::ReadWriteFile handle(file);
    ASSERT_TRUE(handle.lockForWriting());
    // Across the hole's start: old bytes, then the hole.
    EXPECT_TRUE(handle.reserve(kHole - 100, 4420));
    EXPECT_FALSE(handle.reserve(handle.size() - 10, 20));
    EXPECT_EQ(handle.currentSize(), expected.size());
    handle.close();
    EXPECT_EQ(SyntheticImage::readFile(file), expected);
    if (GetParam().sparse) {
        // The part of the hole that was reserved has its blocks now.
        const HANDLE reader = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        const auto ranges = allocatedRanges(reader, kHole, 4420 - 100);
        ::CloseHandle(reader);
        ASSERT_EQ(ranges.size(), 1u);
        EXPECT_LE(ranges[0].FileOffset.QuadPart, static_cast<LONGLONG>(kHole));
        EXPECT_GE(ranges[0].FileOffset.QuadPart + ranges[0].Length.QuadPart,
                  static_cast<LONGLONG>(kHole + 4320));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReserveTest,
                         ::testing::Values(ReserveCase{"Ordinary", false},
                                           ReserveCase{"SparseWithAHole", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A named pipe's server, in a thread of its own, that writes `bytes` to the
// one client that connects and then closes its end: a stream with no size.
class PipeWriter {
public:
    PipeWriter(const fs::path &name, std::string bytes) {
        m_pipe = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                    4096, 0, nullptr);
        if (m_pipe == INVALID_HANDLE_VALUE) throw std::runtime_error("CreateNamedPipeW failed");
        m_thread = std::thread([this, bytes = std::move(bytes)] {
            if (::ConnectNamedPipe(m_pipe, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED) {
                std::string_view left = bytes;
                DWORD put = 0;
                while (!left.empty() &&
                       ::WriteFile(m_pipe, left.data(), static_cast<DWORD>(left.size()), &put, nullptr))
                    left.remove_prefix(put);
                ::FlushFileBuffers(m_pipe); // until the client has read it all, or gone
            }
            ::CloseHandle(m_pipe); // the end of the stream
        });
    }
    ~PipeWriter() { m_thread.join(); }
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;

private:
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
    std::thread m_thread;
};

fs::path uniquePipeName(const std::wstring &what) {
    static int count = 0;
    return L"\\\\.\\pipe\\rq-" + what + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
}

// ReadStream on a named pipe: all its bytes, in many reads, up to the end the
// writer makes by closing its end; more than the limit is refused by name.
struct PipeStreamCase {
    const char *name;
    std::size_t length;
    std::string detail; // empty: read whole
};

void PrintTo(const PipeStreamCase &row, std::ostream *out) { *out << row.name; }

class PipeStreamTest : public WindowsFileTest, public ::testing::WithParamInterface<PipeStreamCase> {};

TEST_P(PipeStreamTest, ReadsToTheEndOrSaysWhyNot) {
    const PipeStreamCase &row = GetParam();
    std::string bytes(row.length, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 1);
    const fs::path name = uniquePipeName(L"stream");
    std::optional<PipeWriter> writer(std::in_place, name, bytes);
    try {
        rq::file::InputStream input(name);
        const auto got = input.readToEnd(100000);
        input.close();
        writer.reset();
        EXPECT_TRUE(row.detail.empty()) << "read " << got.size() << " bytes";
        EXPECT_EQ(std::string(got.begin(), got.end()), bytes);
    } catch (const FileError &error) {
        writer.reset();
        ASSERT_FALSE(row.detail.empty()) << error.what();
        EXPECT_EQ(error.operation(), FileError::Operation::Read);
        EXPECT_EQ(std::string(error.what()), "Could not read \"" + utf8Of(name) + "\": " + row.detail);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PipeStreamTest,
    ::testing::Values(PipeStreamCase{"Empty", 0, ""}, PipeStreamCase{"AtTheLimitInManyReads", 100000, ""},
                      PipeStreamCase{"OverTheLimit", 300000,
                                     "it holds more than the 100000 bytes this command reads."}),
    [](const auto &info) { return std::string(info.param.name); });

// A dump piped into the real program's `insert`, on its standard input
// ("-") or through a named pipe given as the file: the image then holds
// exactly the dump's names and types.
enum class Feed { StandardInput, NamedPipe };

class PipedInsertTest : public WindowsFileTest, public ::testing::WithParamInterface<Feed> {};

TEST_P(PipedInsertTest, PutsTheWholeDumpIntoTheImage) {
    const fs::path image = saveImage(*this, kForeignName);
    SyntheticImage edited(rq::testing::ImageOptions{.seed = 5});
    for (std::size_t i = 0; i < rq::rom::kItemCount; i += 3)
        edited.setName(
            i, {static_cast<std::uint8_t>(160 + i % 50), 161, 162, 255, 255, 255, 255, 255, 255, 255, 255});
    for (std::size_t i = 0; i < rq::rom::kTypedItemCount; i += 5)
        edited.setType(i, static_cast<std::uint8_t>(i % rq::rom::kTypeCount));
    const fs::path editedFile = dir.file("edited.smc");
    edited.save(editedFile);
    ASSERT_NE(edited.bytes(), saved);
    std::ostringstream dump;
    std::ostringstream ignored;
    ASSERT_EQ(rq::cli::run(std::vector<std::string>{"dump", utf8Of(editedFile)}, dump, ignored),
              rq::cli::kExitSuccess);

    Finished inserted;
    if (GetParam() == Feed::StandardInput) {
        Child insert(commandLine({RQ_ITEMS_PATH, L"insert", image, L"-"}));
        insert.write(dump.str());
        inserted = insert.finish();
    } else {
        const fs::path name = uniquePipeName(L"dump");
        PipeWriter writer(name, dump.str());
        inserted = Child(commandLine({RQ_ITEMS_PATH, L"insert", image, name})).finish();
    }
    EXPECT_EQ(inserted.status, 0u) << inserted.out;
    EXPECT_EQ(SyntheticImage::readFile(image), edited.bytes()) << inserted.out;
}

INSTANTIATE_TEST_SUITE_P(Feeds, PipedInsertTest, ::testing::Values(Feed::StandardInput, Feed::NamedPipe),
                         [](const auto &info) {
                             return info.param == Feed::StandardInput ? "StandardInput" : "NamedPipe";
                         });

// Built without libgettextpo, `po` and PO input refuse before they read
// anything, with what to use instead, and exit status 2; the image stays.
class WithoutPoFilesTest : public WindowsFileTest,
                           public ::testing::WithParamInterface<std::vector<std::wstring>> {};

TEST_P(WithoutPoFilesTest, RefusesWithTheReason) {
    if (RQ_PO_FILES) GTEST_SKIP() << "this rq-items has PO files";
    const fs::path image = saveImage(*this, "image.smc");
    std::vector<fs::path> words{RQ_ITEMS_PATH};
    for (const auto &word : GetParam())
        words.push_back(word == L"IMAGE" ? image : fs::path(word));
    Child child(commandLine(words));
    // Standard input stays open and empty: a command that read it would wait.
    const std::string said = child.readLine();
    const Finished refused = child.finish();
    EXPECT_EQ(said,
              "rq-items: this rq-items was built without PO file support (GNU gettext's libgettextpo was "
              "not found when it was built); use the text form of dump and insert.");
    EXPECT_EQ(refused.status, 2u);
    EXPECT_EQ(SyntheticImage::readFile(image), saved);
}

INSTANTIATE_TEST_SUITE_P(Commands, WithoutPoFilesTest,
                         ::testing::Values(std::vector<std::wstring>{L"po", L"IMAGE"},
                                           std::vector<std::wstring>{L"insert", L"IMAGE", L"names.po"},
                                           std::vector<std::wstring>{L"insert", L"IMAGE", L"-", L"--po"}),
                         [](const auto &info) { return "Row" + std::to_string(info.index); });

// NUL and CON are devices: an output there is written through and never
// replaced by a file; a folder and a missing name are what they are.
TEST_F(WindowsFileTest, DevicesAtOutAreWrittenThroughNeverReplaced) {
    EXPECT_EQ(kindAt("NUL"), PathKind::Stream);
    EXPECT_EQ(kindAt("CON"), PathKind::Stream);
    EXPECT_EQ(kindAt(dir.path()), PathKind::Folder);
    EXPECT_EQ(kindAt(dir.file("missing.bps")), PathKind::Missing);
    const fs::path image = saveImage(*this, "a.smc");
    EXPECT_EQ(kindAt(image), PathKind::RegularFile);
    SyntheticImage edited(rq::testing::ImageOptions{.seed = 5});
    edited.save(dir.file("b.smc"));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(rq::cli::run(std::vector<std::string>{"patch", utf8Of(image), utf8Of(dir.file("b.smc")), "-o",
                                                    utf8Of(dir.file("x.bps"))},
                           out, err),
              0)
        << err.str();
    const auto before = folderNames();
    out.str("");
    const int status = rq::cli::run(
        std::vector<std::string>{"apply", utf8Of(dir.file("x.bps")), utf8Of(image), "-o", "NUL"}, out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str().rfind("\"NUL\": " + std::to_string(edited.bytes().size()) + " bytes written", 0), 0u)
        << out.str();
    EXPECT_EQ(folderNames(), before);
    // CON takes a line where the process has a console, and where it has
    // none (a test run) the open says why; no file named CON either way.
    try {
        rq::file::writeThroughStream(dir.file("CON"), std::vector<std::uint8_t>{'o', 'k', '\n'});
    } catch (const FileError &error) {
        EXPECT_EQ(error.operation(), FileError::Operation::Open) << error.what();
        expectReadableMessage(error, dir.file("CON"));
    }
    EXPECT_EQ(kindAt(dir.file("con")), PathKind::Stream);
    EXPECT_EQ(folderNames(), before);
}

// Started with no standard input, `insert -` says so in those words.
TEST_F(WindowsFileTest, ClosedStandardInputIsSaidToBeClosed) {
    const fs::path image = saveImage(*this, "a.smc");
    const Finished run = Child(commandLine({RQ_ITEMS_PATH, L"insert", image, L"-"}), false).finish();
    EXPECT_EQ(run.status, 1u) << run.out;
    EXPECT_NE(run.out.find("\"<stdin>\": standard input is closed."), std::string::npos) << run.out;
    EXPECT_EQ(SyntheticImage::readFile(image), saved);
}

// A read-only file at OUT is refused in those words, and keeps its bytes.
TEST_F(WindowsFileTest, ReadOnlyOutIsRefusedNamingIt) {
    const fs::path image = saveImage(*this, "a.smc");
    SyntheticImage edited(rq::testing::ImageOptions{.seed = 5});
    edited.save(dir.file("b.smc"));
    const fs::path out = dir.file("locked.bps");
    SyntheticImage::writeFile(out, {'o', 'l', 'd'});
    ::SetFileAttributesW(out.c_str(), FILE_ATTRIBUTE_READONLY);
    std::ostringstream said;
    std::ostringstream err;
    EXPECT_EQ(rq::cli::run(std::vector<std::string>{"patch", utf8Of(image), utf8Of(dir.file("b.smc")), "-o",
                                                    utf8Of(out)},
                           said, err),
              1);
    EXPECT_NE(err.str().find("\"" + utf8Of(out) + "\": it is read-only."), std::string::npos) << err.str();
    EXPECT_EQ(SyntheticImage::readFile(out), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// The real program, started with a UTF-16 command line as Explorer or cmd
// start it: the names reach the file layer whole, and its output is the
// same bytes the library hands out (no "\r\n" added).
TEST_F(WindowsFileTest, RqItemsTakesNonAsciiNamesFromTheCommandLine) {
    const fs::path image = saveImage(*this, kForeignName);
    std::ostringstream expectedOut;
    std::ostringstream ignored;
    const std::vector<std::string> arguments{"dump", utf8Of(image)};
    ASSERT_EQ(rq::cli::run(arguments, expectedOut, ignored), rq::cli::kExitSuccess);

    Finished dump = Child(commandLine({RQ_ITEMS_PATH, L"dump", image})).finish();
    EXPECT_EQ(dump.status, 0u) << dump.out;
    EXPECT_EQ(dump.out, expectedOut.str());

    const fs::path missing = dir.path() / pathFromUtf8("n\xC3\xBA"
                                                       "mero-" +
                                                       kForeignName);
    Finished failed = Child(commandLine({RQ_ITEMS_PATH, L"check", missing})).finish();
    EXPECT_NE(failed.status, 0u);
    EXPECT_NE(failed.out.find("\"" + utf8Of(missing) + "\""), std::string::npos) << failed.out;
}

// rq-items.exe with its standard output and error on OUT (a file or NUL,
// inherited as it is); returns the exit status.
DWORD runWithOutput(const std::wstring &commandLine, HANDLE out) {
    PROCESS_INFORMATION process{};
    if (!startProcess(commandLine, nullptr, out, process))
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(::GetLastError()));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    return status;
}

// An image whose item 0 is named “Hola”: codes 225 and 226 are the quotes,
// beyond ASCII in UTF-8.
fs::path saveQuotedName(WindowsFileTest &test) {
    SyntheticImage image(rq::testing::ImageOptions{.seed = 5});
    auto name = rq::testing::typedName(" Hola");
    name[0] = 225;
    name[5] = 226;
    image.setName(0, name);
    const fs::path file = test.dir.file("quoted.smc");
    image.save(file);
    return file;
}

// Anywhere but on a console the output is the bytes rq-items writes on
// every system: into a file, as into a pipe (above), and NUL, a character
// device that is no console, takes them without a failure.
TEST_F(WindowsFileTest, RqItemsWritesTheSameBytesToAFileAndToNul) {
    const fs::path image = saveQuotedName(*this);
    std::ostringstream expectedOut;
    std::ostringstream ignored;
    ASSERT_EQ(rq::cli::run(std::vector<std::string>{"dump", utf8Of(image)}, expectedOut, ignored),
              rq::cli::kExitSuccess);
    ASSERT_NE(expectedOut.str().find("\xE2\x80\x9CHola\xE2\x80\x9D"), std::string::npos);

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const fs::path outPath = dir.file("dump.txt");
    const HANDLE file = ::CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(runWithOutput(commandLine({RQ_ITEMS_PATH, L"dump", image}), file), 0u);
    ::CloseHandle(file);
    std::ifstream written(outPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), expectedOut.str());

    const HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    EXPECT_EQ(runWithOutput(commandLine({RQ_ITEMS_PATH, L"dump", image}), nul), 0u);
    ::CloseHandle(nul);
}

} // namespace
