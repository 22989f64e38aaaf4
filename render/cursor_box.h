// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The editor's cursor, the red box over the canvas's current cell.

#include <QWidget>

namespace rq::render {

// The cursor box "Selected": a red outline two pixels wide, see-through
// inside so the glyph under it shows, and deaf to the mouse so that presses
// reach the canvas below.
class CursorBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSize = 17;
    static constexpr int kPenWidth = 2;

    explicit CursorBox(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace rq::render
