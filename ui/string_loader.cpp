// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/string_loader.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSlider>
#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

using rq::ui::StringTable;

namespace mdlStringLoad {
namespace {

// Replaces the string IDs that a window's controls carry in captions, tags, tooltips and
// accessible texts with strings from a table. Load_Strings sets the window's title and font, then
// visits its named descendants, where applyByKind chooses by type which property holds the ID.
// Most properties are read strictly, so the whole text must be a number; applyOther also accepts a
// number followed by other text. Where no ID can be read or the table has no such string, the
// designed text stays.
[[nodiscard]] std::optional<QString> strictText(const StringTable &table, const QString &source) {
    const auto id = readStrict(source);
    if (!id) return std::nullopt;
    return table.lookup(*id);
}

// readLeading gives 0 for a text that starts with no number, so the test for 0 or less leaves
// plain words alone as well as negative IDs: "Save" is kept, while "12 apples" looks up string 12.
[[nodiscard]] std::optional<QString> leadingText(const StringTable &table, const QString &source) {
    const auto id = readLeading(source);
    if (!id || *id <= 0) return std::nullopt;
    return table.lookup(*id);
}

[[nodiscard]] QString tagOf(const QObject *object) { return object->property("tag").toString(); }

// Designed controls have names; the toolkit's own parts of a control
// (viewports, scroll bars, a combo box's popup, a tool bar's buttons) do not,
// or carry Qt's "qt_" prefix.
[[nodiscard]] bool isControl(const QObject *object) {
    const QString name = object->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return false;
    if (qobject_cast<const QWidget *>(object)) return true;
    const auto *action = qobject_cast<const QAction *>(object);
    if (!action) return false;
    // A menu's own action is handled through its QMenu.
    const auto *menu = qobject_cast<const QMenu *>(action->parent());
    return !menu || menu->menuAction() != action;
}

// Controls take the font unless something here excludes them: a "noFont" property that was never
// set reads as false.
[[nodiscard]] bool takesWindowFont(const QWidget *widget) {
    if (widget->property("noFont").toBool()) return false;
    if (qobject_cast<const QMenu *>(widget) || qobject_cast<const QMenuBar *>(widget) ||
        qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QFileDialog *>(widget))
        return false;
    if (const auto *frame = qobject_cast<const QFrame *>(widget);
        frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine))
        return false;
    // An image holder: a label with a picture, or a hidden label without text.
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->text().isEmpty()) {
        // isHidden() is also true for a child that has not been shown yet, so the attribute is
        // needed to pick out labels that were hidden by a call. Without it, empty labels of a
        // window still being set up would count as image holders.
        const bool hidden = label->testAttribute(Qt::WA_WState_ExplicitShowHide) && label->isHidden();
        if (hidden || !label->pixmap().isNull()) return false;
    }
    return true;
}

// The caption's ID sits in the tab's data, which is not overwritten, so a later call with another
// table finds it again. A tooltip holds its own ID and loses it once replaced.
void applyTabStrip(QTabBar *tabs, const StringTable &table) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (const auto text = strictText(table, tabs->tabData(i).toString())) tabs->setTabText(i, *text);
        if (const auto text = strictText(table, tabs->tabToolTip(i))) tabs->setTabToolTip(i, *text);
    }
}

// Sets tooltips only; the captions of named actions are handled when applyByKind meets the actions
// themselves.
void applyToolBar(QToolBar *bar, const StringTable &table) {
    for (QAction *button : bar->actions()) {
        if (const auto text = strictText(table, button->toolTip())) button->setToolTip(*text);
    }
}

// The ID is read from kHeaderTagRole and the text written to the display role, so the ID survives
// the change. A view without a model has no headers to set.
void applyListView(QAbstractItemModel *model, const StringTable &table) {
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString tag = model->headerData(column, Qt::Horizontal, kHeaderTagRole).toString();
        if (const auto text = strictText(table, tag))
            model->setHeaderData(column, Qt::Horizontal, *text, Qt::DisplayRole);
    }
}

void setCaption(QWidget *widget, const QString &text) {
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(text);
    else if (auto *dock = qobject_cast<QDockWidget *>(widget))
        dock->setWindowTitle(text);
    // Other kinds have no caption, so that step has nothing to do.
}

// The caption's ID comes from the tag, not from the caption itself: a button with the text "12"
// and no tag keeps showing "12".
void applyOther(QWidget *widget, const StringTable &table) {
    if (const auto text = leadingText(table, tagOf(widget))) setCaption(widget, *text);
    if (const auto text = leadingText(table, widget->toolTip())) widget->setToolTip(*text);
}

// The types tested do not derive from one another, so only the last branch has to keep its place:
// it takes whatever the others leave. A label, menu or action gets just its own text replaced
// here, not its tooltip.
void applyByKind(QObject *control, const StringTable &table) {
    if (auto *action = qobject_cast<QAction *>(control)) {
        if (const auto text = strictText(table, action->text())) action->setText(*text);
        return;
    }
    // The cast relies on isControl, which lets through only widgets and actions; the actions have
    // returned above.
    auto *widget = static_cast<QWidget *>(control);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (const auto text = strictText(table, label->text())) label->setText(*text);
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        if (const auto text = strictText(table, menu->title())) menu->setTitle(*text);
    } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        applyTabStrip(tabs, table);
    } else if (auto *tabWidget = qobject_cast<QTabWidget *>(widget)) {
        // The tab widget's inner bar carries a "qt_" name that isControl rejects, so it is reached
        // through its owner.
        applyTabStrip(tabWidget->tabBar(), table);
    } else if (auto *bar = qobject_cast<QToolBar *>(widget)) {
        applyToolBar(bar, table);
    } else if (auto *tree = qobject_cast<QTreeView *>(widget)) {
        applyListView(tree->model(), table);
    } else if (auto *grid = qobject_cast<QTableView *>(widget)) {
        applyListView(grid->model(), table);
    } else {
        applyOther(widget, table);
    }
}

// What assistive technology says of a control, designed as IDs like the
// captions: its accessible name and description, each read strictly.
void applyAccessibleTexts(QWidget *widget, const StringTable &table) {
    if (const auto text = strictText(table, widget->accessibleName())) widget->setAccessibleName(*text);
    if (const auto text = strictText(table, widget->accessibleDescription()))
        widget->setAccessibleDescription(*text);
}

} // namespace

void Load_Strings(QWidget *window) { Load_Strings(window, StringTable::application()); }

// The steps are independent: one that finds no usable string is skipped and the rest still run.
// The font steps must come before the loop, which copies the finished font to the controls.
void Load_Strings(QWidget *window, const StringTable &table) {
    if (!window) return;

    // findChildren does not return the window itself, so its title is set here, from its tag.
    if (const auto caption = strictText(table, tagOf(window))) window->setWindowTitle(*caption);

    if (const auto name = table.lookup(20)) {
        QFont font = window->font();
        font.setFamily(*name);
        window->setFont(font);
    }
    // The size is a string read by readStrict, with its rounding: "9.5" gives 10, "8.5" gives 8,
    // and "0.5" gives 0 and is refused.
    if (const auto sizeText = table.lookup(21)) {
        // A size of 0 or less is no font size; the step fails like any other.
        if (const auto size = readStrict(*sizeText); size && *size > 0) {
            // Read afresh from the window, so that a family set just above is kept.
            QFont font = window->font();
            font.setPointSize(*size);
            window->setFont(font);
        }
    }

    const QFont font = window->font();
    const QList<QObject *> objects = window->findChildren<QObject *>();
    for (QObject *object : objects) {
        if (!isControl(object)) continue;
        // Tested before applyByKind, so that takesWindowFont judges a label by its designed text
        // and not by the replacement.
        if (auto *widget = qobject_cast<QWidget *>(object); widget && takesWindowFont(widget))
            widget->setFont(font);
        applyByKind(object, table);
        // Actions have no accessible name or description, hence the second cast.
        if (auto *widget = qobject_cast<QWidget *>(object)) applyAccessibleTexts(widget, table);
    }
}

} // namespace mdlStringLoad
