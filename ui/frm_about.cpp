// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#include "ui/frm_about.h"

#include "ui/app_icon.h"

#include "rq_version.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

using rq::ui::StringTable;

// Shows one About box at a time, with texts from a string table. showAbout raises the box held in
// s_open or constructs a new one; the constructor sets up the window, buildControls creates the
// controls with placeholder texts, and Form_Load replaces those with what compose returns. s_open
// is a QPointer, so it turns null by itself when closing deletes the box, and the next showAbout
// builds another.
QPointer<frmAbout> frmAbout::s_open;

namespace {

// Position and size without the window frame: setFixedSize uses the 343 by 150, and setGeometry
// also places the corner at 156, 126.
constexpr QRect kClientArea{156, 126, 343, 150};

// Only a missing ID falls back to its number; a string that is present but empty stays empty.
[[nodiscard]] QString text(const StringTable &table, qint16 id) {
    return table.lookup(id).value_or(QString::number(id));
}

// The two lines are a rule to the eye and nothing to a screen reader: a
// separator, not a frame that asks to be read.
constexpr const char *kRuleProperty = "rule";

QAccessibleInterface *ruleAccessible(const QString &, QObject *object) {
    if (auto *widget = qobject_cast<QWidget *>(object); widget && widget->property(kRuleProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

QFrame *makeLine(QWidget *parent, const char *name, int index, QColor colour, int width) {
    static const bool installed = [] {
        QAccessible::installFactory(ruleAccessible);
        return true;
    }();
    Q_UNUSED(installed)
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setProperty("index", index);
    line->setProperty(kRuleProperty, true);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    // From x 8 to 336 inclusive, on the row y = 112.
    line->setGeometry(8, 112, 336 - 8 + 1, width);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

QLabel *makeLabel(QWidget *parent, const char *name, QRect geometry, bool blackText) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    if (blackText) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

frmAbout *frmAbout::showAbout() { return showAbout(StringTable::application()); }

// The table is used only when a box is constructed; a box already open keeps the texts it was
// given.
frmAbout *frmAbout::showAbout(const StringTable &table) {
    if (s_open) {
        s_open->raise();
        s_open->activateWindow();
        return s_open;
    }
    s_open = new frmAbout(table);
    s_open->show();
    s_open->activateWindow();
    return s_open;
}

frmAbout *frmAbout::instance() { return s_open; }

// Needs no widgets, only the table and the version constants. With "Version" as string 127 and the
// numbers 1, 2 and 3, the version text is "Version 1.2.3".
frmAbout::Texts frmAbout::compose(const StringTable &table) {
    const QString title = QString::fromLatin1(rq::version::kApplicationTitle);
    Texts texts;
    texts.caption = text(table, 126) + u' ' + title;
    texts.version = text(table, 127) + u' ' + QString::number(rq::version::kMajor) + u'.' +
                    QString::number(rq::version::kMinor) + u'.' + QString::number(rq::version::kPatch);
    texts.title = title;
    texts.description = text(table, 128) + QLatin1String(" ZELKAR") + u'\r' + u'\r' + text(table, 129) +
                        u'\r' + QString::fromUtf8(rq::version::kHomePage);
    return texts;
}

frmAbout::frmAbout(const StringTable &table)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the box, so it has to be created with new, as showAbout does.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves tool windows out of quitting on the last window closed; this
    // box counts, so the program ends when it is the last window to go.
    setAttribute(Qt::WA_QuitOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("About MyApp"));
    setFixedSize(kClientArea.size());
    setGeometry(kClientArea);
    setWindowIcon(rq::ui::applicationIcon());
    buildControls();
    Form_Load(table);
}

frmAbout::~frmAbout() = default;

void frmAbout::buildControls() {
    // Made first and in reading order, which is the order a screen reader
    // finds them in: the title, the version, then the description.
    lblTitle = makeLabel(this, "lblTitle", QRect(80, 8, 259, 16), true);
    lblVersion = makeLabel(this, "lblVersion", QRect(80, 24, 259, 15), false);
    lblDescription = makeLabel(this, "lblDescription", QRect(80, 40, 259, 67), true);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFrameShape(QFrame::NoFrame);
    picIcon->setPixmap(QPixmap(QString::fromLatin1(kAboutPicturePath)));
    picIcon->setGeometry(8, 8, 64, 64);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(248, 120, 84, 23);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The white line lies under the grey one: together an etched rule.
    Line1_0 = makeLine(this, "Line1_0", 0, Qt::white, 2);
    Line1_1 = makeLine(this, "Line1_1", 1, QColor(128, 128, 128), 1);
    Line1_1->raise();

    lblDescription->setText(QStringLiteral("App Description"));
    lblTitle->setText(QStringLiteral("Application Title"));
    lblVersion->setText(QStringLiteral("Version"));

    setTabOrder(cmdOK, picIcon);
    setTabOrder(picIcon, lblDescription);
    setTabOrder(lblDescription, lblTitle);
    setTabOrder(lblTitle, lblVersion);
    cmdOK->setFocus();
}

// Must run after buildControls, since the label pointers are null until then.
void frmAbout::Form_Load(const StringTable &table) {
    const Texts texts = compose(table);
    setWindowTitle(texts.caption);
    lblVersion->setText(texts.version);
    lblTitle->setText(texts.title);
    QString shown = texts.description;
    shown.replace(u'\r', u'\n');
    lblDescription->setText(shown);
}
