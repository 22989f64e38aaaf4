// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// Both start-up programs end the same way: once the widget has painted its
// first frame, after the painting pass is over.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

class EndAfterFirstPaint final : public QObject {
public:
    // Ends the event loop with 0 when ready() holds then, 1 when it does not.
    EndAfterFirstPaint(QWidget &widget, std::function<bool()> ready)
        : QObject(&widget), m_ready(std::move(ready)) {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { QCoreApplication::exit(m_ready() ? 0 : 1); });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_seen = false;
};
