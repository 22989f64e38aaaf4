// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/po_names.h"

#include "file/whole_file.h"

#include "text/hex_digits.h"
#include "text/name_text.h"
#include "text/utf8.h"
#include "translation/po_positions.h"
#include "translation/text_lines.h"

#include "rq_version.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace rq::translation {
namespace {

constexpr std::string_view kContextPrefix = "item ";
constexpr std::size_t kMaxShownContext = 24;

std::string contextOf(std::size_t item) { return std::string(kContextPrefix) + rom::itemNumber(item); }

std::optional<std::size_t> itemOfContext(std::string_view context) {
    if (context.size() != kContextPrefix.size() + rom::kItemDigits ||
        context.substr(0, kContextPrefix.size()) != kContextPrefix)
        return std::nullopt;
    std::size_t item = 0;
    for (const char c : context.substr(kContextPrefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        item = item * 10 + static_cast<std::size_t>(c - '0');
    }
    if (item >= rom::kItemCount) return std::nullopt;
    return item;
}

// What a translator needs of the game's limits, on each entry. The same for
// every item: a type number would tell a translator nothing.
std::string limitComment() {
    return "at most " + std::to_string(text::kNameLength) +
           " cells: each letter, blank, glyph of the team's table and <token> such as <Espada> is one; "
           "blanks at the end are free";
}

// Now, or SOURCE_DATE_EPOCH for a reproducible build, as PO headers write it.
std::string headerDate() {
    using namespace std::chrono;
    auto now = floor<seconds>(system_clock::now());
    if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) now = sys_seconds(seconds(std::atoll(epoch)));
    // The calendar in C++ itself: the C library's gmtime is not thread-safe,
    // and its safe forms differ between platforms.
    const auto day = floor<days>(now);
    const year_month_day date(day);
    const hh_mm_ss time(now - day);
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u %02d:%02d+0000", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text.data();
}

std::string headerOf(bool templateFile, const std::optional<std::string> &language) {
    const std::string date = headerDate();
    std::string header = "Project-Id-Version: Runequarry (US) item names\n";
    header += "Report-Msgid-Bugs-To: \n";
    header += "POT-Creation-Date: " + date + "\n";
    header += "PO-Revision-Date: " + (templateFile ? std::string("YEAR-MO-DA HO:MI+ZONE") : date) + "\n";
    header += templateFile ? "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n" : "Last-Translator: \n";
    header += templateFile ? "Language-Team: LANGUAGE <LL@li.org>\n" : "Language-Team: \n";
    header += "Language: " + language.value_or("") + "\n";
    header += "MIME-Version: 1.0\n";
    header += "Content-Type: text/plain; charset=UTF-8\n";
    header += "Content-Transfer-Encoding: 8bit\n";
    header += std::string("X-Generator: rq-items ") + version::kText + "\n";
    return header;
}

// Item names are read as UTF-8; another charset would give other characters.
std::optional<std::string> foreignCharset(const std::string &header) {
    const auto charset = headerCharset(header);
    if (!charset) return std::nullopt;
    const std::string &name = charset->name;
    if (name == "utf-8" || name == "utf8" || name == "ascii" || name == "us-ascii") return std::nullopt;
    return charset->written;
}

std::string shownContext(std::string_view context) {
    if (context.size() <= kMaxShownContext) return std::string(context);
    return std::string(context.substr(0, kMaxShownContext)) + "...";
}

class PoNamesReader {
public:
    explicit PoNamesReader(const PoNamesInput &input) : m_input(input) {}

    PoNamesParse read(std::span<const std::uint8_t> bytes) {
        const std::string_view text = text::asText(bytes);
        // Two things gettext reads without a word that would help: a mark
        // it calls a syntax error, and line ends it does not see at all.
        if (startsWithByteOrderMark(text)) {
            problem({1, 1},
                    "the file starts with a UTF-8 byte-order mark, which gettext's tools do not read; "
                    "save it without one");
            return std::move(m_result);
        }
        if (const auto cr = loneCarriageReturn(text)) {
            problem(*cr,
                    "a line ends in a carriage return alone, which gettext does not take for a line end, "
                    "so no entry can be found; save the file with LF or CR LF line ends");
            return std::move(m_result);
        }
        auto po = readPoFile(bytes);
        for (const auto &p : po.problems) {
            DumpProblem found{std::max(p.line, 1), std::max(p.column, 1), p.reason};
            if (p.warning)
                m_result.warnings.push_back(std::move(found));
            else
                m_result.parse.add(std::move(found));
        }
        if (!m_result.parse.ok()) {
            m_result.refused = true;
            return std::move(m_result);
        }

        m_places = locatePoEntries(text);
        // Every name read as UTF-8 would be wrong too: that one message is enough.
        if (const auto charset = foreignCharset(po.catalog.header)) {
            const bool headerFirst =
                !m_places.empty() && !m_places[0].contextText && m_places[0].msgidText.empty();
            problem(headerFirst ? m_places[0].start : PoPosition{},
                    "the file's charset is " + *charset +
                        "; item names are read as UTF-8 (msgconv --to-code=UTF-8 converts it)");
            return std::move(m_result);
        }
        for (const auto &entry : po.catalog.entries) {
            if (const PoEntryPlace *place = placeOf(entry)) {
                readEntry(entry, *place);
            } else if (!entry.obsolete) {
                // Without its place no NUL of its msgstr can be seen, and the
                // library's string would end there: refused, not guessed.
                problem({}, "the entry of context \"" + text::printable(entry.context.value_or("")) +
                                "\" and msgid \"" + text::printable(entry.msgid) +
                                "\" cannot be found in the file's text, so its msgstr cannot be checked");
            }
        }
        if (!m_result.parse.ok()) m_result.parse.edits.clear();
        return std::move(m_result);
    }

private:
    // An entry's own place: the next one in the file with its msgctxt and
    // msgid. The places the library has no entry for (the header) are
    // passed over; an entry with none leaves the walk where it was.
    const PoEntryPlace *placeOf(const PoEntry &entry) {
        for (std::size_t at = m_next; at < m_places.size(); ++at) {
            const auto &place = m_places[at];
            if (place.obsolete == entry.obsolete && place.contextText == entry.context &&
                place.msgidText == entry.msgid) {
                m_next = at + 1;
                return &place;
            }
        }
        return nullptr;
    }

    void readEntry(const PoEntry &entry, const PoEntryPlace &place) {
        if (entry.obsolete) return;
        if (!entry.context)
            return problem(place.start,
                           "an entry without msgctxt; each item is named by its context \"item NNN\"");
        const auto item = itemOfContext(*entry.context);
        if (!item)
            return problem(place.context, "unknown context \"" + shownContext(*entry.context) +
                                              "\" (items are \"" + contextOf(0) + "\" to \"" +
                                              contextOf(rom::kItemCount - 1) + "\")");
        if (m_seenOn[*item] != 0)
            return problem(place.context, "context \"" + *entry.context +
                                              "\" is given again (first on line " +
                                              std::to_string(m_seenOn[*item]) + ")");
        m_seenOn[*item] = place.context.line;
        if (entry.plural) return problem(place.start, "an item name has no plural forms");
        if (!m_input.readNames) return;
        if (entry.fuzzy) {
            ++m_result.fuzzy;
            return;
        }
        if (m_input.original && isStale(entry, *item, place)) return;
        // The library's string ends at the first NUL: what it hands over is cut short.
        if (!place.nulBytes.empty()) {
            for (const auto &at : place.nulBytes)
                problem(
                    at,
                    "control character 0x00 (NUL) has no code in the game's text; the name would end here");
            return;
        }
        if (entry.msgstr.empty()) return;
        auto name = text::parseName(entry.msgstr, m_input.texts, m_result.parse.room());
        MsgstrCursor cursor(place, entry.msgstr);
        // Weblate shows no line numbers: every problem of a translation names its item.
        const std::string label = contextOf(*item) + ": ";
        for (const auto &p : name.problems) {
            const std::size_t byte = cursor.byteOf(p.column);
            problem(cursor.placeOf(p.column), label + p.reason + escapeNote(place, entry.msgstr, byte));
        }
        m_result.parse.unlisted += name.unlisted;
        if (name.ok()) {
            m_result.parse.edits.push_back({*item, std::nullopt, name.name, place.msgstr.line});
            warnDroppedIcons(entry, name, label, place);
        }
        m_result.translations.push_back({*item, std::move(name)});
    }

    // An icon or mark of the msgid that the translation leaves out: taken,
    // since a team may mean it, but said.
    void warnDroppedIcons(const PoEntry &entry, const text::NameParse &name, const std::string &label,
                          const PoEntryPlace &place) {
        const auto original = text::parseName(entry.msgid, m_input.texts);
        const auto held = [](const text::NameParse &parse, text::NameCode code) {
            const auto end =
                parse.name.begin() + static_cast<std::ptrdiff_t>(std::min(parse.length, parse.name.size()));
            return std::find(parse.name.begin(), end, code) != end;
        };
        std::string dropped;
        for (int i = 0; i < text::kSymbolCount; ++i) {
            const auto code = text::symbolCode(i);
            if (held(original, code) && !held(name, code))
                dropped += (dropped.empty() ? "" : ", ") + m_input.texts.text(code);
        }
        if (!dropped.empty())
            m_result.warnings.push_back(
                {place.msgstr.line, place.msgstr.column,
                 label + "the translation drops " + dropped + ", which the msgid has (taken as it is)"});
    }

    // Why a byte that came from a long \x escape is not the text it looks like.
    static std::string escapeNote(const PoEntryPlace &place, std::string_view msgstr, std::size_t byte) {
        if (byte >= msgstr.size() ||
            !std::binary_search(place.longHexEscapes.begin(), place.longHexEscapes.end(), byte))
            return {};
        return " (the byte " + text::hexNumber(static_cast<unsigned char>(msgstr[byte]), 2) +
               " of a \\x escape: gettext's \\x takes every hex digit that follows and keeps the last two, "
               "so \"\\x41bc\" is one byte; write the characters themselves)";
    }

    // An entry made from another release of the game, whose translation
    // would give this item a name meant for another.
    bool isStale(const PoEntry &entry, std::size_t item, const PoEntryPlace &place) {
        const auto name = text::formatName(m_input.original->ItemNames[item], m_input.texts);
        if (entry.msgid == name) return false;
        if (m_input.skipStale) {
            ++m_result.stale;
            return true;
        }
        problem(place.msgid, "msgid \"" + text::printable(entry.msgid) +
                                 "\" is not the original's name of item " +
                                 contextOf(item).substr(kContextPrefix.size()) +
                                 (name.empty() ? ", which is empty" : ", \"" + text::printable(name) + "\"") +
                                 " (an entry of another release: update the file with rq-items po ORIGINAL "
                                 "--update FILE, or give --skip-stale)");
        return true;
    }

    void problem(PoPosition at, std::string reason) {
        m_result.parse.add({at.line, at.column, std::move(reason)});
    }

    const PoNamesInput &m_input;
    std::vector<PoEntryPlace> m_places;
    std::size_t m_next = 0; // the first place not yet tied to an entry
    std::array<int, rom::kItemCount> m_seenOn{};
    PoNamesParse m_result;
};

} // namespace

PoExport poCatalogOf(const rom::ItemTable &original, const rom::ItemTable *translated,
                     const std::optional<std::string> &language, const text::TextTable &texts) {
    PoExport result;
    result.catalog.header = headerOf(translated == nullptr, language);
    result.catalog.fuzzyHeader = translated == nullptr;
    result.catalog.entries.reserve(rom::kItemCount);
    for (std::size_t item = 0; item < rom::kItemCount; ++item) {
        PoEntry entry;
        entry.msgid = text::formatName(original.ItemNames[item], texts);
        if (entry.msgid.empty()) {
            ++result.leftOut;
            continue;
        }
        entry.context = contextOf(item);
        entry.comment = limitComment();
        if (translated && translated->ItemNames[item] != original.ItemNames[item]) {
            entry.msgstr = text::formatName(translated->ItemNames[item], texts);
            // A name of blanks only has no text; one raw blank says so and reads back the same.
            if (entry.msgstr.empty()) entry.msgstr = "<$FF>";
            ++result.translated;
        }
        result.catalog.entries.push_back(std::move(entry));
    }
    return result;
}

PoNamesParse parsePoNames(std::span<const std::uint8_t> bytes, const PoNamesInput &input) {
    return PoNamesReader(input).read(bytes);
}

PoNamesUpdate updatePoNames(std::span<const std::uint8_t> bytes, const rom::ItemTable &original,
                            const text::TextTable &texts) {
    PoNamesUpdate result;
    result.parse = parsePoNames(bytes, {.texts = texts, .readNames = false}).parse;
    if (!result.parse.ok()) return result;
    const auto made = poCatalogOf(original, nullptr, std::nullopt, texts);
    result.updated = updatePoFile(bytes, made.catalog.entries);
    for (const auto &p : result.updated.problems)
        (p.warning ? result.warnings.emplace_back() : result.parse.problems.emplace_back()) =
            DumpProblem{std::max(p.line, 1), std::max(p.column, 1), p.reason};
    return result;
}

PoNamesUpdate updatePoFileAt(const std::filesystem::path &path, const rom::ItemTable &original,
                             const text::TextTable &texts) {
    const auto bytes = file::readWholeFile(path, file::kMaxImageSize);
    auto update = updatePoNames(bytes, original, texts);
    if (update.parse.ok() && update.updated.bytes != bytes) file::writeNewFile(path, update.updated.bytes);
    return update;
}

std::string PoNamesUpdate::summary() const {
    const auto &c = updated.counts;
    const auto entries = [](int count) {
        return std::to_string(count) + (count == 1 ? " entry " : " entries ");
    };
    std::string text = entries(c.kept) + "kept, " + entries(c.fuzzy) + "made fuzzy, " + entries(c.obsolete) +
                       "made obsolete, " + entries(c.added) + "added";
    if (c.fuzzy > 0) text += "; insert skips the fuzzy ones until the team has reviewed them";
    return text;
}

} // namespace rq::translation
