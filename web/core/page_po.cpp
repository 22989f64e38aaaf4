// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The PO module's own calls, beside the session functions it shares with
// the core module: the page opens the same image in it and hands it the
// edited tables (rq_set_tables) before each call.

#include "web/core/page_session.h"

#include "rom/item_types.h"
#include "text/utf8.h"
#include "translation/po_file.h"
#include "translation/po_names.h"
#include "translation/translation_error.h"

#include <optional>

using namespace rq;

extern "C" {

int rq_save();

// A template of the names as they stand (`translated` 0), or a translation:
// the names as opened for msgid, as edited for msgstr.
int rq_po_export(int translated, const char *language, const char *poName) {
    auto &s = web::session();
    if (!s.loaded) return web::refuse("No image is open.");
    rom::ItemTable opened;
    std::string problem;
    if (translated && !web::readImage(s.opened, s.name, opened, problem)) return web::refuse(problem);
    const std::optional<std::string> lang =
        *language ? std::optional<std::string>(language) : std::optional<std::string>();
    // The comments name each item's type as its pointer word says.
    rom::ItemTable edited = s.table;
    try {
        rom::encodeTypes(edited);
        const auto made = translated ? translation::poCatalogOf(opened, &edited, lang, s.texts)
                                     : translation::poCatalogOf(edited, nullptr, lang, s.texts);
        auto bytes = translation::writePoFile(made.catalog);
        const auto entries = std::to_string(made.catalog.entries.size());
        return web::succeed(
            (translated ? entries + " entries, " + std::to_string(made.translated) + " of them translated,"
                        : "Template of " + entries + " entries") +
                " written to " + web::quotedName(poName) + "; " + std::to_string(made.leftOut) + " item" +
                (made.leftOut == 1 ? "" : "s") + " with an empty name left out.",
            std::move(bytes));
    } catch (const translation::TranslationError &error) {
        return web::refuse(web::quotedName(poName) + ": " + error.what());
    } catch (const rom::FatalDataError &) {
        return rq_save();
    }
}

// The input buffer as the PO file `poName`; its translations become the names.
int rq_po_import(const char *poName) {
    const auto &bytes = web::inputBuffer();
    const auto parsed = translation::parsePoNames(bytes, {.texts = web::session().texts});
    web::ImportNotes notes;
    for (const auto &warning : parsed.warnings)
        notes.warnings.push_back(text::printable(poName) + ":" + std::to_string(warning.line) + ":" +
                                 std::to_string(warning.column) + ": warning: " + warning.reason);
    notes.fuzzy = parsed.fuzzy;
    return web::importEdits(poName, parsed.parse, notes);
}

} // extern "C"
