// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The name canvas as screen readers see it (AT-SPI on Linux).

#include <QAccessibleWidget>

namespace rq::render {

class NameCanvas;

// What a screen reader finds on the name canvas: an editable text whose
// characters are the name in rq-items' text form (NameCanvas::nameText), with
// the caret at the start of the cursor's cell. A cell that holds an icon
// is a token of several characters, read and stepped over as one.
class NameCanvasAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NameCanvasAccessible(NameCanvas *canvas);

    [[nodiscard]] QString text(QAccessible::Text type) const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] void *interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;

    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    [[nodiscard]] NameCanvas *canvas() const;
};

// Makes every NameCanvas answer with a NameCanvasAccessible; safe to call
// more than once.
void installNameCanvasAccessibility();

// The canvas sends its caret and text events here. They go on to
// QAccessible::updateAccessibility, which passes them on only while an
// assistive technology listens; an observer set here (a test's) sees every
// one before that. nullptr: no observer.
using AccessibleEventObserver = void (*)(QAccessibleEvent *event);
void setAccessibleEventObserver(AccessibleEventObserver observer);
void sendAccessibleEvent(QAccessibleEvent *event);

} // namespace rq::render
