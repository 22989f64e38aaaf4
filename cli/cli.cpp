// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/cli.h"

#include "cli/command_error.h"
#include "cli/command_table.h"
#include "file/file_error.h"
#include "proof/glyph_file.h"
#include "rom/item_types.h"
#include "translation/translation_error.h"

#include "rq_version.h"

#include <new>

namespace rq::cli {

// Runs one command line from the parsed arguments to an exit status. Help and version go to out
// with status 0, and a usage error goes to err with status 2, all before a command starts.
// Otherwise the command's row in the table supplies the function to call, and its status is
// returned unless it throws.
int run(std::span<const std::string> arguments, TextOut &out, TextOut &err) {
    const auto parsed = parseArguments(arguments);
    if (const auto *help = std::get_if<ShowHelp>(&parsed)) {
        out << (help->command ? commandUsageText(*help->command) : usageText());
        return kExitSuccess;
    }
    if (std::holds_alternative<ShowVersion>(parsed)) {
        out << kProgramName << ' ' << version::kText << '\n';
        return kExitSuccess;
    }
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        errorLine(err) << error->reason << "\nTry \"" << kProgramName << " --help\" for the commands.\n";
        return kExitUsage;
    }
    try {
        // The other three results have returned above, so this get() cannot fail.
        const auto &invocation = std::get<Invocation>(parsed);
        return commandInfo(invocation.command).run(invocation, {out, err});
    } catch (const file::FileError &error) {
        errorLine(err) << error.what() << '\n';
    } catch (const CommandError &error) {
        errorLine(err) << error.what() << '\n';
    } catch (const translation::TranslationError &error) {
        errorLine(err) << error.what() << '\n';
    } catch (const proof::GlyphFileError &error) {
        errorLine(err) << error.what() << '\n';
    } catch (const translation::NotBuiltError &error) {
        // The one exception that counts as wrong usage; the other handlers fall through to the
        // refused status at the end.
        errorLine(err) << error.what() << '\n';
        return kExitUsage;
    } catch (const std::bad_alloc &) {
        errorLine(err) << "out of memory\n";
    }
    return kExitRefused;
}

} // namespace rq::cli
