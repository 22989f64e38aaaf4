// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include "cli/command_error.h"
#include "cli/commands.h"
#include "file/file_error.h"
#include "rom/item_types.h"
#include "translation/translation_error.h"

#include "rq_version.h"

#include <new>

namespace rq::cli {
namespace {

int dispatch(const Invocation &invocation, Output io) {
    switch (invocation.command) {
    case Command::Dump: return runDump(invocation, io);
    case Command::Insert: return runInsert(invocation, io);
    case Command::Table: return runTable(invocation, io);
    case Command::Check: return runCheck(invocation, io);
    case Command::Diff: return runDiff(invocation, io);
    case Command::Patch: return runPatch(invocation, io);
    case Command::Checksum: return runChecksum(invocation, io);
    case Command::Po: return runPo(invocation, io);
    case Command::Apply: return runApply(invocation, io);
    case Command::Proof: return runProof(invocation, io);
    case Command::Glyphs: return runGlyphs(invocation, io);
    }
    return kExitUsage;
}

} // namespace

int run(std::span<const std::string> arguments, TextOut &out, TextOut &err) {
    const auto parsed = parseArguments(arguments);
    if (const auto *help = std::get_if<ShowHelp>(&parsed)) {
        out << (help->command ? commandUsageText(*help->command) : usageText());
        return kExitSuccess;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        out << "rq-items " << version::kText << '\n';
        return kExitSuccess;
    }
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        err << "rq-items: " << error->reason << "\nTry \"rq-items --help\" for the commands.\n";
        return kExitUsage;
    }
    try {
        return dispatch(std::get<Invocation>(parsed), {out, err});
    } catch (const file::FileError &error) {
        err << "rq-items: " << error.what() << '\n';
    } catch (const CommandError &error) {
        err << "rq-items: " << error.what() << '\n';
    } catch (const translation::TranslationError &error) {
        err << "rq-items: " << error.what() << '\n';
    } catch (const translation::NotBuiltError &error) {
        err << "rq-items: " << error.what() << '\n';
        return kExitUsage;
    } catch (const std::bad_alloc &) {
        err << "rq-items: out of memory\n";
    }
    return kExitRefused;
}

} // namespace rq::cli
