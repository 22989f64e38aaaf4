// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/dump_format.h"

#include "rom/item_types.h"
#include "text/counted.h"
#include "text/hex_digits.h"
#include "text/name_text.h"
#include "text/utf8.h"
#include "translation/text_lines.h"

#include <array>
#include <charconv>

namespace rq::translation {

using text::hexNumber;

namespace {

// Bounds the length of the field, leading zeros included, so "000012" can be read and "0000012" is
// refused. It also limits how much of a bad field the message quotes.
constexpr std::size_t kMaxItemDigits = 6;

// Gives '-' to an item past the typed range and '?' to a stored word that matches no type.
// DumpReader accepts '-' but refuses '?', so such a line needs a digit or '-' before it can be
// read back.
char typeDigit(const rom::ItemTable &table, std::size_t item) {
    if (item >= rom::kTypedItemCount) return '-';
    const auto type = storedType(table, item);
    return type ? static_cast<char>('0' + *type) : '?';
}

void appendDumpLine(std::string &out, const rom::ItemTable &table, std::size_t item,
                    const text::TextTable &texts) {
    out += rom::itemNumber(item);
    out += '\t';
    out += typeDigit(table, item);
    out += '\t';
    text::appendName(out, table.ItemNames[item], texts);
    // An empty name leaves no trailing tab behind.
    if (out.back() == '\t') out.pop_back();
}

// Appends `text` as a quoted JSON string. Bytes from 0x20 up other than the quote and backslash
// pass unchanged, so UTF-8 stays UTF-8.
void appendJsonString(std::string &out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // With a signed char, UTF-8 bytes would be negative and fall into the control-character
        // branch.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += text::hexDigit(byte >> 4);
            // The whole byte is passed, so this relies on hexDigit using just the low four bits.
            out += text::hexDigit(byte);
        } else {
            out += c;
        }
    }
    out += '"';
}

// Reads a dump line by line and gathers edits and problems in one result. Reading goes on after a
// problem so that later lines are reported too, but edits survive only if the whole text is free
// of problems. The result is moved out at the end, so a reader serves for one read.
class DumpReader {
public:
    explicit DumpReader(const text::TextTable &texts) : m_texts(texts) {}

    DumpParse read(std::string_view text) {
        text = withoutByteOrderMark(text);
        int line = 0;
        while (!text.empty()) {
            const auto content = takeLine(text);
            // Blank and '#' lines count as well, so reported numbers match those in an editor.
            ++line;
            if (!content.empty() && content.front() != '#') readLine(line, content);
        }
        return std::move(m_result);
    }

private:
    void readLine(int line, std::string_view content) {
        const auto firstTab = content.find('\t');
        if (firstTab == std::string_view::npos)
            return problem(line, 1, "expected item number, tab, type, tab, name");
        // A bad item number doesn't stop the line: type and name are still checked, so one pass
        // reports the problems of all three fields.
        const auto item = readItem(line, content.substr(0, firstTab));
        auto rest = content.substr(firstTab + 1);
        const auto secondTab = rest.find('\t');
        const auto typeField = rest.substr(0, secondTab);
        // A missing second tab means an empty name, the form appendDumpLine writes for one.
        const std::string_view nameField =
            secondTab == std::string_view::npos ? std::string_view() : rest.substr(secondTab + 1);
        // Columns start at 1, and firstTab counts from 0. In "12\t3\tABC" firstTab is 2, so the
        // type is at column 4 and the name at 4 + 1 + 1 = 6; a name problem at its own column 1 is
        // then reported at 6.
        const int typeColumn = static_cast<int>(firstTab) + 2;
        std::optional<std::uint8_t> type;
        const bool typeValid = readType(line, typeColumn, typeField, item, type);
        const int nameColumn = typeColumn + static_cast<int>(typeField.size()) + 1;
        auto name = text::parseName(nameField, m_texts, m_result.room());
        for (const auto &p : name.problems)
            problem(line, nameColumn + p.column - 1, p.reason);
        m_result.unlisted += name.unlisted;
        if (item && typeValid && name.ok() && m_result.ok())
            m_result.edits.push_back({*item, type, name.name, line});
    }

    std::optional<std::size_t> readItem(int line, std::string_view field) {
        std::size_t item = 0;
        const auto *end = field.data() + field.size();
        const auto [stop, error] = std::from_chars(field.data(), end, item);
        // from_chars stops at the first non-digit, so `stop != end` refuses "12x". The range check
        // must come before `item` indexes m_seenOn.
        if (field.empty() || field.size() > kMaxItemDigits || error != std::errc() || stop != end ||
            item >= rom::kItemCount) {
            problem(line, 1,
                    "unknown item number \"" + text::printable(field.substr(0, kMaxItemDigits)) +
                        "\" (items are " + rom::itemNumber(0) + " to " +
                        rom::itemNumber(rom::kItemCount - 1) + ")");
            return std::nullopt;
        }
        if (m_seenOn[item] != 0) {
            problem(line, 1,
                    "item " + rom::itemNumber(item) + " is given again (first on line " +
                        std::to_string(m_seenOn[item]) + ")");
            return std::nullopt;
        }
        // Recorded before the type and name are checked, so a repeat is reported even when the
        // first line was faulty elsewhere.
        m_seenOn[item] = line;
        return item;
    }

    // False when refused; an empty `type` keeps the item's type as it is.
    bool readType(int line, int column, std::string_view field, std::optional<std::size_t> item,
                  std::optional<std::uint8_t> &type) {
        if (field == "-") return true;
        if (field.size() != 1 || field[0] < '0' || field[0] > '4') {
            problem(line, column,
                    "type \"" + text::printable(field.substr(0, 8)) + "\" is not 0 to " +
                        std::to_string(rom::kTypeCount - 1) + " or -");
            return false;
        }
        // Skipped when the item number was refused, as there is no item to compare with.
        if (item && *item >= rom::kTypedItemCount) {
            problem(line, column, "item " + rom::itemNumber(*item) + " has no type; write - instead");
            return false;
        }
        type = static_cast<std::uint8_t>(field[0] - '0');
        return true;
    }

    // Drops the edits gathered so far; the ok() test in readLine keeps later ones out.
    void problem(int line, int column, std::string reason) {
        m_result.add({line, column, std::move(reason)});
        m_result.edits.clear();
    }

    // Held by reference, so the table must outlive the reader.
    const text::TextTable &m_texts;
    // Line on which each item was first given; 0 means not yet, which works because lines count
    // from 1.
    std::array<int, rom::kItemCount> m_seenOn{};
    DumpParse m_result;
};

} // namespace

// Decodes the pointer word itself rather than ItemTypes, so it needs no decodeTypes call first.
// Empty for an untyped item and for a word that stands for no type.
std::optional<std::uint8_t> storedType(const rom::ItemTable &table, std::size_t item) {
    if (item >= rom::kTypedItemCount) return std::nullopt;
    return rom::typeOfWord(table.ItemTypePointers[item]);
}

std::string dumpLine(const rom::ItemTable &table, std::size_t item, const text::TextTable &texts) {
    std::string line;
    appendDumpLine(line, table, item, texts);
    return line;
}

std::string dumpText(const rom::ItemTable &table, const text::TextTable &texts) {
    std::string text;
    // An estimate to limit regrowth; longer text still fits.
    text.reserve(rom::kItemCount * 32);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        appendDumpLine(text, table, item, texts);
        text += '\n';
    }
    return text;
}

std::string dumpJson(const rom::ItemTable &table, const text::TextTable &texts) {
    std::string json = "[\n";
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        json += "  {\"item\": " + std::to_string(item) + ", \"type\": ";
        const auto type = storedType(table, item);
        json += type ? std::to_string(*type) : "null";
        // A null type has two causes; badWord appears only for a typed item whose word can't be
        // decoded, and shows that word.
        if (item < rom::kTypedItemCount && !type) {
            json += ", \"badWord\": ";
            appendJsonString(json, hexNumber(static_cast<std::uint16_t>(table.ItemTypePointers[item]), 4));
        }
        json += ", \"name\": ";
        appendJsonString(json, text::formatName(table.ItemNames[item], texts));
        json += ", \"bytes\": ";
        // substr(1) drops the first character and would throw on an empty string, so en_hex must
        // return at least one character.
        appendJsonString(json, text::en_hex(table.ItemNames[item]).substr(1));
        json += item + 1 < rom::kItemCount ? "},\n" : "}\n";
    }
    return json + "]\n";
}

DumpParse parseDump(std::string_view text, const text::TextTable &texts) {
    return DumpReader(texts).read(text);
}

// Doesn't check `edit.item` or whether the item can have a type; parseDump's edits already meet
// both conditions. Types are decoded first so that comparisons see the stored ones, and encoded
// back after the last edit.
EditChanges applyEdits(rom::ItemTable &table, std::span<const Edit> edits) {
    rom::decodeTypes(table);
    EditChanges changes;
    for (const auto &edit : edits) {
        // Compared before the assignments below, so an edit that repeats the present values counts
        // as no change.
        const bool nameChanged = table.ItemNames[edit.item] != edit.name;
        const bool typeChanged = edit.type && table.ItemTypes[edit.item] != *edit.type;
        table.ItemNames[edit.item] = edit.name;
        if (edit.type) table.ItemTypes[edit.item] = *edit.type;
        changes.names += nameChanged;
        changes.types += typeChanged;
        if (nameChanged || typeChanged) changes.items.push_back(edit.item);
    }
    rom::encodeTypes(table);
    return changes;
}

// Gives "name:line:column: reason". `kind` is joined directly to the reason, so it must bring its
// own separator, as "warning: " does.
std::string problemLine(std::string_view name, const DumpProblem &problem, std::string_view kind) {
    return text::printable(name) + ':' + std::to_string(problem.line) + ':' + std::to_string(problem.column) +
           ": " + std::string(kind) + problem.reason;
}

std::string unlistedLine(std::string_view name, std::size_t unlisted) {
    return text::printable(name) + ": and " + text::counted(unlisted, "more problem") + ", not listed";
}

} // namespace rq::translation
