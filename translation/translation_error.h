// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The errors of translators' files: one that cannot be read or written,
// and PO files asked of a build without the PO library.

#include <stdexcept>

namespace rq::translation {

// A translator's file that cannot be read or written, with the reason as one
// sentence.
class TranslationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// PO files asked of a build made without the library that reads them: other
// data would not help, so a command line ends as one that cannot be carried
// out.
class NotBuiltError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace rq::translation
