// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Names as a translation gives them: two words of a small vocabulary, some
// with an icon in front, padded with blanks; every one of the 358 differs
// from the synthetic image's noise. Patch sizes measured on these tell what
// a real translation's patch will be.

#include "tests/support/synthetic_image.h"
#include "text/name_code.h"

#include <array>
#include <random>
#include <string>

namespace rq::testing {

inline text::Name translatedName(std::mt19937 &random) {
    static constexpr std::array<const char *, 20> kWords = {
        "Espada", "Hacha", "Lanza", "Arco",   "Escudo", "Casco", "Anillo", "Pocion", "Elixir", "Daga",
        "Maza",   "Capa",  "Botas", "Hierro", "Plata",  "Oro",   "Fuego",  "Hielo",  "Rayo",   "Sacro"};
    std::string text = kWords[random() % kWords.size()];
    const std::string second = kWords[random() % kWords.size()];
    if (text.size() + 1 + second.size() <= text::kNameLength) text += " " + second;
    text::Name name;
    name.fill(text::kBlank);
    std::size_t at = 0;
    if (random() % 4 == 0) name[at++] = text::symbolCode(static_cast<int>(random() % text::kSymbolCount));
    for (std::size_t k = 0; k < text.size() && at < name.size(); ++k)
        name[at++] = *text::keyboardCode(static_cast<unsigned char>(text[k]));
    return name;
}

inline void translateAllNames(SyntheticImage &image, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (std::size_t item = 0; item < rom::kItemCount; ++item)
        image.setName(item, translatedName(random));
}

} // namespace rq::testing
