// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "render/cursor_box.h"

#include <QPainter>

namespace rq::render {

CursorBox::CursorBox(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Selected"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(kSize, kSize);
    hide();
}

void CursorBox::paintEvent(QPaintEvent *) {
    // Four filled strips rather than a stroked pen: a pen is centred on its
    // path and would smear over half pixels at fractional scale factors.
    QPainter painter(this);
    const QColor red(255, 0, 0);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, kPenWidth, red);
    painter.fillRect(0, h - kPenWidth, w, kPenWidth, red);
    painter.fillRect(0, kPenWidth, kPenWidth, h - 2 * kPenWidth, red);
    painter.fillRect(w - kPenWidth, kPenWidth, kPenWidth, h - 2 * kPenWidth, red);
}

} // namespace rq::render
