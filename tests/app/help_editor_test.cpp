// The help file's editor on the real platform: the command it is started
// with, a configured editor and the desktop's opener started for real, the
// failures, and the close at exit.
#include "app/platform/help_editor.h"
#include "app/view/main_window.h"
#include "shell/okienko.h"
#include "tests/app/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <optional>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::WindowOptionsIn;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QByteArray>& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// Waits up to five seconds for a file to have content.
QByteArray WaitForContent(const QString& path) {
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.endsWith("END\n")) return bytes;
        }
        QThread::msleep(10);
    }
    return {};
}

// Whether the process has ended (gone, or a zombie nobody has reaped yet),
// waiting up to five seconds for it.
bool EndsSoon(pid_t pid) {
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return true;
        const QByteArray line = stat.readAll();
        const qsizetype after = line.lastIndexOf(')');
        if (after < 0 || line.mid(after + 2, 1) == "Z") return true;
        QThread::msleep(10);
    }
    return false;
}

class HelpEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir.isValid());
    }

    // A stand-in editor: writes its process id and its arguments, one a
    // line, then either stays (like an editor), or stays ignoring SIGTERM,
    // or ends (like an opener).
    enum class Then { Stays, StaysDeaf, Ends };
    QString WriteEditor(const QString& name, Then then) {
        const QString path = dir.filePath(name);
        // Only shell built-ins before the end: the opener runs with a PATH
        // that holds nothing else.
        WriteScript(path, "out='" + dir.filePath(QStringLiteral("args")).toUtf8() + "'\n" +
                              (then == Then::StaysDeaf ? "trap '' TERM\n" : "") +
                              "{ echo $$; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo END; } > \"$out\"\n" +
                              (then == Then::Ends ? "" : "exec sleep 30\n"));
        return path;
    }
    static void WriteScript(const QString& path, const QByteArray& body) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList Recorded() {
        QStringList lines =
            QString::fromUtf8(WaitForContent(dir.filePath(QStringLiteral("args")))).split(QLatin1Char('\n'));
        return lines;
    }

    QTemporaryDir dir;
};

TEST(EditorCommandTest, ConfiguredWordsThenTheFileElseTheOpener) {
    const QString file = QStringLiteral("/x/kal venrum;$HOME.TXT");
    struct Case {
        QString configured;
        QStringList command;
    };
    const Case cases[] = {
        {QString(), {QStringLiteral("xdg-open"), file}},
        {QStringLiteral("   "), {QStringLiteral("xdg-open"), file}},
        {QStringLiteral("mousepad"), {QStringLiteral("mousepad"), file}},
        {QStringLiteral("\"/opt/my editor/ed\" --new-window"),
         {QStringLiteral("/opt/my editor/ed"), QStringLiteral("--new-window"), file}},
        // Nothing is a shell: a semicolon is part of a word.
        {QStringLiteral("ed; rm x"), {QStringLiteral("ed;"), QStringLiteral("rm"), QStringLiteral("x"), file}},
        // Quotes and backslashes as a shell reads them, and nothing expanded.
        {QStringLiteral("'a b'"), {QStringLiteral("a b"), file}},
        {QStringLiteral("'/opt/my editor/ed' -n"), {QStringLiteral("/opt/my editor/ed"), QStringLiteral("-n"), file}},
        {QStringLiteral("my\\ editor"), {QStringLiteral("my editor"), file}},
        {QStringLiteral("ed 'it''s' \"say \\\"hi\\\"\""),
         {QStringLiteral("ed"), QStringLiteral("its"), QStringLiteral("say \"hi\""), file}},
        {QStringLiteral("ed \"a\\b\" 'c\\d'"),
         {QStringLiteral("ed"), QStringLiteral("a\\b"), QStringLiteral("c\\d"), file}},
        {QStringLiteral("ed '' $HOME ~"),
         {QStringLiteral("ed"), QString(), QStringLiteral("$HOME"), QStringLiteral("~"), file}},
        {QStringLiteral("\tvi\n-R "), {QStringLiteral("vi"), QStringLiteral("-R"), file}},
        // A quote left open, or a backslash at the end: no command at all.
        {QStringLiteral("'a b"), {}},
        {QStringLiteral("ed \"a"), {}},
        {QStringLiteral("ed\\"), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EditorCommand(c.configured, file), c.command) << c.configured.toStdString();
}

TEST_F(HelpEditorTest, ConfiguredEditorGetsTheFileAsOneArgumentAndIsClosedAtExit) {
    const QString editor = WriteEditor(QStringLiteral("my editor"), Then::Stays);
    const QString file = dir.filePath(QStringLiteral("a b;$HOME 'x'.TXT"));
    ScopedEnv env(kEditorVariable, ("'" + editor + "' -n").toUtf8());
    QtPlatform platform;
    ASSERT_EQ(platform.StartEditor(file), Platform::EditorStart::Started);
    const QStringList recorded = Recorded();
    ASSERT_EQ(recorded.size(), 5) << recorded.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recorded.mid(1, 3), (QStringList{QStringLiteral("-n"), file, QStringLiteral("END")}));
    const pid_t pid = recorded[0].toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), 0);  // still running: the program did not wait for it
    EXPECT_EQ(platform.helpEditor().Running(), 1);

    platform.CloseEditor();
    EXPECT_EQ(platform.helpEditor().Running(), 0);
    EXPECT_TRUE(EndsSoon(pid));
}

// The editor reads nothing of the program's standard input: started from a
// terminal, the program keeps what the user types there to itself.
TEST_F(HelpEditorTest, TheEditorReadsNothingOfTheProgramsStandardInput) {
    const QString typed = dir.filePath(QStringLiteral("typed"));
    {
        QFile file(typed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("typed by the user\n");
    }
    const QString read = dir.filePath(QStringLiteral("read"));
    const QString editor = dir.filePath(QStringLiteral("editor"));
    WriteScript(editor, "cat > '" + read.toUtf8() + "'\necho END >> '" + read.toUtf8() + "'\n");
    ScopedEnv env(kEditorVariable, ("\"" + editor + "\"").toUtf8());
    // The test's own file as the program's standard input while it starts
    // the editor.
    const int saved = ::dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    const int input = ::open(QFile::encodeName(typed).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    ASSERT_EQ(::dup2(input, STDIN_FILENO), STDIN_FILENO);
    ::close(input);
    QtPlatform platform;
    const Platform::EditorStart started = platform.StartEditor(dir.filePath(QStringLiteral("kalvenrum.TXT")));
    ASSERT_EQ(::dup2(saved, STDIN_FILENO), STDIN_FILENO);
    ::close(saved);
    ASSERT_EQ(started, Platform::EditorStart::Started);
    EXPECT_EQ(WaitForContent(read), QByteArray("END\n"));
}

// Where the desktop has no opener of its own, xdg-open runs the editor and
// waits for it: closing reaches the editor, not only the opener.
TEST_F(HelpEditorTest, AnOpenerThatWaitsForTheEditorIsClosedWithTheEditor) {
    const QString editor = WriteEditor(QStringLiteral("editor"), Then::Stays);
    WriteScript(dir.filePath(QStringLiteral("xdg-open")),
                "PATH='" + qgetenv("PATH") + "' '" + editor.toUtf8() + "' \"$@\"\nexit $?\n");
    ScopedEnv env(kEditorVariable, std::nullopt);
    ScopedEnv path("PATH", dir.path().toUtf8());
    QtPlatform platform;
    ASSERT_EQ(platform.StartEditor(dir.filePath(QStringLiteral("kalvenrum.TXT"))), Platform::EditorStart::Started);
    const QStringList recorded = Recorded();
    ASSERT_EQ(recorded.size(), 4);
    const pid_t pid = recorded[0].toInt();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(platform.helpEditor().Running(), 1);

    platform.CloseEditor();
    EXPECT_TRUE(EndsSoon(pid));
}

// Closing asks and never kills: an editor that ignores SIGTERM is the
// user's to end, and the program does not wait for it.
TEST_F(HelpEditorTest, AnEditorThatIgnoresTheRequestToEndIsNotKilled) {
    const QString editor = WriteEditor(QStringLiteral("editor"), Then::StaysDeaf);
    ScopedEnv env(kEditorVariable, editor.toUtf8());
    std::optional<QtPlatform> platform(std::in_place);
    ASSERT_EQ(platform->StartEditor(dir.filePath(QStringLiteral("k.TXT"))), Platform::EditorStart::Started);
    const QStringList recorded = Recorded();
    ASSERT_EQ(recorded.size(), 4);
    const pid_t pid = recorded[0].toInt();
    ASSERT_GT(pid, 0);
    platform->CloseEditor();
    platform.reset();
    EXPECT_EQ(::kill(pid, 0), 0);
    EXPECT_EQ(::kill(pid, SIGKILL), 0);
    EXPECT_TRUE(EndsSoon(pid));
}

TEST_F(HelpEditorTest, DesktopOpenerIsUsedWithoutAConfiguredEditor) {
    WriteEditor(QStringLiteral("xdg-open"), Then::Ends);
    ScopedEnv env(kEditorVariable, std::nullopt);
    ScopedEnv path("PATH", dir.path().toUtf8());
    QtPlatform platform;
    const QString file = dir.filePath(QStringLiteral("kalvenrum.TXT"));
    ASSERT_EQ(platform.StartEditor(file), Platform::EditorStart::Started);
    const QStringList recorded = Recorded();
    ASSERT_EQ(recorded.size(), 4);
    EXPECT_EQ(recorded[1], file);
    // The opener has handed the file on and ended: nothing is left to close.
    const QDeadlineTimer deadline(5000);
    while (platform.helpEditor().Running() > 0 && !deadline.hasExpired()) QThread::msleep(10);
    EXPECT_EQ(platform.helpEditor().Running(), 0);
    platform.CloseEditor();
}

TEST_F(HelpEditorTest, NoEditorToStartIsNotFound) {
    QFile plain(dir.filePath(QStringLiteral("not-executable")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\n");
    plain.close();
    struct Case {
        std::optional<QByteArray> editor;
        QByteArray path;
    };
    const Case cases[] = {
        {QByteArray("kalvenrum-no-such-editor"), qgetenv("PATH")},
        {plain.fileName().toUtf8(), qgetenv("PATH")},
        {dir.path().toUtf8(), qgetenv("PATH")},  // a folder
        {std::nullopt, dir.path().toUtf8()},     // no opener on the path
    };
    for (const Case& c : cases) {
        ScopedEnv env(kEditorVariable, c.editor);
        ScopedEnv path("PATH", c.path);
        QtPlatform platform;
        EXPECT_EQ(platform.StartEditor(dir.filePath(QStringLiteral("k.TXT"))), Platform::EditorStart::NotFound)
            << c.editor.value_or("(unset)").toStdString();
        EXPECT_EQ(platform.helpEditor().Running(), 0);
    }
}

TEST_F(HelpEditorTest, RightPressOnTheInstructionsInTheWindowOpensTheHelpFile) {
    const QString editor = WriteEditor(QStringLiteral("editor"), Then::Stays);
    ScopedEnv env(kEditorVariable, editor.toUtf8());
    const QString help = dir.filePath(QStringLiteral("kalvenrum.TXT"));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("POMOC\r\n");
    file.close();

    QtPlatform::Options options = WindowOptionsIn(dir.path(), "kalvenrum");
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.view()));
    const Okienko& f = window.model().form();

    QTest::mouseClick(window.WidgetOf(f.PomocBtn), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    ASSERT_TRUE(window.WidgetOf(f.InneLabel)->isVisible());
    QTest::mousePress(window.WidgetOf(f.InneLabel), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(window.WidgetOf(f.InneLabel), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    const QStringList recorded = Recorded();
    ASSERT_EQ(recorded.size(), 4);
    EXPECT_EQ(recorded[1], help);
    EXPECT_TRUE(window.WidgetOf(f.InneLabel)->isVisible());  // the instructions stay
    EXPECT_EQ(window.platform().helpEditor().Running(), 1);

    // Tak ends the program and closes the editor.
    window.model().PressButton(f.WyjscieBtn);
    window.model().PressButton(f.TakBtn);
    EXPECT_TRUE(window.platform().quitRequested());
    EXPECT_EQ(window.platform().helpEditor().Running(), 0);
    EXPECT_TRUE(EndsSoon(recorded[0].toInt()));
}

// The desktop's opener with no program for the file says so and ends with a
// failure ("xdg-open: no method available", status 3): the window tells the
// editor is missing. An opener that hands the file on and ends well is no
// failure.
TEST_F(HelpEditorTest, AnOpenerThatFailsAtOnceIsToldAsAMissingEditor) {
    struct Case {
        int status;
        bool told;
    };
    const QString missing = QStringLiteral("\r\nBRAK NOTEPAD.EXE !!!\r\n\r\n") + QString::fromUtf8("Nie mogę znaleźć pliku Notatnika");
    for (const Case c : {Case{3, true}, Case{4, true}, Case{0, false}}) {
        SCOPED_TRACE(c.status);
        WriteScript(dir.filePath(QStringLiteral("xdg-open")),
                    "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit " + QByteArray::number(c.status) +
                        "\n");
        ScopedEnv env(kEditorVariable, std::nullopt);
        ScopedEnv path("PATH", dir.path().toUtf8());
        QFile file(dir.filePath(QStringLiteral("kalvenrum.TXT")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("POMOC\r\n");
        file.close();

        MainWindow window(WindowOptionsIn(dir.path(), "kalvenrum"));
        ASSERT_TRUE(window.Load());
        window.view().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.view()));
        const Okienko& f = window.model().form();
        QTest::keyClick(&window.view(), Qt::Key_F1);
        ASSERT_TRUE(window.WidgetOf(f.InneLabel)->isVisible());
        QTest::mousePress(window.WidgetOf(f.InneLabel), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(window.WidgetOf(f.InneLabel), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.platform().helpEditor().Watching(); }, 15000));
        EXPECT_EQ(f.KomunikatPanel.visible, c.told);
        EXPECT_EQ(f.KomunikatLabel.caption == missing, c.told) << f.KomunikatLabel.caption.toStdString();
        EXPECT_EQ(window.WidgetOf(f.InneLabel)->isVisible(), !c.told);
        window.platform().CloseEditor();
    }
}

}  // namespace
}  // namespace kalvenrum
