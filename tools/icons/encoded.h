// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// What the icon tool's writers give back: a file's bytes or the reason.

#include <QByteArray>
#include <QString>

#include <variant>

namespace rq::icons {

struct EncodeError {
    QString reason;
};

// The bytes of a file, or why the picture cannot be stored in it.
using Encoded = std::variant<QByteArray, EncodeError>;

} // namespace rq::icons
