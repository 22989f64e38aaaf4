// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT
//
// rq-item-name-edit [FILE]: what each command line starts with. The rows that
// open a window run the real parse and the real load step on scripted
// dialogs; the rows that must end before any window run the program itself,
// without a display, so that starting Qt's window system would fail them.
#include "window_fixture.h"

#include "app/command_line.h"

#include <QDir>
#include <QProcess>
#include <QSlider>
#include <QtTest>

using rq::testing::SyntheticImage;
using Answer = UserDialogs::Answer;

namespace {

// Used both as the first argument of a parsed command line and as the program that QProcess
// starts; the path comes from the build as a macro.
const QString kProgram = QStringLiteral(RQ_EDITOR_PATH);
const QString kUsage = QStringLiteral("Usage: rq-item-name-edit [options] [FILE]\n");

// The arguments as main() would have them.
std::vector<std::filesystem::path> argumentsOf(const QStringList &texts) {
    // The order is kept, so the program's own name has to be the first text, as in argv.
    std::vector<std::filesystem::path> arguments;
    for (const QString &text : texts)
        arguments.push_back(pathOf(text));
    return arguments;
}

// What a row passes for FILE; the fixture turns it into a path.
enum class Given { Nothing, GoodImage, Missing, Folder, BadPointerWord };

} // namespace

// QTest keeps a row's values as QVariants, so the enum must be a known metatype before addColumn
// and QFETCH can use it. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Given)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: it calls the slot ending in _data first, then
    // runs the test once for each row. Renaming one without the other breaks the pair.
    void startsTheWindow_data();
    void startsTheWindow();
    void endsBeforeAnyWindow_data();
    void endsBeforeAnyWindow();
    void relativeFileBecomesAbsolute();
    void teamFilesAreTaken();
    void teamFileThatCannotBeUsedEndsBeforeAnyWindow_data();
    void teamFileThatCannotBeUsedEndsBeforeAnyWindow();
#ifndef _WIN32
    void fileNameKeepsItsBytes_data();
    void fileNameKeepsItsBytes();
#endif
};

// Each row gives a kind of FILE and what must follow from it. A file that cannot be opened costs
// one message and then the dialog, while a bad pointer word ends the program without offering
// another file.
void CommandLineTest::startsTheWindow_data() {
    QTest::addColumn<Given>("given");
    QTest::addColumn<int>("dialogsShown");
    QTest::addColumn<QString>("message"); // %1 is the file given; empty for none
    QTest::addColumn<int>("endStatus");   // -1: the window is shown

    // Every row that reaches the dialog answers it with a good image.
    QTest::newRow("none") << Given::Nothing << 1 << QString() << -1;
    QTest::newRow("a good file") << Given::GoodImage << 0 << QString() << -1;
    QTest::newRow("a missing file") << Given::Missing << 1
                                    << QStringLiteral("Could not open \"%1\": No such file or directory.")
                                    << -1;
    QTest::newRow("a folder") << Given::Folder << 1
                              << QStringLiteral("\"%1\" is not a regular file: it is a folder.") << -1;
    // No dialog is expected here although an answer is scripted: the load must stop at the
    // message, with status 1.
    QTest::newRow("a bad pointer word")
        << Given::BadPointerWord << 0
        << QStringLiteral("Error fatal\nPointers Erroneos. ROM incorrecto o hackeado.") << 1;
}

// Builds the row's file, passes it through parseCommandLine, and hands the parsed result to
// Form_Load on scripted dialogs. The checks then go from the dialogs shown to how the program
// ended or which image is open.
void CommandLineTest::startsTheWindow() {
    QFETCH(Given, given);
    QFETCH(int, dialogsShown);
    QFETCH(QString, message);
    QFETCH(int, endStatus);

    WindowFixture f;
    // Made for every row, so that a row opening the dialog without need still finds a good image
    // there and is caught by the request count, not by a failed load.
    const QString chosen = f.image("chosen.smc");
    SyntheticImage bad;
    // 0x1234 is none of the five words in kTypePointers, so item 5 has no type and the image
    // cannot be used.
    bad.setWord(5, 0x1234);
    QString file;
    switch (given) {
    case Given::Nothing: break;
    case Given::GoodImage: file = f.image("given.smc"); break;
    case Given::Missing: file = QString::fromStdString(f.dir.file("missing.smc").string()); break;
    case Given::Folder: file = QString::fromStdString(f.dir.file("").string()); break;
    case Given::BadPointerWord: file = f.image("bad.smc", bad); break;
    }
    QStringList arguments{kProgram};
    // With nothing given, no argument is added at all; an empty one would be a different case,
    // which the program refuses.
    if (!file.isEmpty()) arguments << file;
    const CommandLine command = parseCommandLine(argumentsOf(arguments));
    QCOMPARE(command.action, CommandLine::Action::Run);
    QCOMPARE(command.file.has_value(), !file.isEmpty());

    f.dialogs.fileAnswers = {chosen};
    f.dialogs.messageAnswers = {Answer::Ok};
    const bool shown = f.run([&] { f.window->Form_Load(command.file); });

    QCOMPARE(int(f.dialogs.fileRequests.size()), dialogsShown);
    if (message.isEmpty()) {
        QVERIFY(f.dialogs.messages.empty());
    } else {
        // One message, before the dialog (the script's Ok went to it).
        QCOMPARE(f.dialogs.messages.size(), 1u);
        // Only messages with a %1 go through arg, since the fatal one has no place for a path.
        // cleanPath puts the expected path in normal form, without a trailing or doubled
        // separator.
        QCOMPARE(f.dialogs.messages[0].text,
                 message.contains(u'%') ? message.arg(QDir::cleanPath(file)) : message);
    }
    // A row with an end status has no window and no loaded image, so the checks below would not
    // apply to it.
    if (endStatus >= 0) {
        QVERIFY(!shown);
        QCOMPARE(f.dialogs.endStatus, endStatus);
        return;
    }
    QVERIFY(shown);
    // Only the good image given on the command line is opened directly; the other rows that get
    // this far must hold the image chosen in the dialog.
    QCOMPARE(f.window->RomFile(), pathOf(given == Given::GoodImage ? file : chosen));
    // One entry for each named item, kItemCount in rom/item_table.h, with the first one selected.
    QCOMPARE(f.list()->count(), 358);
    QCOMPARE(f.window->CurItem(), 0);
}

// Status 0 goes with an answer on standard output, and status 2 with a refused command line whose
// reason is on standard error.
void CommandLineTest::endsBeforeAnyWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // exact
    QTest::addColumn<QString>("err"); // first line, exact; then the usage

    // Status 0 with an empty out marks a help row: the test then looks for parts of the help text
    // instead of comparing all of it.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QString() << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << QString() << QString();
    for (const char *option : {"--version", "-v", "-V"})
        QTest::newRow(option) << QStringList{QString::fromLatin1(option)} << 0
                              << QStringLiteral("rq-item-name-edit 1.0.0\n") << QString();
    QTest::newRow("an unknown option")
        << QStringList{QStringLiteral("--frobnicate"), QStringLiteral("a.smc")} << 2 << QString()
        << QStringLiteral("rq-item-name-edit: Unknown option '--frobnicate'.");
    QTest::newRow("one of Qt's options")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion")} << 2 << QString()
        << QStringLiteral("rq-item-name-edit: Unknown option '-style'.");
    // The message names the option alone, without the "=3" that came with it.
    QTest::newRow("an unknown option with a value")
        << QStringList{QStringLiteral("--frobnicate=3")} << 2 << QString()
        << QStringLiteral("rq-item-name-edit: Unknown option '--frobnicate'.");
    // Several unknown options are gathered into one message in the order given, and a.smc is not
    // among them.
    QTest::newRow("two unknown options")
        << QStringList{QStringLiteral("--frob"), QStringLiteral("-nicate"), QStringLiteral("a.smc")} << 2
        << QString() << QStringLiteral("rq-item-name-edit: Unknown options: --frob, -nicate.");
    QTest::newRow("two files") << QStringList{QStringLiteral("a.smc"), QStringLiteral("b.smc")} << 2
                               << QString()
                               << QStringLiteral(
                                      "rq-item-name-edit: only one FILE can be opened, 2 were given: "
                                      "a.smc, b.smc");
    // The names come back as given: nothing of them lost to a code page.
    QTest::newRow("two files named outside ASCII")
        << QStringList{u"Ñandú.smc"_qs, u"日本 ü.fig"_qs} << 2 << QString()
        << u"rq-item-name-edit: only one FILE can be opened, 2 were given: Ñandú.smc, 日本 ü.fig"_qs;
    // The empty string is still passed on as an argument, so this is one FILE without a name, not
    // a command line without FILE.
    QTest::newRow("an empty name") << QStringList{QString()} << 2 << QString()
                                   << QStringLiteral("rq-item-name-edit: FILE is an empty name.");
}

// Runs the built program as its own process, because exit codes, the two output streams and the
// absence of a window system can only be seen from outside.
void CommandLineTest::endsBeforeAnyWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No window system at all: a program that got as far as starting one
    // would end with Qt's own complaint, not with these answers.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(kProgram, arguments);
    // The limit of a minute turns a program that waits for something into a failed row instead of
    // a test run that never ends.
    QVERIFY(program.waitForFinished(60000));
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    // Checked before the code, because an exit code means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), status);

    // The help is checked by its first line and a few parts, so its wording can change freely;
    // --help-all must not be offered in it.
    if (status == 0 && out.isEmpty()) { // the help
        QVERIFY2(stdOut.startsWith(kUsage), qPrintable(stdOut));
        QVERIFY(stdOut.contains(QStringLiteral("--version")));
        QVERIFY(stdOut.contains(QStringLiteral("FILE ")));
        QVERIFY(!stdOut.contains(QStringLiteral("--help-all")));
    } else {
        QCOMPARE(stdOut, out);
    }
    if (err.isEmpty()) {
        // A successful call must leave standard error empty, so a stray warning from the program
        // or from Qt fails the row too.
        QCOMPARE(stdErr, QString());
    } else {
        // Section 0 is the reason and must match exactly; everything after the first line break
        // has to start with the usage.
        QCOMPARE(stdErr.section(u'\n', 0, 0), err);
        QVERIFY2(stdErr.section(u'\n', 1).startsWith(kUsage), qPrintable(stdErr));
    }
}

// The path given goes through "roms/.." and the expected one does not, so parsing has to remove
// the detour as well as put the current folder in front. The test makes no such file: the result
// must not depend on one.
void CommandLineTest::relativeFileBecomesAbsolute() {
    const CommandLine command =
        parseCommandLine(argumentsOf({kProgram, QStringLiteral("roms/../roms/image.smc")}));
    QCOMPARE(command.action, CommandLine::Action::Run);
    QCOMPARE(command.file, pathOf(QDir::current().absoluteFilePath(QStringLiteral("roms/image.smc"))));
}

// Covers both ways to give a value, "--table es.tbl" and "--glyphs=es.png". The two team files are
// expected just as typed, while FILE in the same command line becomes absolute.
void CommandLineTest::teamFilesAreTaken() {
    const CommandLine command =
        parseCommandLine(argumentsOf({kProgram, QStringLiteral("--table"), QStringLiteral("es.tbl"),
                                      QStringLiteral("--glyphs=es.png"), QStringLiteral("a.smc")}));
    QCOMPARE(command.action, CommandLine::Action::Run);
    QCOMPARE(command.table, std::filesystem::path("es.tbl"));
    QCOMPARE(command.glyphs, std::filesystem::path("es.png"));
    QCOMPARE(command.file, pathOf(QDir::current().absoluteFilePath(QStringLiteral("a.smc"))));
    // Without the options both members must be empty, so that a caller can tell "not given" from a
    // path.
    const CommandLine plain = parseCommandLine(argumentsOf({kProgram, QStringLiteral("a.smc")}));
    QVERIFY(!plain.table && !plain.glyphs);
    // An option that lacks its value is refused, not taken as absent.
    QCOMPARE(parseCommandLine(argumentsOf({kProgram, QStringLiteral("--table")})).action,
             CommandLine::Action::Refuse);
}

// Each err is only the start of the message, so a row can stop where the exact wording no longer
// matters, as after "%1:2: ".
void CommandLineTest::teamFileThatCannotBeUsedEndsBeforeAnyWindow_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<QString>("err");        // %1: the file
    QTest::newRow("a table with a bad line")
        << QStringLiteral("--table") << QByteArray("F5=\xc3\xb1\nnot a line\n")
        << QStringLiteral("rq-item-name-edit: %1:2: ");
    QTest::newRow("a missing table")
        << QStringLiteral("--table") << QByteArray()
        << QStringLiteral("rq-item-name-edit: Could not open \"%1\": No such file or directory.");
    QTest::newRow("glyphs with a short row")
        << QStringLiteral("--glyphs") << QByteArray("F5 n\nWWW\n")
        << QStringLiteral("rq-item-name-edit: %1:2: row 0 of cell n has 3 pixels, expected 8");
    QTest::newRow("a PNG sheet of the wrong size")
        << QStringLiteral("--glyphs")
        << QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000000800000008080200000000000000")
        << QStringLiteral("rq-item-name-edit: %1: the PNG");
}

// Like endsBeforeAnyWindow, but the command line itself is good and a file it names is not, hence
// status 1 where a refused command line gives 2.
void CommandLineTest::teamFileThatCannotBeUsedEndsBeforeAnyWindow() {
    QFETCH(QString, option);
    QFETCH(QByteArray, content);
    QFETCH(QString, err);
    const rq::testing::TempDir dir;
    const QString path = QString::fromStdString(dir.file("team.file").string());
    if (!content.isEmpty()) {
        // The QFile lives only inside this block: leaving it flushes and closes the file, so the
        // program started below reads the whole content.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(kProgram, {option, path, QStringLiteral("a.smc")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 1);
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(stdErr.startsWith(err.arg(path)), qPrintable(stdErr));
}
#ifndef _WIN32
// Each row sets which of the two names exists, so that a program that decodes the name fails in a
// different way each time: it opens the twin, finds nothing, or opens the twin when it should
// report a missing file.
void CommandLineTest::fileNameKeepsItsBytes_data() {
    QTest::addColumn<bool>("givenExists");
    QTest::addColumn<bool>("decodedExists"); // the name with U+FFFD for the bad byte
    QTest::addColumn<QString>("message");    // %1 is the folder; empty for none

    QTest::newRow("beside its decoded twin") << true << true << QString();
    QTest::newRow("alone") << true << false << QString();
    QTest::newRow("missing, its twin there")
        << false << true << QStringLiteral("Could not open \"%1/b\\xFF.smc\": No such file or directory.");
}

// A POSIX file name is bytes: "b\xFF.smc" given on the command line is the
// file opened and saved, never "b\uFFFD.smc", and a message shows the byte.
void CommandLineTest::fileNameKeepsItsBytes() {
    QFETCH(bool, givenExists);
    QFETCH(bool, decodedExists);
    QFETCH(QString, message);

    WindowFixture f;
    const std::string folder = f.dir.file("").string();
    // Built as a std::string and kept out of QString, which would replace the byte 0xFF. The
    // twin's name holds EF BF BD, the UTF-8 form of U+FFFD, where that byte was.
    const std::string given = folder + "/b\xFF.smc";
    const std::string decoded = folder + "/b\xEF\xBF\xBD.smc";
    SyntheticImage image({.seed = 3});
    // Item 5 starts at type 0, so moving the slider to 3 later is a real change to save.
    image.setType(5, 0);
    const SyntheticImage twin({.seed = 4});
    if (givenExists) image.save(given);
    if (decodedExists) twin.save(decoded);

    std::string program = kProgram.toStdString();
    std::string file = given;
    // argv wants writable characters, so it points into the two local strings, which have to
    // outlive the call. The name thus enters through programArguments as raw bytes, as it would
    // from main().
    char *argv[] = {program.data(), file.data(), nullptr};
    const CommandLine command = parseCommandLine(programArguments(2, argv));
    QCOMPARE(command.action, CommandLine::Action::Run);

    // Only the row with the missing file should use these answers; the others must ask for no file
    // and show no message.
    f.dialogs.fileAnswers = {f.image("chosen.smc")};
    f.dialogs.messageAnswers = {Answer::Ok};
    QVERIFY(f.run([&] { f.window->Form_Load(command.file); }));
    if (!message.isEmpty()) {
        QCOMPARE(f.dialogs.messages.size(), 1u);
        QCOMPARE(f.dialogs.messages[0].text, message.arg(QDir::cleanPath(QString::fromStdString(folder))));
        return;
    }
    QVERIFY(f.dialogs.messages.empty());
    QCOMPARE(f.dialogs.fileRequests.size(), 0u);

    // Item 5's type from 0 to 3, saved.
    f.list()->setCurrentIndex(5);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it itself.
    emit f.list()->activated(5);
    f.window->findChild<QSlider *>(QStringLiteral("sldItemType"))->setValue(3);
    // Yes answers the question that saving asks. No message had been shown before, so a count of
    // one below means the question and nothing after it.
    f.dialogs.messageAnswers = {Answer::Yes};
    f.action("mnuSave")->trigger();
    QVERIFY(f.dialogs.messages.size() == 1); // the question alone, no error

    // Item 5's word lies at 0x3FB512 + 2 * 5 = 0x3FB51C, and type 3 is 0xB509, stored low byte
    // first as 09 B5. Comparing the whole file also shows that saving changed no other byte.
    auto expected = image.bytes();
    expected[0x3FB51C] = 0x09;
    expected[0x3FB51D] = 0xB5;
    QCOMPARE(SyntheticImage::readFile(given), expected);
    // The twin must still hold its own bytes, which shows that the save did not go to the decoded
    // name.
    if (decodedExists) QCOMPARE(SyntheticImage::readFile(decoded), twin.bytes());
}
#endif

// Makes the application object and runs the slots. The moc include after it is needed because a
// class with Q_OBJECT is declared in a .cpp file, and it must follow the class.
QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
