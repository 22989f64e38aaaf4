// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
#pragma once

// The About box "frmAbout" as designed, its texts from the string table.

#include "ui/string_table.h"

#include <QDialog>
#include <QPointer>
#include <QString>

QT_BEGIN_NAMESPACE
class QFrame;
class QLabel;
class QPushButton;
QT_END_NAMESPACE

// The About box: a fixed-size tool window without an owner, at most one open
// at a time. It is discarded when closed, so each opening composes its texts
// anew from the string table.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    // Opens the box, or brings the open one to the front unchanged.
    static frmAbout *showAbout();
    static frmAbout *showAbout(const rq::ui::StringTable &table);

    // The open box, or nullptr.
    [[nodiscard]] static frmAbout *instance();

    // The texts of one opening. A string missing from the table shows as its
    // bare ID, as on the main window. The description keeps its carriage
    // returns; the label shows them as line breaks.
    struct Texts {
        QString caption;
        QString version;
        QString title;
        QString description;
    };
    [[nodiscard]] static Texts compose(const rq::ui::StringTable &table);

    ~frmAbout() override;

private:
    explicit frmAbout(const rq::ui::StringTable &table);
    void buildControls();
    void Form_Load(const rq::ui::StringTable &table);

    QLabel *picIcon = nullptr;
    QPushButton *cmdOK = nullptr;
    QFrame *Line1_1 = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblTitle = nullptr;
    QFrame *Line1_0 = nullptr;
    QLabel *lblVersion = nullptr;

    static QPointer<frmAbout> s_open;
};

inline constexpr auto kAboutPicturePath = ":/icons/about.gif";
