// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The file layer on what only Windows has: UTF-16 names, folders that cannot
// be opened as files, the read-only attribute, files another program holds
// without sharing, devices and pipes; the new-file writer on the same; and
// the real rq-items.exe, started as Windows starts it.
#include "cli/cli.h"
#include "cli/whole_file.h"
#include "rom/image_file.h"
#include "rom/path_text.h"
#include "tests/support/synthetic_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

namespace fs = std::filesystem;
using rq::rom::FileError;
using rq::rom::ItemTable;
using rq::rom::pathFromUtf8;
using rq::rom::utf8Of;
using rq::testing::SyntheticImage;

// A name with Latin, Greek and Japanese letters: none of them survives the
// ANSI code page of a Western Windows.
const std::string kForeignName = "\xC3\xADtem-\xCE\xA9-\xE5\x90\x8D\xE5\x89\x8D.smc"; // ítem-Ω-名前.smc

struct Finished {
    DWORD status = 0;
    std::string out;
};

// A child process with its standard input and output on pipes.
class Child {
public:
    explicit Child(const std::wstring &commandLine) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE childIn = nullptr;
        HANDLE childOut = nullptr;
        if (!::CreatePipe(&childIn, &m_in, &inherit, 0) || !::CreatePipe(&m_out, &childOut, &inherit, 0))
            throw std::runtime_error("CreatePipe failed");
        ::SetHandleInformation(m_in, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = childIn;
        startup.hStdOutput = childOut;
        startup.hStdError = childOut;
        std::wstring line = commandLine;
        const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                              nullptr, &startup, &m_process);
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

// Another program that has the file open and shares it with no one.
class Holder {
public:
    explicit Holder(const fs::path &file) : m_child(commandLine({RQ_HOLD_FILE_PATH, file})) {
        const std::string said = m_child.readLine();
        if (said != "held")
            throw std::runtime_error("the holder could not open " + utf8Of(file) + ": " + said);
    }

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

    expectOutcome([&] { rq::cli::writeNewFile(target, bytes); }, row.outcome, target);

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
                    Outcome{FileError::Operation::Write}},
        NewFileCase{"ReadOnlyFile",
                    [](WindowsFileTest &t) {
                        const fs::path file = saveImage(t, "read-only.bps");
                        makeReadOnly(file);
                        return file;
                    },
                    Outcome{FileError::Operation::Write, std::errc::permission_denied}},
        NewFileCase{"Folder",
                    [](WindowsFileTest &t) {
                        fs::create_directory(t.dir.file("folder.bps"));
                        return t.dir.file("folder.bps");
                    },
                    {kNotRegular.operation, {}, "it is a folder"}},
        NewFileCase{"MissingFolder", [](WindowsFileTest &t) { return t.dir.file("missing") / "out.bps"; },
                    Outcome{FileError::Operation::Write, std::errc::no_such_file_or_directory}}),
    [](const auto &info) { return std::string(info.param.name); });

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

} // namespace
