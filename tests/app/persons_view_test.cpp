// The list of persons on an offscreen display: its widgets at the layout's
// geometry, clicks, typing and keys reaching the dialog model, the modal run
// opened by Alt+O over the main window.
#include "app/view/persons_view.h"
#include "app/platform/qt_platform.h"
#include "app/view/form_view.h"
#include "app/view/main_window.h"
#include "shell/persons/persons_dialog.h"
#include "shell/persons/stored_persons.h"
#include "tests/app/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;
using testing::SomePersons;
using testing::WindowOptionsIn;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// SetUp builds the platform and the dialog model, and Show adds the widgets. They are separate
// because the modal tests let the platform or the main window open the dialog and need no view of
// their own.
class PersonsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        QtPlatform::Options options;
        options.programPath = dir_.filePath(QStringLiteral("kalvenrum"));
        // No test here expects a message box. Reporting one as a failure and returning lets the
        // test run on instead of waiting for somebody to close it.
        options.messageBox = [](const QString& text, const QString&, BoxIcon) {
            ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        };
        platform_ = std::make_unique<QtPlatform>(options);
        dialog_ = std::make_unique<PersonsDialog>(*platform_, SomePersons(), QString());
    }

    // Has to run before W is used, since view_ is null until then. It waits for the window to
    // become active because a widget reports hasFocus() only in the active window.
    void Show() {
        view_ = std::make_unique<PersonsView>(*dialog_, nullptr);
        view_->view().show();
        view_->view().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view_->view()));
    }

    QWidget* W(const Control& c) { return view_->WidgetOf(c); }
    const Uzytkownicy& form() { return dialog_->form(); }

    // Declared in the order they are built, so they are destroyed in reverse: the view before the
    // dialog it shows, the dialog before its platform, and the folder last.
    QTemporaryDir dir_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<PersonsDialog> dialog_;
    std::unique_ptr<PersonsView> view_;
};

TEST_F(PersonsViewTest, EveryControlHasItsWidgetAtItsGeometry) {
    Show();
    FormView& view = view_->view();
    EXPECT_EQ(view.windowTitle(), U("Użytkownicy"));
    EXPECT_EQ(view.size(), QSize(416, 217));
    for (const UzytkownicyEntry& entry : UzytkownicyControls()) {
        SCOPED_TRACE(entry.name);
        // The table holds pointers to members, so one loop reaches every control of this form by
        // its name and its field together.
        const Control& c = form().*(entry.member);
        QWidget* w = view.findChild<QWidget*>(QString::fromUtf8(entry.name));
        ASSERT_NE(w, nullptr);
        // The widget found by object name and the one mapped to the control must be the same
        // object.
        EXPECT_EQ(w, W(c));
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromUtf8(c.design->container ? c.design->container : ""));
        // geometry() is relative to the parent widget, so the position means something only
        // together with the parent checked on the line before.
        EXPECT_EQ(w->geometry(), testing::PixelRect(c));
        EXPECT_TRUE(w->isVisible());
    }
    auto* field = qobject_cast<QLineEdit*>(W(form().Text1));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), U("Imię Nazwisko"));
    EXPECT_TRUE(field->hasFocus());
    // No name was passed to the dialog, so the field holds its placeholder, all of it selected.
    EXPECT_EQ(field->selectedText(), U("Imię Nazwisko"));  // typing replaces it
    // Slot 1 is empty: Otwórz is greyed.
    EXPECT_FALSE(W(form().Command3D2)->isEnabled());
    EXPECT_TRUE(W(form().Command3D1)->isEnabled());
}

// One dialog goes through all the steps, and later checks rely on earlier ones: the name typed
// first and slot 1 clicked in the middle are what the final save must report.
TEST_F(PersonsViewTest, ClicksTypingAndKeysReachTheDialog) {
    Show();
    // The placeholder is selected when the window opens, so the typed name replaces it instead of
    // being added to it.
    QTest::keyClicks(W(form().Text1), U("Ewa Zak"));
    EXPECT_EQ(form().Text1.caption, U("Ewa Zak"));

    QTest::mouseClick(W(form().Option3D5), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // Slot 5 holds a person among SomePersons, which is what enables Otwórz.
    EXPECT_EQ(dialog_->SelectedSlot, 5);
    EXPECT_TRUE(W(form().Command3D2)->isEnabled());
    // A click on the greyed Otwórz of an empty slot does nothing.
    QTest::mouseClick(W(form().Option3D1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseClick(W(form().Command3D2), Qt::LeftButton);
    EXPECT_FALSE(dialog_->closed);

    // Enter on the name moves on, and is not typed.
    auto* field = qobject_cast<QLineEdit*>(W(form().Text1));
    field->setFocus();
    // Return only moves the focus to Zapisz. It must not press that button as well, so the dialog
    // has to stay open here.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(W(form().Command3D1)->hasFocus());
    EXPECT_FALSE(dialog_->closed);
    EXPECT_EQ(field->text(), U("Ewa Zak"));

    // The space bar presses the button with the focus: Zapisz.
    W(form().Command3D1)->setFocus();
    QTest::keyClick(W(form().Command3D1), Qt::Key_Space);
    EXPECT_TRUE(dialog_->closed);
    EXPECT_EQ(dialog_->outcome, PersonsDialog::Outcome::Save);
    // Slot 1 is empty but can still be saved to; only opening needs a person in the slot.
    EXPECT_EQ(dialog_->SelectedSlot, 1);
    EXPECT_EQ(dialog_->TypedName(), U("Ewa Zak"));
}

TEST_F(PersonsViewTest, ModalRunEndsWithEscapeAnulujOrTheCloseButton) {
    for (const char* way : {"Escape", "Anuluj", "close"}) {
        SCOPED_TRACE(way);
        PersonsDialog dialog(*platform_, SomePersons(), U("ANNA NOWAK"));
        // RunPersonsDialog returns only after the dialog has closed, so the action is queued
        // first. It fires 50 ms later inside the dialog's own event loop and finds the window as
        // the active modal widget.
        QTimer::singleShot(50, [way] {
            QWidget* shown = QApplication::activeModalWidget();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            // Copied into a std::string so that == compares the text; on two char pointers it
            // would compare addresses.
            const std::string w = way;
            if (w == "close")
                shown->close();
            else if (w == "Anuluj")
                QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("Command3D3")), Qt::LeftButton);
            else
                QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
        });
        platform_->RunPersonsDialog(dialog);
        // All three ways must leave the same state behind: closed, cancelled and no modal window
        // left over.
        EXPECT_TRUE(dialog.closed);
        EXPECT_EQ(dialog.outcome, PersonsDialog::Outcome::Cancelled);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Alt+O on the main window opens the list centred over it; Otwórz there
// loads the person into the window.
TEST_F(PersonsViewTest, AltOOpensTheListCentredAndModalOverTheMainWindow) {
    QtPlatform::Options options = WindowOptionsIn(dir_.path(), "kalvenrum");
    {
        // The block closes the file, and so flushes it, before Load runs. The digit 2 at the end
        // of each key puts the person in slot 2.
        QFile profile(dir_.filePath(QStringLiteral("kalvenrum.INI")));
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
        // The Polish letters are written as single bytes, not UTF-8. The literal is split after
        // \xb3 because a hex escape takes in every hex digit that follows, so the "e" of "ek"
        // would become part of it.
        profile.write(
            "[Kalvo]\r\nData2=29-02-60\r\nDzie\xf1Tygodnia2=Poniedzia\xb3"
            "ek\r\nOsoba2=ANNA NOWAK\r\n");
    }
    MainWindow window(options);
    ASSERT_TRUE(window.Load());
    window.view().show();
    window.view().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.view()));

    // Set only after the checks in the timer's function have been reached, so a list that never
    // opened cannot pass unnoticed.
    bool checked = false;
    QTimer::singleShot(50, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->windowTitle(), U("Użytkownicy"));
        EXPECT_EQ(shown->windowModality(), Qt::ApplicationModal);
        const QPoint mainCentre = window.view().frameGeometry().center();
        const QPoint centre = shown->frameGeometry().center();
        // The distance is |dx| + |dy|, so being off by 20 across and 10 down still counts as
        // centred.
        EXPECT_LE((mainCentre - centre).manhattanLength(), 30);
        auto* slot2 = shown->findChild<QAbstractButton*>(QStringLiteral("Option3D2"));
        ASSERT_NE(slot2, nullptr);
        // Nothing is loaded yet, which shows that the date checked at the end came from this
        // Otwórz.
        EXPECT_EQ(window.model().form().D1.caption, QString());
        // Held up on request, to be looked at on a display.
        if (const int ms = qEnvironmentVariableIntValue("KALVENRUM_HOLD_DIALOG_MS"); ms > 0) QTest::qWait(ms);
        // The person's slot has to be selected first, because Otwórz is disabled while an empty
        // slot is selected.
        QTest::mouseClick(slot2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
        checked = true;
        QTest::mouseClick(shown->findChild<QWidget*>(QStringLiteral("Command3D2")), Qt::LeftButton);
    });
    // The key click does not return until the list has closed, so the timer above has to be
    // started before it.
    QTest::keyClick(&window.view(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(checked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window.model().form().D1.caption, U("29-02-60"));
    EXPECT_EQ(window.model().personName(), U("ANNA NOWAK"));
    EXPECT_NE(window.model().form().Wynik.caption, QStringLiteral("???"));
}

}  // namespace
}  // namespace kalvenrum
