// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// Start-up and the File commands of the main window.
#include "window_fixture.h"

#include "render/name_canvas.h"
#include "rom/item_types.h"

#include <QAction>
#include <QFile>
#include <QtTest>

#include <cstdio>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using rq::testing::SyntheticImage;
using Answer = UserDialogs::Answer;

namespace {

// The tests compare this title as part of whole UserDialogs::Message values, so a changed title
// fails each comparison that uses it.
const QString kTitle = QStringLiteral("Runequarry Item Name Editor");
// The question that follows a cancelled file dialog at start-up. Ok leads to another file dialog,
// Cancel ends the program with status 0.
const UserDialogs::Message kRetryQuestion{kTitle, QStringLiteral("You must choose a file (Cancel for exit)"),
                                          UserDialogs::Buttons::OkCancel, Answer::Ok,
                                          UserDialogs::Icon::Information};

// Reads the whole file afresh on each call. Tests take one copy before an action and one after it,
// so a single changed byte anywhere in the image shows.
std::vector<std::uint8_t> bytesOf(const QString &path) {
    return SyntheticImage::readFile(path.toStdString());
}

// What the process writes to standard error while it lives, kept in a file.
class StandardErrorCapture {
public:
    // Flushes first, so text already buffered in stderr goes to the old target and not into the
    // file. The duplicate in m_saved keeps that target reachable after dup2 has put the file in
    // its place.
    explicit StandardErrorCapture(const std::filesystem::path &file) : m_file(file) {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        // O_TRUNC empties a file left from an earlier capture, so text() gives only what this
        // capture wrote.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    // Puts standard error back even when a failed QVERIFY or QCOMPARE returns from the test before
    // text() is called.
    ~StandardErrorCapture() { restore(); }
    // A copy would hold the same saved descriptor, and the second of the two to be destroyed would
    // restore from a number already closed.
    StandardErrorCapture(const StandardErrorCapture &) = delete;
    StandardErrorCapture &operator=(const StandardErrorCapture &) = delete;

    // Ends the capture and gives what was written.
    QString text() {
        // The capture must end before the file is read: restore() flushes stderr while it still
        // points at the file, and without that buffered text could be absent from the result.
        restore();
        const auto bytes = SyntheticImage::readFile(m_file);
        return QString::fromUtf8(reinterpret_cast<const char *>(bytes.data()),
                                 static_cast<qsizetype>(bytes.size()));
    }

private:
    // Runs its work once. text() and the destructor both come here, and the second call finds
    // m_saved at -1 and returns.
    void restore() {
        if (m_saved < 0) return;
        // Must come before dup2, or text still in the buffer would go to the restored target and
        // be lost to the capture.
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    std::filesystem::path m_file;
    // The duplicate of the earlier standard error, owned by this object until restore() closes it.
    // A negative value means there is nothing to restore.
    int m_saved = -1;
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data is not a test but fills the
// rows for the slot it is named after. Each test builds its own WindowFixture, so no state passes
// from one to the next. Answers are queued in f.dialogs before the action that asks for them, and
// f.dialogs records the requests and messages that the checks then read.
class MainWindowFileTest : public QObject {
    Q_OBJECT

private slots:
    void startupCancelledThenCancelEndsWithoutWindow();
    void startupCancelledThenOkThenImage();
    void startupBadPointerWordIsFatal_data();
    void startupBadPointerWordIsFatal();
    void fileDialogTitleAndFilters();
    void openFromMenuCancelledChangesNothing();
    void saveAnsweredNoLeavesTheFile();
    void saveAnsweredYesWritesOnlyTheTables();
    void secondImageReplacesTheList();
    void failedOpenKeepsImageAndPath_data();
    void failedOpenKeepsImageAndPath();
    void failedFirstReadAsksAgain();
    void failedSaveReportsAndKeepsTheEdits();
    void saveNoticesAChangedFile_data();
    void saveNoticesAChangedFile();
    void exitEndsAtOnce();
};

void MainWindowFileTest::startupCancelledThenCancelEndsWithoutWindow() {
    WindowFixture f;
    // std::nullopt stands for a cancelled file dialog, a path for a chosen file. Answers are used
    // in the order they are listed.
    f.dialogs.fileAnswers = {std::nullopt};
    f.dialogs.messageAnswers = {Answer::Cancel};
    QVERIFY(!f.start());
    QCOMPARE(f.dialogs.endStatus, 0);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.dialogs.messages.size(), 1u);
    QCOMPARE(f.dialogs.messages[0], kRetryQuestion);
}

void MainWindowFileTest::startupCancelledThenOkThenImage() {
    WindowFixture f;
    const QString path = f.image("a.smc");
    f.dialogs.fileAnswers = {std::nullopt, path};
    f.dialogs.messageAnswers = {Answer::Ok};
    QVERIFY(f.start());
    // Two requests: the cancelled one, then the one made after Ok. The second must look like the
    // first, hence the title check.
    QCOMPARE(f.dialogs.fileRequests.size(), 2u);
    QCOMPARE(f.dialogs.fileRequests[1].title, f.dialogs.fileRequests[0].title);
    QCOMPARE(f.list()->count(), 358);
    QCOMPARE(f.list()->currentIndex(), 0);
    QCOMPARE(f.window->CurItem(), 0);
    QCOMPARE(f.window->PosX(), 0);
    QCOMPARE(f.window->RomFile(), pathOf(path));
}

// Each offset is 0x3FB512 + 2 * item, as a pointer word takes two bytes: item 17 gives 0x3FB512 +
// 0x22 = 0x3FB534, item 240 gives 0x3FB512 + 0x1E0 = 0x3FB6F2. The last column adds the case in
// which the tables themselves lie 512 bytes further on.
void MainWindowFileTest::startupBadPointerWordIsFatal_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("word");
    // The line a user can quote: the item, the word and the offset it is at.
    QTest::addColumn<QString>("where");
    // A copy with a copier header in front: its words are read 512 bytes
    // early, and a second line gives the hint rq-items gives.
    QTest::addColumn<bool>("headered");
    QTest::newRow("item 0, word 0000")
        << 0 << 0x0000 << "item 0: pointer word 0x0000 at offset 0x3FB512" << false;
    QTest::newRow("item 17, off by one")
        << 17 << 0xB4F6 << "item 17: pointer word 0xB4F6 at offset 0x3FB534" << false;
    QTest::newRow("item 240") << 240 << 0xFFFF << "item 240: pointer word 0xFFFF at offset 0x3FB6F2" << false;
    QTest::newRow("a copier header") << 0 << 0x0000 << "item 0: pointer word 0x0000 at offset 0x3FB512"
                                     << true;
}

// Runs start-up on an image with one bad word and checks all that the user gets: the line on
// standard error, the message box, exit status 1 and no window. The file itself must stay as it
// was.
void MainWindowFileTest::startupBadPointerWordIsFatal() {
    QFETCH(int, item);
    QFETCH(int, word);
    QFETCH(QString, where);
    QFETCH(bool, headered);
    WindowFixture f;
    constexpr std::uint64_t kHeader = 512;
    // With a header the image grows by 512 bytes and its tables move by as much, while the editor
    // still reads at the usual offsets.
    SyntheticImage image(
        headered ? rq::testing::ImageOptions{.size = rq::testing::kImageSize + kHeader, .shift = kHeader}
                 : rq::testing::ImageOptions{});
    if (headered) {
        // Where the editor looks, 512 bytes before the words: noise, here 0000.
        image.bytes().at(rq::rom::kPointersOffset + 2 * static_cast<std::size_t>(item)) = 0;
        // Both bytes of the word are cleared, so the value in the expected line is 0x0000 whatever
        // the image held there.
        image.bytes().at(rq::rom::kPointersOffset + 2 * static_cast<std::size_t>(item) + 1) = 0;
    } else {
        image.setWord(static_cast<std::size_t>(item), static_cast<std::uint16_t>(word));
    }
    const QString path = f.image("bad.smc", image);
    const auto before = bytesOf(path);
    f.dialogs.fileAnswers = {path};
    // Declared after f, so it is destroyed first and standard error is back in place before the
    // fixture goes.
    StandardErrorCapture standardError(f.dir.file("stderr.txt"));
    QVERIFY(!f.start());
    // The two-argument arg() fills both places in one pass, so a percent sign in the path is not
    // taken for a place marker.
    const QString line =
        QStringLiteral("rq-item-name-edit: \"%1\": %2 is none of the words of the 5 item types\n")
            .arg(path, where);
    // The size is that of the headered image: 4194816 = 4096 * 1024 + 512, so the remainder of 512
    // is what gives the header away.
    const QString hint =
        QStringLiteral("rq-item-name-edit: \"%1\": it looks like it has a 512-byte copier header in front "
                       "(its size, 4194816 bytes, is 512 more than a multiple of 1024); the editor reads "
                       "images without one (\"rq-items check\" tells whether the tables are there past it)\n")
            .arg(path);
    const QString written = standardError.text();
    QCOMPARE(written, headered ? line + hint : line);
    // The README quotes the line of item 17 as the program prints it.
    if (item == 17) {
        QFile readme(QStringLiteral(RQ_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // The README has a fixed example path where the test has a temporary one, so the path is
        // swapped before the search. trimmed() drops the newline that ends the printed line.
        const QString quoted = QString(written).replace(path, QStringLiteral("/home/me/game.smc")).trimmed();
        QVERIFY2(QString::fromUtf8(readme.readAll()).contains(quoted), qPrintable(quoted));
    }
    QCOMPARE(f.dialogs.endStatus, 1);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.dialogs.messages.size(), 1u);
    QCOMPARE(f.dialogs.messages[0],
             (UserDialogs::Message{
                 kTitle, QStringLiteral("Error fatal\nPointers Erroneos. ROM incorrecto o hackeado."),
                 UserDialogs::Buttons::Ok, Answer::Ok, UserDialogs::Icon::Stop}));
    // Entries 0 to the bad item were added when the word was judged.
    QCOMPARE(f.list()->count(), item + 1);
    QCOMPARE(bytesOf(path), before);
}

void MainWindowFileTest::fileDialogTitleAndFilters() {
    WindowFixture f;
    QVERIFY(f.startOn());
    QCOMPARE(f.dialogs.fileRequests.size(), 1u);
    const auto &request = f.dialogs.fileRequests[0];
    QCOMPARE(request.title, QStringLiteral("Choose an american Runequarry rom"));
    QCOMPARE(request.filters.size(), 2u);
    QCOMPARE(request.filters[0].description, QStringLiteral("Snes Rom (*.smc;*.fig)"));
    QCOMPARE(request.filters[0].patterns, (QStringList{QStringLiteral("*.smc"), QStringLiteral("*.fig")}));
    QCOMPARE(request.filters[1].description, QStringLiteral("Todos lor archivos"));
    QCOMPARE(request.filters[1].patterns, QStringList{QStringLiteral("*")});
}

void MainWindowFileTest::openFromMenuCancelledChangesNothing() {
    WindowFixture f;
    QVERIFY(f.startOn());
    const QString path = f.openedPath;
    f.list()->setCurrentIndex(7);
    // setCurrentIndex() alone does not emit activated(), which QComboBox sends only when a user
    // picks an entry. The test emits it so that the window takes item 7 as a user's choice.
    emit f.list()->activated(7);
    f.window->GraphWrite_Character(160);
    // Taken after the edit, so the comparison below proves that the unsaved character outlives the
    // cancelled dialog, not just that the image was kept.
    const auto table = f.window->table();
    const QString entry = f.list()->itemText(7);

    f.dialogs.fileAnswers = {std::nullopt};
    f.action("mnuOpen")->trigger();
    QVERIFY(f.dialogs.messages.empty());
    QCOMPARE(f.window->table(), table);
    QCOMPARE(f.window->RomFile(), pathOf(path));
    QCOMPARE(f.list()->currentIndex(), 7);
    QCOMPARE(f.list()->itemText(7), entry);
}

void MainWindowFileTest::saveAnsweredNoLeavesTheFile() {
    WindowFixture f;
    QVERIFY(f.startOn());
    const QString path = f.openedPath;
    const auto before = bytesOf(path);
    // Makes the table in memory differ from the file. Without an edit, a Save that ignored the
    // answer No could write the same bytes and go unnoticed.
    f.window->GraphWrite_Character(200);
    f.dialogs.messageAnswers = {Answer::No};
    f.action("mnuSave")->trigger();
    QCOMPARE(f.dialogs.messages.size(), 1u);
    QCOMPARE(
        f.dialogs.messages[0],
        (UserDialogs::Message{QStringLiteral("Confirmación"), QStringLiteral("Do you really want to save?"),
                              UserDialogs::Buttons::YesNo, Answer::No, UserDialogs::Icon::Exclamation}));
    QCOMPARE(bytesOf(path), before);
}

void MainWindowFileTest::saveAnsweredYesWritesOnlyTheTables() {
    WindowFixture f;
    // The image is 4096 bytes longer than usual, so the comparison of whole files also shows that
    // a Save keeps the length and the bytes after the tables.
    SyntheticImage image({.size = rq::testing::kImageSize + 4096, .seed = 5});
    // Fixes the starting type. QSlider sends valueChanged() only when the value differs, so if
    // item 5 already had type 3, setValue(3) would do nothing.
    image.setType(5, 0);
    QVERIFY(f.startOn(image));
    const QString path = f.openedPath;

    // Item 5's type from 0 to 3 through the slider, then save.
    f.list()->setCurrentIndex(5);
    emit f.list()->activated(5);
    f.window->findChild<QSlider *>(QStringLiteral("sldItemType"))->setValue(3);
    f.dialogs.messageAnswers = {Answer::Yes};
    f.action("mnuSave")->trigger();

    // Starts from the bytes as built and changes just item 5's word, at 0x3FB512 + 2 * 5 =
    // 0x3FB51C. The low byte comes first, so 0x09, 0xB5 is the word 0xB509 of type 3.
    auto expected = image.bytes();
    expected[0x3FB51C] = 0x09;
    expected[0x3FB51D] = 0xB5;
    QCOMPARE(bytesOf(path), expected);
}

void MainWindowFileTest::secondImageReplacesTheList() {
    WindowFixture f;
    QVERIFY(f.startOn(SyntheticImage({.seed = 1})));
    // Leaves item 0 before the second Open, so the zero index and position checked below must come
    // from the new image being loaded.
    f.list()->setCurrentIndex(100);
    emit f.list()->activated(100);

    const SyntheticImage second({.seed = 2});
    const QString path = f.image("b.smc", second);
    f.dialogs.fileAnswers = {path};
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.list()->count(), 358);
    QCOMPARE(f.list()->currentIndex(), 0);
    QCOMPARE(f.window->CurItem(), 0);
    QCOMPARE(f.window->PosX(), 0);
    QCOMPARE(f.window->RomFile(), pathOf(path));
    // The expected texts are built from the second image's own name bytes, so an entry left over
    // from the first image fails here.
    for (int i = 0; i < 358; ++i) {
        const auto name = second.name(static_cast<std::size_t>(i));
        QCOMPARE(f.list()->itemText(i), QString::fromStdString(rq::text::en_texto(name)));
    }
}

// The reason column is a fragment that must occur in the message. For the short file, 4175604 is
// 0x3FB6F4, the first offset past the word of item 240 at 0x3FB6F2.
void MainWindowFileTest::failedOpenKeepsImageAndPath_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("folder") << "folder"
                            << "it is a folder";
    QTest::newRow("named pipe") << "fifo"
                                << "it is a named pipe";
    QTest::newRow("too short") << "short"
                               << "at least 4175604 are needed";
    QTest::newRow("no permission") << "denied"
                                   << "Permission denied";
}

// Opens a good image, edits it, then tries to open a bad path. The window must report the failure
// and go on with the first image, its path and its edit.
void MainWindowFileTest::failedOpenKeepsImageAndPath() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // Root passes the permission check whatever the mode bits say, so the open would succeed and
    // the case would prove nothing.
    if (kind == u"denied" && ::geteuid() == 0)
        QSKIP("running as root, which may open any file; the core's tests cover this case as another user");
    WindowFixture f;
    QVERIFY(f.startOn(SyntheticImage(), "first.smc"));
    const QString first = f.openedPath;
    f.window->GraphWrite_Character(161);
    const auto table = f.window->table();

    const QString bad = QString::fromStdString(f.dir.file("bad.smc").string());
    // The kind "missing" matches no branch, so nothing is created at the path and the open meets a
    // file that does not exist.
    if (kind == u"folder")
        QVERIFY(QDir().mkdir(bad));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(bad.toLocal8Bit().constData(), 0600), 0);
    else if (kind == u"short")
        f.image("bad.smc", SyntheticImage({.size = 1000}));
    else if (kind == u"denied") {
        f.image("bad.smc");
        QVERIFY(QFile::setPermissions(bad, {}));
    }

    f.dialogs.fileAnswers = {bad};
    f.action("mnuOpen")->trigger();
    QCOMPARE(f.dialogs.messages.size(), 1u);
    const auto &error = f.dialogs.messages[0];
    QVERIFY2(error.text.contains(bad), qPrintable(error.text));
    QVERIFY2(error.text.contains(reason), qPrintable(error.text));
    QCOMPARE(error.icon, UserDialogs::Icon::Stop);
    QCOMPARE(f.window->RomFile(), pathOf(first));
    QCOMPARE(f.window->table(), table);
    QCOMPARE(f.list()->count(), 358);

    // A Save now still goes into the file that was read.
    f.dialogs.messageAnswers = {Answer::Yes};
    f.action("mnuSave")->trigger();
    // The edit was made in cell 0 of item 0, whose byte is the first of the names table.
    QCOMPARE(bytesOf(first)[rq::rom::kNamesOffset], 161);
}

void MainWindowFileTest::failedFirstReadAsksAgain() {
    WindowFixture f;
    const QString missing = QString::fromStdString(f.dir.file("missing.smc").string());
    // The failed read is reported with one message and then leads straight to the second file
    // dialog. Only the cancelled second dialog brings the retry question, so there are two
    // messages and not three.
    f.dialogs.fileAnswers = {missing, std::nullopt};
    f.dialogs.messageAnswers = {Answer::Ok, Answer::Cancel};
    QVERIFY(!f.start());
    QVERIFY(!f.window->isVisible());
    QCOMPARE(f.dialogs.fileRequests.size(), 2u);
    QCOMPARE(f.dialogs.messages.size(), 2u);
    QVERIFY(f.dialogs.messages[0].text.contains(missing));
    QCOMPARE(f.dialogs.messages[1], kRetryQuestion);
    // The path is taken over only with an image that could be read, so after a failed first read
    // it is still empty.
    QVERIFY(f.window->RomFile().empty());
}

// The file vanishes between Open and Save. Save must report that, must not create a new file at
// the path, and must keep the edits so that a later Save can write them.
void MainWindowFileTest::failedSaveReportsAndKeepsTheEdits() {
    WindowFixture f;
    QVERIFY(f.startOn());
    const QString path = f.openedPath;
    f.window->GraphWrite_Character(170);
    const auto table = f.window->table();
    QVERIFY(QFile::remove(path));

    f.dialogs.messageAnswers = {Answer::Yes};
    f.action("mnuSave")->trigger();
    QCOMPARE(f.dialogs.messages.size(), 2u);
    // Message 0 is the usual confirmation, so the error is the second one.
    const auto &error = f.dialogs.messages[1];
    QVERIFY2(error.text.contains(path), qPrintable(error.text));
    QVERIFY2(error.text.contains(QStringLiteral("No such file or directory")), qPrintable(error.text));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(f.window->table().ItemNames, table.ItemNames);
    QCOMPARE(f.window->table().ItemTypes, table.ItemTypes);

    // Once the cause is fixed, the same edits save.
    f.image("a.smc");
    f.dialogs.messageAnswers = {Answer::Yes};
    f.action("mnuSave")->trigger();
    // Two messages from the failed Save plus one confirmation. The recreated file has the same
    // tables as the one read, so no question about changed tables is added.
    QCOMPARE(f.dialogs.messages.size(), 3u);
    QCOMPARE(bytesOf(path)[rq::rom::kNamesOffset], 170);
}

// Another program changes the file between Open and Save. Save reads the
// two ranges again through the file it writes, and asks before it replaces
// what it did not read; No writes nothing and keeps the edits. A file that
// is no longer the image opened (another size, a type word none of the
// five) is not asked about: nothing is written, the message says why.
void MainWindowFileTest::saveNoticesAChangedFile_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("item 100 renamed, No") << "rename" << false;
    QTest::newRow("item 100 renamed, Yes") << "rename" << true;
    QTest::newRow("replaced by a copy with a copier header") << "header" << false;
    QTest::newRow("a type word none of the five") << "word" << false;
    QTest::newRow("unchanged: no question") << "none" << true;
}

// Each row edits item 0 in the window, changes the file behind its back and saves. The change
// decides between three ends: a question, a refusal, or a plain write.
void MainWindowFileTest::saveNoticesAChangedFile() {
    QFETCH(QString, change);
    QFETCH(bool, overwrite);
    WindowFixture f;
    const SyntheticImage image({.seed = 12});
    const QString path = f.image("a.smc", image);
    f.dialogs.fileAnswers = {path};
    QVERIFY(f.start());
    f.window->GraphWrite_Character(170); // item 0, cell 0
    const auto edited = f.window->table();

    auto onDisk = image.bytes();
    if (change == u"rename") {
        // A name takes 11 bytes, so this is the first byte of item 100's name. XOR with 0xFF
        // changes it whatever its value.
        onDisk[rq::rom::kNamesOffset + 100 * 11] ^= 0xFF;
    } else if (change == u"header") {
        onDisk.insert(onDisk.begin(), rq::rom::kCopierHeaderSize, 0);
    } else if (change == u"word") {
        // Low byte first: 0x34 then 0x12 is read as the word 0x1234.
        onDisk[rq::rom::kPointersOffset + 2 * 7] = 0x34; // item 7: 0x1234
        onDisk[rq::rom::kPointersOffset + 2 * 7 + 1] = 0x12;
    }
    SyntheticImage::writeFile(path.toStdString(), onDisk);

    const bool asks = change == u"rename";
    const bool refuses = change == u"header" || change == u"word";
    // The first answer is for the usual confirmation, the second for the overwrite question, which
    // comes up only in the rename rows.
    f.dialogs.messageAnswers = {Answer::Yes, overwrite ? Answer::Yes : Answer::No};
    f.action("mnuSave")->trigger();

    const UserDialogs::Message question{
        kTitle,
        QStringLiteral("The item tables of \"%1\" have changed on disk since they were read. Overwrite them "
                       "with the names and types shown here?")
            .arg(path),
        UserDialogs::Buttons::YesNo, Answer::No, UserDialogs::Icon::Exclamation};
    // Only the two refusing rows use this text; for the others it is built but not compared. The
    // English locale groups the digits with commas, as in 4,194,304, whatever the locale of the
    // machine.
    const QString what = change == u"header"
                             ? QStringLiteral("its size changed from %1 to %2 bytes")
                                   .arg(QLocale(QLocale::English).toString(qulonglong(image.bytes().size())),
                                        QLocale(QLocale::English).toString(qulonglong(onDisk.size())))
                             : QStringLiteral("the type word of item 7 is now 0x1234, none of "
                                              "the 5 item types");
    const UserDialogs::Message refusal{kTitle,
                                       QStringLiteral("\"%1\" is no longer the image that was opened: %2. "
                                                      "Nothing was saved; the names and types shown here are "
                                                      "kept.")
                                           .arg(path, what),
                                       UserDialogs::Buttons::Ok, Answer::Ok, UserDialogs::Icon::Stop};
    QCOMPARE(f.dialogs.messages.size(), asks || refuses ? 2u : 1u);
    if (asks) QCOMPARE(f.dialogs.messages[1], question);
    if (refuses) QCOMPARE(f.dialogs.messages[1], refusal);

    // Without an overwrite the file must stay as the other program left it. With one, item 0 gets
    // the edit and item 100 gets back its name as first read: a second XOR with 0xFF undoes the
    // first.
    auto expected = onDisk;
    if (overwrite) expected[rq::rom::kNamesOffset] = 170; // both tables at their usual offsets
    if (overwrite && change == u"rename") expected[rq::rom::kNamesOffset + 100 * 11] ^= 0xFF;
    const auto after = bytesOf(path);
    QCOMPARE(after.size(), onDisk.size());
    QVERIFY(after == expected);
    QCOMPARE(f.window->table().ItemNames, edited.ItemNames);

    // Once written, the file holds what the editor last wrote: no question.
    if (overwrite) {
        // Clears the record so that the count below covers the second Save alone. One message, the
        // confirmation, means the editor now compares the disk with what it wrote and not with
        // what it read at Open.
        f.dialogs.messages.clear();
        f.dialogs.messageAnswers = {Answer::Yes};
        f.action("mnuSave")->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1u);
    }
}

void MainWindowFileTest::exitEndsAtOnce() {
    WindowFixture f;
    QVERIFY(f.startOn());
    const QString path = f.openedPath;
    const auto before = bytesOf(path);
    // Leaves an unsaved edit, so the checks show that Exit neither asks about it nor writes it.
    f.window->GraphWrite_Character(170);
    QVERIFY(!f.run([&] { f.action("mnuExit")->trigger(); }));
    QCOMPARE(f.dialogs.endStatus, 0);
    QVERIFY(f.dialogs.messages.empty());
    QCOMPARE(bytesOf(path), before);
}

// Supplies main(), which creates the application object before the tests run; no widget can be
// built without one.
QTEST_MAIN(MainWindowFileTest)
#include "main_window_file_test.moc"
