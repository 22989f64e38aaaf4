// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "translation/po_file.h"

#include "text/utf8.h"
#include "translation/translation_error.h"

#include <gettext-po.h>

#include "file/file_handle.h"
#include "file/whole_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace rq::translation {
namespace {

// The library reads and writes only by file name. A scratch file gives it
// one, so that the bytes stay ours: read whole from a pipe before the
// library sees them, and handed to file::writeNewFile or standard output after.
class MemoryFile {
public:
    MemoryFile() : m_file(opened()) {}

    [[nodiscard]] std::string path() const { return m_file.libraryName(); }

    void write(std::span<const std::uint8_t> bytes) {
        try {
            m_file.writeAt(0, std::as_bytes(bytes));
        } catch (const file::FileError &error) {
            throw TranslationError("cannot hand the PO file to the PO library: " + std::string(error.what()));
        }
    }

    [[nodiscard]] std::vector<std::uint8_t> read() const {
        try {
            return file::readWholeFile(m_file, file::kMaxImageSize);
        } catch (const file::FileError &error) {
            throw TranslationError("cannot read what the PO library wrote: " + std::string(error.what()));
        }
    }

private:
    static file::ScratchFile opened() {
        try {
            return file::ScratchFile();
        } catch (const file::FileError &error) {
            throw TranslationError("cannot make a file for the PO library: " + std::string(error.what()));
        }
    }

    file::ScratchFile m_file;
};

struct PoFileFree {
    void operator()(po_file *file) const { po_file_free(file); }
};
using PoFile = std::unique_ptr<po_file, PoFileFree>;

// The library's handlers are plain functions; this is where they put what they hear.
thread_local std::vector<PoProblem> *t_problems = nullptr;

int position(std::size_t value) {
    return value == static_cast<std::size_t>(-1) || value > 1'000'000'000 ? 0 : static_cast<int>(value);
}

std::string oneLine(const char *text) {
    std::string line = text ? text : "";
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    for (auto &c : line)
        if (c == '\n') c = ' ';
    return line;
}

// Its file name is the memory file's: the callers name the user's file.
void collect(int severity, po_message_t, const char *, std::size_t line, std::size_t column, int,
             const char *text) {
    if (t_problems)
        t_problems->push_back(
            {position(line), position(column), oneLine(text), severity == PO_SEVERITY_WARNING});
}

void collectPair(int severity, po_message_t message, const char *file, std::size_t line, std::size_t column,
                 int multiline, const char *text, po_message_t, const char *, std::size_t otherLine,
                 std::size_t, int, const char *) {
    std::string reason = oneLine(text);
    if (position(otherLine) > 0) reason += " (first on line " + std::to_string(otherLine) + ")";
    collect(severity, message, file, line, column, multiline, reason.c_str());
}

constexpr po_xerror_handler kHandler = {collect, collectPair};

class ProblemSink {
public:
    explicit ProblemSink(std::vector<PoProblem> &problems) { t_problems = &problems; }
    ~ProblemSink() { t_problems = nullptr; }
    ProblemSink(const ProblemSink &) = delete;
    ProblemSink &operator=(const ProblemSink &) = delete;
};

// Sets (or with nullptr removes) a variable of the environment that the C
// library, and so the PO library, reads.
void setVariable(const char *name, const char *value) {
#ifdef _WIN32
    ::_putenv_s(name, value ? value : ""); // an empty value removes it there
#else
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
#endif
}

// Sets one of the library's OLD_PO_FILE_* variables, and puts back what was
// there; po_file.h says when the process's environment may be changed so.
class OldFormat {
public:
    explicit OldFormat(const char *name) : m_name(name) {
        if (const char *value = std::getenv(m_name)) m_saved = value;
        setVariable(m_name, "1");
    }
    ~OldFormat() { setVariable(m_name, m_saved ? m_saved->c_str() : nullptr); }
    OldFormat(const OldFormat &) = delete;
    OldFormat &operator=(const OldFormat &) = delete;

private:
    const char *m_name;
    std::optional<std::string> m_saved;
};

std::string lowered(std::string text) {
    for (auto &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

po_message_t makeMessage(const char *msgid, const char *msgstr) {
    po_message_t message = po_message_create();
    po_message_set_msgid(message, msgid);
    po_message_set_msgstr(message, msgstr);
    return message;
}

PoEntry entryOf(po_message_t message) {
    PoEntry entry;
    if (const char *context = po_message_msgctxt(message)) entry.context = context;
    entry.msgid = po_message_msgid(message);
    entry.msgstr = po_message_msgstr(message);
    entry.comment = oneLine(po_message_extracted_comments(message));
    entry.fuzzy = po_message_is_fuzzy(message) != 0;
    entry.obsolete = po_message_is_obsolete(message) != 0;
    entry.plural = po_message_msgid_plural(message) != nullptr;
    return entry;
}

// The library's reading of `bytes`, null when it could not open them (said in `problems`).
PoFile libraryRead(std::span<const std::uint8_t> bytes, std::vector<PoProblem> &problems) {
    MemoryFile memory;
    memory.write(bytes);
    PoFile file;
    {
        const ProblemSink sink(problems);
        file.reset(po_file_read(memory.path().c_str(), &kHandler));
    }
    if (!file) problems.push_back({0, 0, "the PO library could not open the file"});
    return file;
}

PoRead readOnce(std::span<const std::uint8_t> bytes) {
    PoRead result;
    const PoFile file = libraryRead(bytes, result.problems);
    if (!file) return result;
    const char *const *domains = po_file_domains(file.get());
    if (domains && domains[0] && domains[1])
        result.problems.push_back({0, 0, "the file has more than one domain; item names have one"});
    po_message_iterator_t iterator = po_message_iterator(file.get(), nullptr);
    bool first = true;
    while (po_message_t message = po_next_message(iterator)) {
        auto entry = entryOf(message);
        if (first && entry.msgid.empty() && !entry.context && !entry.obsolete) {
            result.catalog.header = entry.msgstr;
            result.catalog.fuzzyHeader = entry.fuzzy;
        } else {
            result.catalog.entries.push_back(std::move(entry));
        }
        first = false;
    }
    po_message_iterator_free(iterator);
    return result;
}

// The bytes the library writes of `file`; throws TranslationError with its reason.
std::vector<std::uint8_t> writtenBytes(po_file_t file) {
    std::vector<PoProblem> problems;
    const MemoryFile memory;
    {
        const ProblemSink sink(problems);
        // The writer opens an iconv conversion for every string and feeds it
        // byte by byte to find where multibyte characters end, which only
        // encodings with ASCII bytes inside their characters need; with
        // OLD_PO_FILE_OUTPUT it writes the same bytes without that, and no
        // UTF-8 character holds such a byte. It costs most of the time of `po`.
        const OldFormat fast("OLD_PO_FILE_OUTPUT");
        po_file_write(file, memory.path().c_str(), &kHandler);
    }
    for (const auto &problem : problems)
        if (!problem.warning)
            throw TranslationError("the PO library could not write the file: " + problem.reason + ".");
    return memory.read();
}

bool isHeader(po_message_t message) {
    return *po_message_msgid(message) == '\0' && !po_message_msgctxt(message) &&
           !po_message_is_obsolete(message);
}

// Brings one message of the file to its template entry.
void bringUp(po_message_t message, const PoEntry &wanted, PoUpdateCounts &counts) {
    const std::string old = po_message_msgid(message);
    po_message_set_extracted_comments(message, wanted.comment.empty() ? "" : (wanted.comment + "\n").c_str());
    if (old == wanted.msgid) {
        ++counts.kept;
        return;
    }
    po_message_set_msgid(message, wanted.msgid.c_str());
    if (*po_message_msgstr(message) == '\0') {
        // Nothing to review: an untranslated entry is only renamed.
        po_message_set_prev_msgctxt(message, nullptr);
        po_message_set_prev_msgid(message, nullptr);
        po_message_set_fuzzy(message, 0);
        ++counts.kept;
        return;
    }
    // The text the translation was made for, also through several releases.
    if (!po_message_is_fuzzy(message) || !po_message_prev_msgid(message)) {
        po_message_set_prev_msgctxt(message, po_message_msgctxt(message));
        po_message_set_prev_msgid(message, old.c_str());
    }
    po_message_set_fuzzy(message, 1);
    ++counts.fuzzy;
}

} // namespace

void requirePoFiles() {}

std::vector<std::uint8_t> writePoFile(const PoCatalog &catalog) {
    const PoFile file(po_file_create());
    po_message_iterator_t iterator = po_message_iterator(file.get(), nullptr);
    po_message_t header = makeMessage("", catalog.header.c_str());
    po_message_set_fuzzy(header, catalog.fuzzyHeader);
    po_message_insert(iterator, header);
    for (const auto &entry : catalog.entries) {
        po_message_t message = makeMessage(entry.msgid.c_str(), entry.msgstr.c_str());
        if (entry.context) po_message_set_msgctxt(message, entry.context->c_str());
        if (!entry.comment.empty())
            po_message_set_extracted_comments(message, (entry.comment + "\n").c_str());
        po_message_set_fuzzy(message, entry.fuzzy);
        po_message_insert(iterator, message);
    }
    po_message_iterator_free(iterator);
    return writtenBytes(file.get());
}

PoUpdated updatePoFile(std::span<const std::uint8_t> bytes, std::span<const PoEntry> entries) {
    PoUpdated result;
    const PoFile file = libraryRead(bytes, result.problems);
    for (const auto &problem : result.problems)
        if (!problem.warning) return result;

    std::map<std::string, const PoEntry *, std::less<>> wanted;
    for (const auto &entry : entries)
        wanted.emplace(entry.context.value_or(""), &entry);
    // The file's messages in order; the first of each context, live and obsolete.
    std::vector<po_message_t> messages;
    std::map<std::string, po_message_t, std::less<>> live;
    std::map<std::string, po_message_t, std::less<>> dead;
    po_message_iterator_t reading = po_message_iterator(file.get(), nullptr);
    while (po_message_t message = po_next_message(reading)) {
        messages.push_back(message);
        if (isHeader(message)) continue;
        const char *context = po_message_msgctxt(message);
        (po_message_is_obsolete(message) ? dead : live).emplace(context ? context : "", message);
    }
    po_message_iterator_free(reading);

    // Where each new entry goes: before the first live message of a later
    // context, or after the last live message.
    std::size_t afterLive = 0;
    for (std::size_t i = 0; i < messages.size(); ++i)
        if (!po_message_is_obsolete(messages[i])) afterLive = i + 1;
    std::vector<std::vector<const PoEntry *>> before(messages.size() + 1);
    for (const auto &entry : entries) {
        const std::string &context = entry.context.value_or("");
        if (live.contains(context) || dead.contains(context)) continue;
        std::size_t at = afterLive;
        for (std::size_t i = 0; i < afterLive; ++i) {
            const char *other = po_message_msgctxt(messages[i]);
            if (!po_message_is_obsolete(messages[i]) && !isHeader(messages[i]) && other && context < other) {
                at = i;
                break;
            }
        }
        before[at].push_back(&entry);
    }

    for (const auto &[context, message] : live) {
        if (const auto found = wanted.find(context); found != wanted.end()) {
            bringUp(message, *found->second, result.counts);
        } else {
            po_message_set_obsolete(message, 1);
            ++result.counts.obsolete;
        }
    }
    for (const auto &[context, message] : dead) {
        const auto found = wanted.find(context);
        if (found == wanted.end() || live.contains(context)) continue;
        po_message_set_obsolete(message, 0);
        bringUp(message, *found->second, result.counts);
    }

    po_message_iterator_t writing = po_message_iterator(file.get(), nullptr);
    for (std::size_t i = 0; i <= messages.size(); ++i) {
        for (const PoEntry *entry : before[i]) {
            po_message_t message = makeMessage(entry->msgid.c_str(), "");
            po_message_set_msgctxt(message, entry->context->c_str());
            if (!entry->comment.empty())
                po_message_set_extracted_comments(message, (entry->comment + "\n").c_str());
            po_message_insert(writing, message);
            ++result.counts.added;
        }
        if (i < messages.size()) po_next_message(writing);
    }
    po_message_iterator_free(writing);
    result.bytes = writtenBytes(file.get());
    return result;
}

PoRead readPoFile(std::span<const std::uint8_t> bytes) {
    // The reader finds where each character ends with an iconv conversion
    // per character that is not plain ASCII (a '$' is one), which is most of
    // its time; with OLD_PO_FILE_INPUT it takes each byte as it comes. Only
    // encodings whose characters hold the byte of a backslash read otherwise,
    // and no UTF-8 character does. So a well-formed UTF-8 file that says it
    // is UTF-8 reads the same either way; anything else the library would
    // say about a file (a warning, an error and its column) comes from the
    // ordinary reading.
    if (text::isUtf8(text::asText(bytes))) {
        PoRead quick;
        {
            const OldFormat bytewise("OLD_PO_FILE_INPUT");
            quick = readOnce(bytes);
        }
        const auto charset = headerCharset(quick.catalog.header);
        if (quick.problems.empty() && charset && charset->name == "utf-8") return quick;
    }
    return readOnce(bytes);
}

std::optional<std::string> headerField(const std::string &header, const std::string &field) {
    char *value = po_header_field(header.c_str(), field.c_str());
    if (!value) return std::nullopt;
    std::string text = value;
    std::free(value);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

std::optional<HeaderCharset> headerCharset(const std::string &header) {
    const auto type = headerField(header, "Content-Type");
    if (!type) return std::nullopt;
    const auto at = lowered(*type).find("charset=");
    if (at == std::string::npos) return std::nullopt;
    const std::string written = type->substr(at + 8);
    return HeaderCharset{written, lowered(written)};
}

} // namespace rq::translation
