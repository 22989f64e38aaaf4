// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// The window as designed: every control at its place, in its stored order.
// Places are given in twips (15 to a pixel), the unit the design uses.
#include "rq_item_name.h"

#include "render/name_canvas.h"
#include "text/name_code.h"
#include "type_slider.h"
#include "ui/app_icon.h"
#include "ui/frm_about.h"
#include "ui/widget_access.h"
#include "user_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QUndoStack>

namespace {

constexpr int kClientWidthTwips = 4680;
constexpr int kClientHeightTwips = 3195;

constexpr int px(int twips) { return twips / RQItemName::kTwipsPerPixel; }

void place(QWidget *control, int left, int top, int width, int height) {
    control->setGeometry(px(left), px(top), px(width), px(height));
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption) {
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel *makeImageHolder(QWidget *parent, const char *name) {
    auto *holder = new QLabel(parent);
    holder->setObjectName(QString::fromLatin1(name));
    holder->hide();
    // An image holder has no font of its own to take.
    holder->setProperty("noFont", true);
    return holder;
}

} // namespace

RQItemName::RQItemName(UserDialogs &dialogs, QWidget *parent) : QMainWindow(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("RQItemName"));
    setWindowTitle(QStringLiteral("RQ Item Name Edit"));
    setProperty("tag", QString());
    setWindowIcon(rq::ui::applicationIcon());
    m_undo = new QUndoStack(this);
    buildMenus();
    buildControls();
    buildKeys();
}

RQItemName::~RQItemName() {
    // Destroying the children hides them, and the canvas losing the focus
    // would reach a window that is no longer there.
    for (QObject *source : std::initializer_list<QObject *>{picName, cmbItems, sldItemType})
        disconnect(source, nullptr, this, nullptr);
}

void RQItemName::buildControls() {
    QWidget *client = placeControls();
    setFocusOrder(client);
    fitWindowToClient();
    connectControls();
}

QWidget *RQItemName::placeControls() {
    auto *client = new QWidget(this);
    client->setFixedSize(px(kClientWidthTwips), px(kClientHeightTwips));
    setCentralWidget(client);
    // Sizable, but nothing follows the size: the client keeps its design
    // size in the window's upper left corner.
    client->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    picName = new rq::render::NameCanvas(client);
    place(picName, 120, 2160, 2670, 270);
    picName->cursorBox()->setProperty("noFont", true);
    // What screen readers say, from the string table like the captions.
    picName->setAccessibleName(QStringLiteral("130"));
    picName->setAccessibleDescription(QStringLiteral("131"));

    cmbItems = new QComboBox(client);
    cmbItems->setObjectName(QStringLiteral("cmbItems"));
    cmbItems->setEditable(false);
    cmbItems->setMaxVisibleItems(20);
    // The list's name: Qt on Windows takes the accessible name, on Linux
    // it names a combo box by its current entry and takes the name from the
    // label the box is the buddy of, here one that is never shown.
    cmbItems->setAccessibleName(QStringLiteral("132"));
    QLabel *listName = makeLabel(client, "lblItems", QStringLiteral("132"));
    listName->setBuddy(cmbItems);
    listName->hide();
    rq::ui::announceEntriesWhileClosed(cmbItems);
    place(cmbItems, 120, 120, 4455, 315);

    sldItemType = new TypeSlider(client);
    sldItemType->setObjectName(QStringLiteral("sldItemType"));
    sldItemType->setAccessibleName(QStringLiteral("133"));
    place(sldItemType, 3045, 1320, 375, 1695);

    Texto_X = makeLabel(client, "Texto_X", QStringLiteral("120"));
    Texto_X->setWordWrap(true);
    Texto_X->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Texto_X, 120, 480, 4440, 795);

    imgText = makeImageHolder(client, "imgText");
    place(imgText, 1560, 2640, 255, 255);

    placeTypeLabels(client);

    imgSymb = makeImageHolder(client, "imgSymb");
    place(imgSymb, 1560, 2880, 240, 240);

    Hexa = makeLabel(client, "Hexa", QStringLiteral("Label1"));
    place(Hexa, 120, 1200, 2895, 255);
    return client;
}

void RQItemName::placeTypeLabels(QWidget *client) {
    // Stored order 0, 4, 3, 2, 1; their rows from the top read 0, 1, 2, 4, 3.
    struct TypeLabel {
        int index;
        const char *caption;
        int top;
    };
    static constexpr TypeLabel kTypeLabels[] = {
        {0, "121", 1440}, {4, "124", 2370}, {3, "124", 2685}, {2, "123", 2040}, {1, "122", 1740},
    };
    for (const auto &row : kTypeLabels) {
        auto *label = makeLabel(client, "", QString::fromLatin1(row.caption));
        label->setObjectName(QStringLiteral("lblItemType_%1").arg(row.index));
        label->setProperty("index", row.index);
        place(label, 3420, row.top, 1095, 255);
        lblItemType[static_cast<std::size_t>(row.index)] = label;
    }
}

void RQItemName::setFocusOrder(QWidget *client) {
    for (QLabel *label : client->findChildren<QLabel *>())
        label->setFocusPolicy(Qt::NoFocus);
    setTabOrder(picName, cmbItems);
    setTabOrder(cmbItems, sldItemType);
    setTabOrder(sldItemType, picName);
    picName->setFocus();
}

void RQItemName::fitWindowToClient() {
    resize(px(kClientWidthTwips), px(kClientHeightTwips) + menuBar()->sizeHint().height());
}

void RQItemName::connectControls() {
    connect(cmbItems, &QComboBox::activated, this, [this] { cmbItems_Click(); });
    connect(sldItemType, &QSlider::valueChanged, this, &RQItemName::sldItemType_Change);
    connect(sldItemType, &TypeSlider::pressedAt, this, &RQItemName::sldItemType_MouseDown);
    connect(picName, &rq::render::NameCanvas::focusChanged, this, &RQItemName::picName_FocusChanged);
    connect(picName, &rq::render::NameCanvas::keyDown, this, &RQItemName::picName_KeyDown);
    connect(picName, &rq::render::NameCanvas::characterTyped, this, &RQItemName::picName_KeyPress);
    connect(picName, &rq::render::NameCanvas::pressed, this, &RQItemName::picName_MouseDown);
}

void RQItemName::buildMenus() {
    auto action = [this](QMenu *menu, const char *name, const QString &caption) {
        QAction *item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    auto separator = [](QMenu *menu, const char *name) {
        QAction *item = menu->addSeparator();
        item->setObjectName(QString::fromLatin1(name));
        // No text: a separator with one shows it as a section title.
        item->setProperty("index", 0);
    };

    mnuFile = menuBar()->addMenu(QStringLiteral("101"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    QAction *open = action(mnuFile, "mnuOpen", QStringLiteral("102"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { Open(); });
    QAction *save = action(mnuFile, "mnuSave", QStringLiteral("103"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { Save(); });
    separator(mnuFile, "sepFile");
    // Exit has no key: it asks nothing, so one key would lose every edit.
    connect(action(mnuFile, "mnuExit", QStringLiteral("104")), &QAction::triggered, this, [this] { Exit(); });

    mnuHelp = menuBar()->addMenu(QStringLiteral("105"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    QAction *helpContent = action(mnuHelp, "mnuHelpContent", QStringLiteral("106"));
    helpContent->setShortcut(QKeySequence(Qt::Key_F1));
    helpContent->setEnabled(false);
    separator(mnuHelp, "sepHlp");
    connect(action(mnuHelp, "mnuAbout", QStringLiteral("107")), &QAction::triggered, this,
            [] { frmAbout::showAbout(); });

    // The symbol menu is never in the menu bar: it is the canvas's popup.
    mnu_smbl = new QMenu(QStringLiteral("Simbolos"), this);
    mnu_smbl->setObjectName(QStringLiteral("mnu_smbl"));
    mnu_smbl->menuAction()->setObjectName(QStringLiteral("mnu_smbl"));
    static constexpr const char *kFixedCaptions[] = {"H (HP)", "M (MP)", "P (HP-MP)", ": (HP-MP)"};
    for (int index = 0; index < rq::text::kSymbolCount; ++index) {
        QString caption;
        if (index <= 9)
            caption = QString::number(108 + index);
        else if (index <= 13)
            caption = QString::fromUtf8(kFixedCaptions[index - 10]);
        else
            caption = QString::number(118 + index - 14);
        QAction *item = mnu_smbl->addAction(caption);
        item->setObjectName(QStringLiteral("mnuSmbl_%1").arg(index));
        item->setProperty("index", index);
        connect(item, &QAction::triggered, this, [this, index] { mnuSmbl_Click(index); });
    }
    // "H (HP)", "M (MP)", "P (HP-MP)" and ": (HP-MP)" by their first character.
    rq::ui::chooseByFirstCharacter(mnu_smbl);
}

void RQItemName::buildKeys() {
    // Undo and redo have keys but no menu items: the menus stay as designed.
    // The actions have no name, so the string loader leaves them alone.
    QAction *undo = m_undo->createUndoAction(this);
    undo->setShortcuts(QKeySequence::Undo);
    addAction(undo);
    QAction *redo = m_undo->createRedoAction(this);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(redo);

    // The keyboard's ways to a context menu, on the canvas only.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        new QShortcut(
            keys, picName, this, [this] { picName_MenuKey(); }, Qt::WidgetShortcut);
}
