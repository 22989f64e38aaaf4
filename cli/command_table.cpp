// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "cli/command_table.h"

#include "cli/commands.h"
#include "rom/item_table.h"

#include <algorithm>
#include <vector>

namespace rq::cli {
namespace {

// The texts below are constants, so they write the copier header's size out.
static_assert(rom::kCopierHeaderSize == 512);

// An option without a value is a flag: the parser takes it only in its bare form and sets one
// field of the Invocation. The help texts print .text behind the option and leave .manual out.
// Seven commands list this one, so the general help shows it once under a heading that names them.
constexpr OptionInfo kHeader{.key = OptionKey::Header,
                             .longName = "header",
                             .text = "the image has a 512-byte copier header in front",
                             .manual = "The image has a 512-byte copier header in front of it: the tables, "
                                       "and the internal header, are 512 bytes further on."};
// Only dump lists it, so it appears in the help of dump and not in the general one.
constexpr OptionInfo kJson{.key = OptionKey::Json,
                           .longName = "json",
                           .text = "print a JSON array instead of lines",
                           .manual = "Print a JSON array of objects instead of lines."};
constexpr OptionInfo kDryRun{.key = OptionKey::DryRun,
                             .longName = "dry-run",
                             .text = "print what would change and write nothing",
                             .manual = "Check TEXTFILE and list the changes; write nothing."};
// This shares its name with the po command without a clash: the first argument is looked up among
// the commands, later ones among the options of that command.
constexpr OptionInfo kPo{.key = OptionKey::Po,
                         .longName = "po",
                         .text = "read TEXTFILE as a PO file (as .po and .pot are)",
                         .manual = "Read TEXTFILE as a PO file whatever its name."};
// Without it, checksum only reports and ends with status 1 when the stored words are wrong. With
// it the image is opened for writing and locked before it is read.
constexpr OptionInfo kFix{.key = OptionKey::Fix,
                          .longName = "fix",
                          .text = "write the computed checksum into IMAGE",
                          .manual = "Correct the checksum and its complement in place."};
// Has the same key and long name as kApplyExact, so both set the same field. They are two
// constants because .manual differs. The general help merges them by name and prints the .text of
// patch, which comes first in the table, so the two short texts should stay the same.
constexpr OptionInfo kPatchExact{
    .key = OptionKey::Exact,
    .longName = "exact",
    .text = "take the whole files, copier headers and all",
    .manual = "Make the patch of the whole files, even when both look like they have a 512-byte copier "
              "header in front (by default the patch is of what follows the headers)."};
// runApply() hands this to the BPS path only.
constexpr OptionInfo kApplyExact{
    .key = OptionKey::Exact,
    .longName = "exact",
    .text = "take the whole files, copier headers and all",
    .manual = "Apply a BPS patch to the whole of IMAGE, even when IMAGE looks like it has a 512-byte copier "
              "header in front and the patch was made for what follows it (by default it is applied there "
              "and the header kept). An IPS patch is applied as it is either way."};
// Four commands have an output option of their own with the same key and names. The value is the
// placeholder shown in the help and in the error for a missing output, here "patch needs -o OUT".
// For this command the parser also checks the ending of the name.
constexpr OptionInfo kPatchOutput{
    .key = OptionKey::Output,
    .shortName = 'o',
    .longName = "output",
    .value = "OUT",
    .text = "the patch, ending in .bps or .ips; - is BPS to stdout",
    .manual = "The patch to write, ending in .bps or .ips, or - for a BPS patch on standard output."};
// The row of po does not set .needsOutput, so leaving this out is no usage error.
constexpr OptionInfo kPoOutput{.key = OptionKey::Output,
                               .shortName = 'o',
                               .longName = "output",
                               .value = "PO_FILE",
                               .text = "write PO_FILE instead of standard output",
                               .manual = "The PO file to write instead of standard output."};
// A missing output is reported with this placeholder, and runApply() counts on one being there.
constexpr OptionInfo kApplyOutput{.key = OptionKey::Output,
                                  .shortName = 'o',
                                  .longName = "output",
                                  .value = "NEW_IMAGE",
                                  .text = "the patched image to write",
                                  .manual = "The patched image to write."};
constexpr OptionInfo kProofOutput{.key = OptionKey::Output,
                                  .shortName = 'o',
                                  .longName = "output",
                                  .value = "OUT.png",
                                  .text = "the proof sheet to write",
                                  .manual = "The proof sheet to write, a PNG picture."};
// The one value that is not a file name: the parser tests its form with isLanguageCode() and words
// its errors accordingly.
constexpr OptionInfo kLanguage{.key = OptionKey::Language,
                               .longName = "language",
                               .value = "LL",
                               .text = "the language of the header, such as es or pt_BR",
                               .manual = "The language of the PO file's header, such as es or pt_BR."};
// Listed by dump, insert, table, diff, po and proof, which makes it a group of its own in the
// general help, apart from --header, which check and checksum take and table does not.
constexpr OptionInfo kTable{
    .key = OptionKey::Table,
    .longName = "table",
    .value = "TABLE",
    .text = "the texts of redrawn glyphs: a file of XX=text lines",
    .manual = "TABLE is a table file of XX=text lines (two hexadecimal digits, =, the text) whose texts take "
              "the place of the built-in ones of their codes in the text form; the longest text that matches "
              "is read. It is checked before any image is read."};
// The parser only stores the name; comparing the msgids is left to the command.
constexpr OptionInfo kOriginal{
    .key = OptionKey::Original,
    .longName = "original",
    .value = "ORIGINAL",
    .text = "refuse PO entries whose msgid is not ORIGINAL's name",
    .manual = "Check each PO entry's msgid against ORIGINAL's name of that item in the text form: an entry "
              "made for another release is refused with both texts, and nothing is written."};
// A flag of its own and not a value of --original, so the two can be given in either order.
constexpr OptionInfo kSkipStale{.key = OptionKey::SkipStale,
                                .longName = "skip-stale",
                                .text = "with --original, skip and count such entries instead",
                                .manual = "With --original, skip the entries whose msgid is not ORIGINAL's "
                                          "name and count them, instead of refusing the file."};
// With no short name, messages call it by the long one: a missing value gives "--update needs a
// file name".
constexpr OptionInfo kUpdate{
    .key = OptionKey::Update,
    .longName = "update",
    .value = "PO_FILE",
    .text = "bring the team's PO_FILE up to ORIGINAL in place",
    .manual =
        "Update PO_FILE in place for ORIGINAL, entry by entry by its msgctxt: a changed msgid keeps "
        "its translation, fuzzy, the old text as previous msgid (#|); an emptied item becomes obsolete."};
// Belongs to proof and is separate from the glyphs command, which lists no options at all.
constexpr OptionInfo kGlyphs{
    .key = OptionKey::Glyphs,
    .longName = "glyphs",
    .value = "GLYPHS",
    .text = "the team's glyphs for translations: art text or PNG",
    .manual = "The team's redrawn glyphs, as rq-items glyphs prints them or a PNG sheet of 8x8 cells, 16 to "
              "a row from code 00, read by brightness; the codes it gives are drawn so, not marked."};
// This entry only feeds the help texts. The parser recognises "--help" and "-h" by comparing the
// strings itself, before it looks at any option, so a name changed here has to be changed in
// ArgumentReader::read() as well.
constexpr OptionInfo kHelp{
    .key = OptionKey::Help,
    .shortName = 'h',
    .longName = "help",
    .text = "show this text",
    .manual = "Print the commands and options, or with a command those of that command, and exit."};
// -v as well, as the editor and most programs take it.
constexpr OptionInfo kVersion{.key = OptionKey::Version,
                              .shortName = 'V',
                              .longName = "version",
                              .text = "show the version",
                              .manual = "Print the version and exit.",
                              .otherShortName = 'v'};

// Kept out of the rows below and appended by commandUsageText(), so takesOption() and optionsOf()
// do not report them.
constexpr std::array<const OptionInfo *, 2> kCommonOptions = {&kHelp, &kVersion};

// One row for each Command; commandInfo() depends on that. The row order is the order of the
// general help and of the command names in its group headings. The array size has to grow with the
// rows: with a size too large, the spare rows would be blank commands in the help. The operand
// bounds and .needsOutput are the parser's whole check, and the run functions read operands on the
// strength of them. The synopsis holds the operands and a required -o, since " [OPTIONS]" is added
// when it is printed.
constexpr std::array<CommandInfo, 11> kCommands = {{
    {.name = "dump",
     .command = Command::Dump,
     .run = runDump,
     .synopsis = "IMAGE",
     .minOperands = 1,
     .maxOperands = 1,
     .summary = "print every item: number, type, name as text",
     .description = "Prints one line per item: the number, a tab, the type, a tab, the name as text.",
     .options = {&kJson, &kHeader, &kTable}},
    {.name = "insert",
     .command = Command::Insert,
     .run = runInsert,
     .synopsis = "IMAGE TEXTFILE",
     .minOperands = 2,
     .maxOperands = 2,
     .summary = "put the names of a dump or a PO file back",
     .description = "Puts the names and types of a dump, or the translations of a PO file, back into\n"
                    "IMAGE. TEXTFILE may be - (standard input) or a pipe; it is read and checked\n"
                    "whole before IMAGE is written.",
     .options = {&kDryRun, &kPo, &kHeader, &kTable, &kOriginal, &kSkipStale}},
    {.name = "table",
     .command = Command::Table,
     .run = runTable,
     .synopsis = "",
     .minOperands = 0,
     .maxOperands = 0,
     .summary = "print the text of each code as a table file",
     .description = "Prints the text of each code (with --table, the merged one) as XX=text lines,\n"
                    "which hex editors read and --table reads back unchanged.",
     .options = {&kTable}},
    {.name = "check",
     .command = Command::Check,
     .run = runCheck,
     .synopsis = "IMAGE",
     .minOperands = 1,
     .maxOperands = 1,
     .summary = "check that the image holds both tables",
     .description = "Checks that IMAGE holds both item tables and that every type word is valid.",
     .options = {&kHeader}},
    {.name = "diff",
     .command = Command::Diff,
     .run = runDiff,
     .synopsis = "IMAGE_A IMAGE_B",
     .minOperands = 2,
     .maxOperands = 2,
     .summary = "print the items that differ",
     .description = "Prints both dump lines of every item that differs; exit status 1 when any does.",
     .options = {&kHeader, &kTable}},
    {.name = "patch",
     .command = Command::Patch,
     .run = runPatch,
     .synopsis = "ORIGINAL EDITED -o OUT",
     .minOperands = 2,
     .maxOperands = 2,
     .needsOutput = true,
     .summary = "write a BPS or IPS patch, by OUT's extension",
     .description = "Writes a patch that turns ORIGINAL into EDITED. OUT's extension chooses the\n"
                    "format: .bps (it checks the image it is applied to) or .ips; \"-o names\" is\n"
                    "refused.",
     .options = {&kPatchOutput, &kPatchExact}},
    {.name = "checksum",
     .command = Command::Checksum,
     .run = runChecksum,
     .synopsis = "IMAGE",
     .minOperands = 1,
     .maxOperands = 1,
     .summary = "check (or correct) the internal checksum",
     .description = "Checks the internal checksum of IMAGE, and with --fix corrects it.",
     .options = {&kFix, &kHeader}},
    {.name = "po",
     .command = Command::Po,
     .run = runPo,
     .synopsis = "ORIGINAL [TRANSLATED]",
     .minOperands = 1,
     .maxOperands = 2,
     .summary = "write the names as a PO file for translators",
     .description = "Writes a PO file with one entry per named item of ORIGINAL, the TRANSLATED\n"
                    "image's names as its translations; with ORIGINAL alone, a template (.pot);\n"
                    "with --update, the team's PO file brought up to ORIGINAL, a new release.",
     .options = {&kLanguage, &kPoOutput, &kHeader, &kTable, &kUpdate}},
    {.name = "apply",
     .command = Command::Apply,
     .run = runApply,
     .synopsis = "PATCH IMAGE -o NEW_IMAGE",
     .minOperands = 2,
     .maxOperands = 2,
     .needsOutput = true,
     .summary = "apply a BPS or IPS patch to a copy of IMAGE",
     .description = "Applies a BPS or IPS patch to IMAGE and writes the result to NEW_IMAGE, which is\n"
                    "neither input.",
     .options = {&kApplyOutput, &kApplyExact}},
    {.name = "proof",
     .command = Command::Proof,
     .run = runProof,
     .synopsis = "IMAGE [FILE.po] -o OUT.png",
     .minOperands = 1,
     .maxOperands = 2,
     .needsOutput = true,
     .summary = "draw every name in the game's font (PNG)",
     .description = "Draws every item's name as the editor shows it, in the game's font at twice its\n"
                    "size, with the item numbers, into a PNG picture; with a PO file its translations\n"
                    "beside the originals. A red frame marks a name that does not fit (+N: cells too\n"
                    "many), holds what the game cannot show (?, a crossed cell where it stands) or\n"
                    "codes without a glyph or redrawn (a bar below each, not for --glyphs'); a legend\n"
                    "says so, each is listed, and the exit status is 1 when any is.",
     .options = {&kProofOutput, &kHeader, &kTable, &kGlyphs}},
    {.name = "glyphs",
     .command = Command::Glyphs,
     .run = runGlyphs,
     .synopsis = "[CODE...]",
     .minOperands = 0,
     .maxOperands = 256,
     .summary = "print stock glyphs as art text for --glyphs",
     .description = "Prints the game's glyphs of the codes (F5, or F0-FD), or of all, as art text for\n"
                    "the team's artist to redraw.",
     .options = {}},
}};

} // namespace

// A view of a constant with static lifetime, so pointers to its rows, such as the one the parser
// keeps, stay valid for the whole run.
std::span<const CommandInfo> commandTable() { return kCommands; }

// A view of pointers to constants; callers copy the pointers, not the options.
std::span<const OptionInfo *const> commonOptions() { return kCommonOptions; }

// Drops the null entries and keeps the order of the row, which is the order of the help. The
// caller gets a vector of its own and may add to it, as commandUsageText() does with the common
// options. For glyphs it is empty.
std::vector<const OptionInfo *> optionsOf(const CommandInfo &info) {
    std::vector<const OptionInfo *> options;
    for (const auto *option : info.options)
        if (option) options.push_back(option);
    return options;
}

// The result of the search is dereferenced without a test for the end, so a new Command value
// needs its row in kCommands before anything asks for it.
const CommandInfo &commandInfo(Command command) {
    return *std::find_if(kCommands.begin(), kCommands.end(),
                         [command](const CommandInfo &info) { return info.command == command; });
}

// Takes the long name without dashes or value. The parser uses it to tell a misplaced option from
// an unknown one: for "dump --fix" it finds "fix" in the row of checksum, and the message becomes
// "dump does not take --fix" with a pointer to the help of dump.
bool takesOption(const CommandInfo &command, std::string_view longName) {
    const auto options = optionsOf(command);
    return std::any_of(options.begin(), options.end(),
                       [longName](const OptionInfo *option) { return option->longName == longName; });
}

} // namespace rq::cli
