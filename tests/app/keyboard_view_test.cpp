// The keys in the text boxes and the dialogs on an offscreen display: AltGr
// types the Polish letters in every box, Alt with a letter types nothing, Tab
// and Shift+Tab follow the dialogs' focus order.
#include "app/view/main_window.h"
#include "app/view/persons_view.h"
#include "app/view/standard_view.h"
#include "core/biorhythm/forecast.h"
#include "shell/accessible_texts.h"
#include "shell/help_texts.h"
#include "shell/persons/stored_persons.h"
#include "tests/app/application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::SomePersons;
using testing::WindowOptionsIn;

const QString kPolish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
// The letter each Polish letter is typed with, AltGr held.
const char kBase[] = "acelnoszxACELNOSZX";

// AltGr+letter as the platforms deliver it: the Polish letter's text with no
// modifier (X11, Wayland), or with Ctrl+Alt (where AltGr is reported so).
enum class AltGr { NoModifier, CtrlAlt };

void TypeWithAltGr(QWidget* box, QChar letter, char base, AltGr delivery) {
    const bool upper = letter.isUpper();
    Qt::KeyboardModifiers modifiers = upper ? Qt::ShiftModifier : Qt::NoModifier;
    int key = letter.toUpper().unicode();
    if (delivery == AltGr::CtrlAlt) {
        modifiers |= Qt::ControlModifier | Qt::AltModifier;
        key = Qt::Key_A + (QChar::fromLatin1(base).toUpper().toLatin1() - 'A');
    }
    QKeyEvent shortcut(QEvent::ShortcutOverride, key, modifiers, QString(letter));
    QApplication::sendEvent(box, &shortcut);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(letter));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(letter));
    QApplication::sendEvent(box, &release);
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        platform_ = std::make_unique<QtPlatform>(WindowOptionsIn(dir_.path(), "kalvenrum"));
    }

    QTemporaryDir dir_;
    std::unique_ptr<QtPlatform> platform_;
};

TEST_F(Keyboard, AltGrTypesEveryPolishLetterInEveryTextBox) {
    QtPlatform::Options options = WindowOptionsIn(dir_.path(), "kalvenrum");
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    StandardDialog standard(*platform_, dir_.filePath(QStringLiteral("RAPORT.PRN")), dir_.path() + QLatin1Char('/'), 2);
    StandardView standardView(standard, nullptr);
    PersonsDialog persons(*platform_, SomePersons(), QString());
    PersonsView personsView(persons, nullptr);

    struct Case {
        const char* name;
        QWidget* top;
        QLineEdit* box;
        const Control* control;
    };
    window.model().PressButton(window.model().form().D1Btn);  // the question's answer box
    window.view().Sync();
    const Case cases[] = {
        {"answer", &window.view(), qobject_cast<QLineEdit*>(window.WidgetOf(window.model().form().PytajText)),
         &window.model().form().PytajText},
        {"destination", &standardView.view(), qobject_cast<QLineEdit*>(standardView.WidgetOf(standard.form().Text2)),
         &standard.form().Text2},
        {"name", &personsView.view(), qobject_cast<QLineEdit*>(personsView.WidgetOf(persons.form().Text1)),
         &persons.form().Text1},
    };
    for (const Case& c : cases) {
        for (AltGr delivery : {AltGr::NoModifier, AltGr::CtrlAlt}) {
            SCOPED_TRACE(std::string(c.name) + (delivery == AltGr::CtrlAlt ? " Ctrl+Alt" : " no modifier"));
            ASSERT_NE(c.box, nullptr);
            c.top->show();
            c.box->setFocus();
            c.box->selectAll();
            QTest::keyClick(c.box, Qt::Key_Backspace);
            ASSERT_TRUE(c.control->caption.isEmpty());
            for (int i = 0; i < kPolish.size(); ++i) TypeWithAltGr(c.box, kPolish[i], kBase[i], delivery);
            EXPECT_EQ(c.box->text(), kPolish);
            EXPECT_EQ(c.control->caption, kPolish);
        }
    }
    // Ctrl+Alt+O, Ctrl+Alt+S: letters, not the window's Alt+O and Alt+S.
    EXPECT_EQ(window.model().screen().view, ViewMode::Readout);
    EXPECT_FALSE(standard.closed);
    EXPECT_FALSE(persons.closed);
}

TEST_F(Keyboard, AltWithALetterNeverTypes) {
    StandardDialog standard(*platform_, dir_.filePath(QStringLiteral("RAPORT.PRN")), dir_.path() + QLatin1Char('/'), 2);
    StandardView view(standard, nullptr);
    view.view().show();
    auto* destination = qobject_cast<QLineEdit*>(view.WidgetOf(standard.form().Text2));
    destination->setFocus();
    destination->end(false);
    const QString proposed = standard.form().Text2.caption;
    // Letters that are no mnemonic of the dialog.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Q, Qt::Key_J}) QTest::keyClick(destination, key, Qt::AltModifier);
    QTest::keyClick(destination, Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(destination->text(), proposed);
    EXPECT_EQ(standard.form().Text2.caption, proposed);
    EXPECT_FALSE(standard.closed);

    // In the window's answer box too; Alt+W does not quit from there.
    QtPlatform::Options options = WindowOptionsIn(dir_.path(), "kalvenrum");
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    window.model().PressButton(window.model().form().D1Btn);
    window.view().Sync();
    auto* answer = qobject_cast<QLineEdit*>(window.WidgetOf(window.model().form().PytajText));
    const QString before = answer->text();
    for (Qt::Key key : {Qt::Key_K, Qt::Key_W, Qt::Key_A}) QTest::keyClick(answer, key, Qt::AltModifier);
    EXPECT_EQ(answer->text(), before);
    EXPECT_FALSE(window.model().exitQuestionOpen());
    // Plain letters still type.
    answer->selectAll();
    QTest::keyClicks(answer, QStringLiteral("kbm"));
    EXPECT_EQ(window.model().form().PytajText.caption, QStringLiteral("kbm"));
}

// Tab and Shift+Tab go through the model's focus order, round its ends,
// skipping a disabled button, the group of options one stop; the dialog's
// window has its close button.
template <typename Dialog, typename View>
void TabFollowsTheFocusOrder(Dialog& dialog, View& view) {
    FormView& window = view.view();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);

    // The options are one stop, at the one that is set.
    std::vector<QWidget*> order;
    for (int i = 0; i < Dialog::kFocusOrderSize; ++i) {
        const Control* c = dialog.FocusOrder(i);
        const bool unsetOption = c->design->kind == ControlKind::OptionButton && !c->pressed;
        if (c->enabled && c->visible && !unsetOption) order.push_back(view.WidgetOf(*c));
    }
    ASSERT_GE(order.size(), 3u);
    order.front()->setFocus();
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << "Tab " << i;
    }
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[(2 * order.size() - i) % order.size()]) << "Shift+Tab " << i;
    }
    EXPECT_FALSE(dialog.closed);
}

TEST_F(Keyboard, TabFollowsTheConversionDialogsFocusOrder) {
    StandardDialog dialog(*platform_, dir_.filePath(QStringLiteral("RAPORT.PRN")), dir_.path() + QLatin1Char('/'), 2);
    StandardView view(dialog, nullptr);
    TabFollowsTheFocusOrder(dialog, view);
}

TEST_F(Keyboard, TabFollowsThePersonsDialogsFocusOrder) {
    // The first empty slot is selected: Otwórz is disabled and skipped.
    PersonsDialog dialog(*platform_, SomePersons(), QString());
    PersonsView view(dialog, nullptr);
    ASSERT_FALSE(dialog.form().Command3D2.enabled);
    TabFollowsTheFocusOrder(dialog, view);
}

// The keys for what only the mouse shows: each puts up the pop-up the mouse
// would, which goes at the next key; Alt+H steps through the readouts;
// Alt+R says the last announcement again.
TEST_F(Keyboard, AltKeysShowWhatOnlyTheMouseShowed) {
    MainWindow window(WindowOptionsIn(dir_.path(), "kalvenrum"));
    ASSERT_TRUE(window.Load());
    FormView& view = window.view();
    view.show();
    const Okienko& f = window.model().form();
    window.model().PressButton(f.D1Btn);
    window.model().TextChanged(f.PytajText, QStringLiteral("05 03 1975"));
    window.model().PressButton(f.OKBtn);
    view.Sync();
    ASSERT_FALSE(f.InneLabel.visible);

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString shown;
    } cases[] = {
        {Qt::Key_H, Qt::AltModifier, ReadoutHelpText(f, f.D1)},
        {Qt::Key_H, Qt::AltModifier, ReadoutHelpText(f, f.DT1)},
        {Qt::Key_H, Qt::AltModifier, ReadoutHelpText(f, f.D2)},
        {Qt::Key_J, Qt::AltModifier, CycleEndText(f.Wynik.caption, false)},
        {Qt::Key_F, Qt::AltModifier, FreewareNotice()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.left(40).toStdString());
        QTest::keyClick(&view, c.key, c.modifiers);
        EXPECT_TRUE(f.InneLabel.visible);
        EXPECT_EQ(f.InneLabel.caption, c.shown);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.LastAnnouncement(), c.shown.simplified());
    }
    // The next key takes the pop-up down and does its own work.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_FALSE(f.InneLabel.visible);
    QCoreApplication::processEvents();
    const QString readout = view.LastAnnouncement();
    EXPECT_TRUE(readout.startsWith(QStringLiteral("Data urodzenia: 05-03-75"))) << readout.toStdString();
    QTest::keyClick(&view, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(view.LastAnnouncement(), readout);
    // The instructions say these keys.
    QTest::keyClick(&view, Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.LastAnnouncement().endsWith(KeyboardKeysText())) << view.LastAnnouncement().toStdString();
    QTest::keyClick(&view, Qt::Key_Escape);

    // During the exit question a key that does nothing says what is asked.
    QTest::keyClick(&view, Qt::Key_F10);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.TakBtn.visible);
    view.Announce(QStringLiteral("-"));
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.LastAnnouncement(), QStringLiteral("Czy na pewno chcesz wyjść ?"));
    EXPECT_TRUE(f.TakBtn.visible);
}

// The dialogs' mnemonics: Alt with the underlined letter presses the button
// or sets the option, and gives it the focus; the persons' slots have none.
TEST_F(Keyboard, AltWithAMnemonicPressesItsButton) {
    StandardDialog standard(*platform_, dir_.filePath(QStringLiteral("RAPORT.PRN")), dir_.path() + QLatin1Char('/'), 2);
    StandardView sv(standard, nullptr);
    sv.view().show();
    const Standard& s = standard.form();
    const struct {
        const Control* control;
        int index;
    } marks[] = {{&s.Command3D1, 0}, {&s.Option3D5, 0}, {&s.Option3D6, 0}, {&s.Option3D7, 0}};
    for (const auto& m : marks)
        EXPECT_EQ(sv.view().MnemonicOf(*m.control), m.index) << m.control->caption.toStdString();
    QWidget* destination = sv.WidgetOf(s.Text2);
    destination->setFocus();
    QTest::keyClick(destination, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(standard.SelectedStandard, 3);
    EXPECT_EQ(sv.view().focusWidget(), sv.WidgetOf(s.Option3D7));
    QTest::keyClick(sv.view().focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(standard.SelectedStandard, 1);
    EXPECT_FALSE(standard.closed);

    PersonsDialog persons(*platform_, SomePersons(), QString());
    PersonsView pv(persons, nullptr);
    pv.view().show();
    EXPECT_EQ(pv.view().MnemonicOf(persons.form().Command3D1), 0);  // Zapisz
    EXPECT_EQ(pv.view().MnemonicOf(persons.form().Command3D3), 0);  // Anuluj
    EXPECT_EQ(pv.view().MnemonicOf(SlotOption(persons.form(), 1)), -1);
    QTest::keyClick(pv.WidgetOf(persons.form().Text1), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(persons.closed);
    EXPECT_EQ(persons.outcome, PersonsDialog::Outcome::Cancelled);
}

}  // namespace
}  // namespace kalvenrum
