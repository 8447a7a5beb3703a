// The window and its dialogs through Qt's accessibility interfaces, as the
// AT-SPI bridge hands them to a screen reader: names, roles, states, texts
// and the labelled-by relations.
#include "app/view/main_window.h"
#include "app/view/persons_view.h"
#include "app/view/standard_view.h"
#include "tests/app/application.h"
#include "tests/support/window_model_access.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;

// Qt caches the interface and frees it along with its widget, so callers keep a plain pointer and
// must not delete it. A null widget gives a null interface.
QAccessibleInterface* Of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// The text a screen reader reads through the text interface.
QString TextOf(QAccessibleInterface* a) {
    // A null interface and one without a text interface both read as an empty string. In the
    // tables below an empty expected text therefore also covers controls that offer no text at
    // all, such as buttons and the logo.
    QAccessibleTextInterface* t = a ? a->textInterface() : nullptr;
    return t ? t->text(0, t->characterCount()) : QString();
}

QWidget* LabelOf(QAccessibleInterface* a) {
    // Each relation is a pair whose first part is the interface at the other end. Only the first
    // label is looked at, so a second one would go unnoticed; no label, or one that is not a
    // widget, gives null.
    const auto labels = a->relations(QAccessible::Label);
    return labels.isEmpty() ? nullptr : qobject_cast<QWidget*>(labels.first().first->object());
}

// Every test gets a fresh window in a folder of its own. Tests drive the model directly, then call
// Sync on the view before they read what the widgets tell a screen reader.
class Accessibility : public ::testing::Test {
protected:
    void SetUp() override {
        // The application has to exist before the first widget is built. A failed ASSERT in SetUp
        // keeps the test body from running, so the tests may use window_ without checking it.
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        QtPlatform::Options options;
        options.programPath = dir_.filePath(QStringLiteral("kalvenrum"));
        options.lockDirectory = dir_.path();
        window_ = std::make_unique<MainWindow>(options);
        ASSERT_TRUE(window_->Load());
        window_->view().show();
    }

    QAccessibleInterface* A(const Control& c) { return Of(window_->WidgetOf(c)); }
    QWidget* W(const Control& c) { return window_->WidgetOf(c); }

    // Takes one question from its button to OK, with the text given to the model rather than typed
    // into the widget. The closing Sync brings the view up to the model, so callers can read the
    // interfaces right after it.
    void Answer(const Control& button, const QString& text) {
        WindowModel& m = window_->model();
        m.PressButton(button);
        m.TextChanged(m.form().PytajText, text);
        m.PressButton(m.form().OKBtn);
        window_->view().Sync();
    }

    // Declared before window_ so that it is destroyed after it: the window, whose program path and
    // lock directory lie in this folder, is gone before the folder is removed.
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(Accessibility, TheReadoutReadsAsTheEyeReadsIt) {
    // A reference to the live form, not a snapshot: captions read through it follow each later
    // answer.
    const Okienko& f = window_->model().form();
    Answer(f.D1Btn, QStringLiteral("05-03-75"));
    Answer(f.D2Btn, QStringLiteral("21-06-97"));

    // Built after both answers, because the SpokenValue entries are computed from the captions as
    // they stand here. The day of life counts the birth day as day 1: 22 years with 6 leap days
    // are 8036 days, 108 more lead from 5 March to 21 June, and one more makes 8145. A null label
    // means that the control must have no label relation.
    const struct {
        const Control* control;
        QAccessible::Role role;
        QString name, text;
        const Control* label;
    } cases[] = {
        {&f.D1Label, QAccessible::StaticText, QStringLiteral("Data urodzenia:"), QStringLiteral("Data urodzenia:"),
         nullptr},
        {&f.D1, QAccessible::StaticText, QStringLiteral("Data urodzenia"), QStringLiteral("05-03-75"), &f.D1Label},
        {&f.Wynik, QAccessible::StaticText, QStringLiteral("Dzień życia"), QStringLiteral("8145"), &f.WynikLabel},
        {&f.FizProcent, QAccessible::StaticText, QStringLiteral("Fizyczny, procent"), SpokenValue(f.FizProcent.caption),
         &f.FizLabel},
        {&f.FizZnak, QAccessible::StaticText, QStringLiteral("Fizyczny, ocena"), SpokenValue(f.FizZnak.caption),
         &f.FizLabel},
        {&f.EmoLabel, QAccessible::StaticText, QStringLiteral("Emocjonalny"), QStringLiteral("Emocjonalny"), nullptr},
        {&f.D1Btn, QAccessible::Button, QStringLiteral("Data urodzenia"), QString(), nullptr},
        {&f.Logo, QAccessible::Graphic, QStringLiteral("Kalvenrum"), QString(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->name().toStdString());
        QAccessibleInterface* a = A(*c.control);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
        EXPECT_EQ(TextOf(a), c.text);
        EXPECT_EQ(LabelOf(a), c.label ? W(*c.label) : nullptr);
    }
    // The caption knows what it labels; the percentage adds its meaning.
    const auto labelled = A(f.D1Label)->relations(QAccessible::Labelled);
    // Asserted rather than expected, since first() on an empty list is not allowed. It also holds
    // the caption to exactly one labelled control.
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.first().first->object(), W(f.D1));
    // The percentage's description ends with the same spoken rating that the neighbouring control
    // shows, so both have to come from the same caption.
    EXPECT_TRUE(A(f.FizProcent)->text(QAccessible::Description).endsWith(SpokenValue(f.FizZnak.caption)));
    EXPECT_TRUE(A(f.D1Btn)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_F(Accessibility, TheAnswerIsNamedAndLabelledByItsPromptAndMessagesAreAlerts) {
    const Okienko& f = window_->model().form();
    window_->model().PressButton(f.D2Btn);
    window_->view().Sync();
    QAccessibleInterface* box = A(f.PytajText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_TRUE(box->state().editable);
    // simplified() trims the ends and turns each inner run of white space, line breaks included,
    // into one blank. The prompt is compared in that form both as the box's name and as the
    // label's own text.
    EXPECT_EQ(box->text(QAccessible::Name), f.PytajLabel.caption.simplified());
    EXPECT_EQ(TextOf(box), f.PytajText.caption);
    EXPECT_EQ(LabelOf(box), W(f.PytajLabel));
    EXPECT_EQ(TextOf(A(f.PytajLabel)), f.PytajLabel.caption.simplified());
    // Edited through the interface as a reader's user would type.
    box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), QStringLiteral("1 1 2000"));
    // No Sync stands between the edit and this check: a change made through the interface has to
    // reach the model by itself.
    EXPECT_EQ(f.PytajText.caption, QStringLiteral("1 1 2000"));
    window_->model().PressButton(f.AnulujBtn);

    // Puts the message up directly, without entering a wrong date. Its leading line break belongs
    // to the caption but must not be read out, as the expected text below shows.
    kalvenrum::testing::WindowModelTestAccess::ShowMessage(window_->model(),
                                                           QStringLiteral("\r\nPodano błędną datę !!!"));
    window_->view().Sync();
    EXPECT_EQ(A(f.KomunikatPanel)->role(), QAccessible::AlertMessage);
    EXPECT_EQ(TextOf(A(f.KomunikatPanel)), QStringLiteral("Podano błędną datę !!!"));
    EXPECT_EQ(A(f.KomunikatPanel)->text(QAccessible::Name), QStringLiteral("Komunikat"));

    // The program's boxes are alerts too, named by their titles.
    QMessageBox stop(QMessageBox::Critical, QStringLiteral("Błąd otwarcia pliku"),
                     QStringLiteral("Podano błędną nazwę pliku."));
    // The box is constructed but never shown or executed; its interface can be queried all the
    // same, and no modal loop holds up the test.
    QAccessibleInterface* alert = Of(&stop);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name), QStringLiteral("Błąd otwarcia pliku"));
    EXPECT_EQ(alert->text(QAccessible::Description), QStringLiteral("Podano błędną nazwę pliku."));
}

// The answer's selection as a screen reader sets and reads it: the range of
// characters from its start to its end, whichever way it was made; and the
// texts that only show have none.
TEST_F(Accessibility, TheAnswersSelectionIsTheRangeOfItsCharacters) {
    const Okienko& f = window_->model().form();
    window_->model().PressButton(f.D1Btn);
    window_->model().TextChanged(f.PytajText, QString::fromUtf8("Łódź 15 06 1975"));
    window_->view().Sync();
    QAccessibleInterface* box = A(f.PytajText);
    ASSERT_NE(box, nullptr);
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    // Offsets count QString characters, not UTF-8 bytes: the four letters of the first word, three
    // blanks and eight digits make 15, while the same text takes 18 bytes in UTF-8.
    ASSERT_EQ(text->characterCount(), 15);
    // The end is exclusive: 2..7 is "dź 15", five characters, and 0..15 is the whole text. The
    // pair 9, 4 is set backwards and has to read back as 4..9.
    const struct {
        int from, to;    // as the reader sets it
        int start, end;  // as it reads back
    } cases[] = {{2, 7, 2, 7}, {0, 15, 0, 15}, {9, 4, 4, 9}, {14, 15, 14, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
        text->setSelection(0, c.from, c.to);
        ASSERT_EQ(text->selectionCount(), 1);
        // Starting at -1, which no valid selection returns, shows up a call that leaves the
        // results unwritten.
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(text->text(start, end), QString::fromUtf8("Łódź 15 06 1975").mid(c.start, c.end - c.start));
    }
    // Made by the keyboard, from the end backwards.
    auto* edit = qobject_cast<QLineEdit*>(W(f.PytajText));
    ASSERT_NE(edit, nullptr);
    // QLineEdit takes a start and a length here, unlike the interface's start and end. A negative
    // length selects backwards: from 10 over six characters to 4, which must still read as 4..10.
    edit->setSelection(10, -6);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 10);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->selection(0, &start, &end);
    // With nothing selected the range is empty; the offset at which it stands is left open.
    EXPECT_EQ(start, end);
    // Ends the question still open from the start of the test, before Answer asks it anew.
    window_->model().PressButton(f.AnulujBtn);

    Answer(f.D1Btn, QStringLiteral("05-03-1975"));
    QAccessibleTextInterface* shown = A(f.D1)->textInterface();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->selectionCount(), 0);
}

// Every readout offers the text interface from the start, empty while it
// shows nothing; its characters have places on the screen within the
// control; the progress display is a progress bar with its value.
TEST_F(Accessibility, TextsHaveTheirInterfaceFromTheStartAndTheirPlaces) {
    const Okienko& f = window_->model().form();
    for (const Control* c : {&f.D1, &f.DT1, &f.D2, &f.FizZnak, &f.Procenty}) {
        SCOPED_TRACE(c->name().toStdString());
        QAccessibleInterface* a = A(*c);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->textInterface(), nullptr);
        // The count and the text must agree even for controls that show nothing yet, since a
        // reader uses the count to bound its requests.
        EXPECT_EQ(a->textInterface()->characterCount(), int(TextOf(a).size()));
    }
    EXPECT_EQ(A(f.D1)->textInterface()->characterCount(), 0);
    EXPECT_TRUE(A(f.D1)->textInterface()->characterRect(0).isEmpty());

    Answer(f.D1Btn, QStringLiteral("05-03-75"));
    QAccessibleTextInterface* date = A(f.D1)->textInterface();
    ASSERT_EQ(date->characterCount(), 8);
    // Character rectangles are in screen coordinates, so the control's own area is mapped to the
    // screen before the two are compared.
    const QRect area(W(f.D1)->mapToGlobal(QPoint(0, 0)), W(f.D1)->size());
    QRect before;
    for (int i = 0; i < date->characterCount(); ++i) {
        SCOPED_TRACE(i);
        const QRect r = date->characterRect(i);
        EXPECT_FALSE(r.isEmpty());
        EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        if (i > 0) {
            EXPECT_GT(r.left(), before.left());
        }
        // The way back: the centre of a character's rectangle must lead to that same character.
        // Together with the growing left edges this rules out rectangles that share one place.
        EXPECT_EQ(date->offsetAtPoint(r.center()), i);
        before = r;
    }
    // Valid offsets run from 0 to 7; 8 is just past the last character and has no place.
    EXPECT_TRUE(date->characterRect(8).isEmpty());
    // One line, one run of attributes: a reader reads it whole.
    int start = -1, end = -1;
    date->attributes(3, &start, &end);
    // Asked at offset 3, in the middle of the date, both calls must widen the range to the whole
    // text, 0..8.
    EXPECT_EQ(std::pair(start, end), std::pair(0, 8));
    EXPECT_EQ(date->textAtOffset(3, QAccessible::LineBoundary, &start, &end), QStringLiteral("05-03-75"));
    EXPECT_EQ(std::pair(start, end), std::pair(0, 8));

    QAccessibleInterface* progress = A(f.Procenty);
    EXPECT_EQ(progress->role(), QAccessible::ProgressBar);
    // The interface was fetched before the caption changes, so the value has to be read afresh at
    // each call. "42%" gives the number 42 on a scale that ends at 100.
    kalvenrum::testing::WindowModelTestAccess::SetCaption(window_->model(), &Okienko::Procenty, QStringLiteral("42%"));
    window_->view().Sync();
    ASSERT_NE(progress->valueInterface(), nullptr);
    EXPECT_EQ(progress->valueInterface()->currentValue().toInt(), 42);
    EXPECT_EQ(progress->valueInterface()->maximumValue().toInt(), 100);
}

// The window is a frame and the focused object while no control has the
// focus; a hidden answer box never is; the results are announced through a
// notification that becomes showing.
TEST_F(Accessibility, TheWindowHoldsTheFocusAndAnnouncesTheResults) {
    FormView& view = window_->view();
    view.activateWindow();
    // Widgets have focus only in the active window, so without this wait the focus checks below
    // would depend on timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QAccessibleInterface* frame = Of(&view);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), view.windowTitle());
    EXPECT_TRUE(frame->state().focused);

    const Okienko& f = window_->model().form();
    window_->model().PressButton(f.D1Btn);
    view.Sync();
    QCoreApplication::processEvents();
    EXPECT_TRUE(W(f.PytajText)->hasFocus());
    EXPECT_FALSE(frame->state().focused);
    EXPECT_EQ(view.LastAnnouncement(), f.PytajLabel.caption.simplified());
    window_->model().TextChanged(f.PytajText, QStringLiteral("05 03 1975"));
    window_->model().PressButton(f.OKBtn);
    view.Sync();
    QCoreApplication::processEvents();
    EXPECT_FALSE(W(f.PytajText)->isVisible());
    EXPECT_FALSE(Of(W(f.PytajText))->state().focused);
    EXPECT_TRUE(frame->state().focused);
    // Typed with blanks and a four-digit year, the date is announced in its shown form. Only the
    // beginning is compared, which leaves room for further results after it.
    EXPECT_TRUE(view.LastAnnouncement().startsWith(QStringLiteral("Data urodzenia: 05-03-75")));

    // The announcement is a showing notification child of the window named
    // by what it says.
    bool shown = false;
    // Searched through the frame's accessible children, as a reader would reach them. One and the
    // same child has to have the role, be visible and carry the text.
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        shown |= child->role() == QAccessible::Notification && !child->state().invisible &&
                 child->text(QAccessible::Name) == view.LastAnnouncement();
    }
    EXPECT_TRUE(shown);
}

// Holding F8 (the key repeating, as the desktop repeats it) puts the
// forecast up once and announces it once: one of the window's notifications
// says it, not one after another.
TEST_F(Accessibility, HoldingF8AnnouncesTheForecastOnce) {
    const Okienko& f = window_->model().form();
    Answer(f.D1Btn, QStringLiteral("05-03-75"));
    FormView& view = window_->view();
    QCoreApplication::processEvents();
    std::vector<QWidget*> notifications;
    for (QWidget* w : view.findChildren<QWidget*>()) {
        if (Of(w) && Of(w)->role() == QAccessible::Notification) notifications.push_back(w);
    }
    // With a single notification the count at the end could never exceed one, and the test could
    // not tell a repeated announcement from a single one.
    ASSERT_GE(notifications.size(), 2u);
    // sendEvent delivers at once, so the event can live on the stack. The last argument marks it
    // as an automatic repeat.
    auto key = [&view](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_F8, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&view, &e);
    };
    key(QEvent::KeyPress, false);
    for (int i = 0; i < 12; ++i) {
        // A repeat arrives as a release and a press, both marked as repeats, so a release alone
        // does not mean that the key is up. Handling pending events in each round gives deferred
        // work the chance to announce again.
        key(QEvent::KeyRelease, true);
        key(QEvent::KeyPress, true);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(f.InneLabel.visible);
    const QString forecast = f.InneLabel.caption.simplified();
    EXPECT_EQ(view.LastAnnouncement(), forecast);
    int saying = 0;
    for (QWidget* w : notifications) saying += w->accessibleName() == forecast;
    EXPECT_EQ(saying, 1);
    key(QEvent::KeyRelease, false);
}

// Both dialogs: options as radio buttons with the checked state of the one
// selected, fields named by their captions, buttons by theirs.
TEST(DialogAccessibility, OptionsFieldsAndButtons) {
    EnsureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtPlatform::Options options;
    options.programPath = dir.filePath(QStringLiteral("kalvenrum"));
    // The platform, the dialog and its view are each built from the one before; this order of
    // declaration destroys them in reverse, the view first.
    QtPlatform platform(options);

    StandardDialog standard(platform, dir.filePath(QStringLiteral("RAPORT.PRN")), dir.path() + QLatin1Char('/'), 1);
    StandardView sv(standard, nullptr);
    sv.view().show();
    const Standard& s = standard.form();
    // The dialog is opened with standard 1, which is why the first option is the checked one.
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        bool checked;
    } cases[] = {
        {sv.WidgetOf(s.Option3D5), QAccessible::RadioButton, QStringLiteral("Latin 2"), true},
        {sv.WidgetOf(s.Option3D6), QAccessible::RadioButton, QStringLiteral("Mazovia"), false},
        {sv.WidgetOf(s.Option3D7), QAccessible::RadioButton, QStringLiteral("Bez polskich znaków"), false},
        {sv.WidgetOf(s.Command3D1), QAccessible::Button, QStringLiteral("Konwersja"), false},
        {sv.WidgetOf(s.Text2), QAccessible::EditableText, QStringLiteral("Plik docelowy"), false},
        {sv.WidgetOf(s.Text1), QAccessible::StaticText, QStringLiteral("Plik źródłowy"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* a = Of(c.widget);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
        // Only the options may be checkable; a button or a field that claimed to be would be read
        // with a state it does not have.
        EXPECT_EQ(a->state().checkable, c.role == QAccessible::RadioButton);
        EXPECT_EQ(a->state().checked, c.checked);
    }
    EXPECT_EQ(LabelOf(Of(sv.WidgetOf(s.Text2))), sv.WidgetOf(s.Label2));
    EXPECT_EQ(Of(&sv.view())->role(), QAccessible::Dialog);
    EXPECT_EQ(Of(sv.WidgetOf(s.Panel3D5))->role(), QAccessible::Grouping);
    EXPECT_EQ(Of(sv.WidgetOf(s.Panel3D5))->text(QAccessible::Name), QStringLiteral("Standard docelowy"));
    EXPECT_EQ(TextOf(Of(sv.WidgetOf(s.Text1))), dir.filePath(QStringLiteral("RAPORT.PRN")));
    // Pressed through the interface, the option is set and says so.
    Of(sv.WidgetOf(s.Option3D7))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Standards count from 1, so the third option gives 3. The press reaches the dialog without a
    // Sync, and the option checked before has to give up its state.
    EXPECT_EQ(standard.SelectedStandard, 3);
    EXPECT_TRUE(Of(sv.WidgetOf(s.Option3D7))->state().checked);
    EXPECT_FALSE(Of(sv.WidgetOf(s.Option3D5))->state().checked);

    PersonsDialog users(platform, testing::SomePersons(), QStringLiteral("ANNA NOWAK"));
    PersonsView uv(users, nullptr);
    uv.view().show();
    // Slots count from 1 while the array of persons counts from 0: ANNA NOWAK is persons[1], hence
    // slot 2. The dialog was given her name, so her option is the checked one.
    QAccessibleInterface* anna = Of(uv.WidgetOf(SlotOption(users.form(), 2)));
    EXPECT_EQ(anna->role(), QAccessible::RadioButton);
    EXPECT_EQ(anna->text(QAccessible::Name), QStringLiteral("ANNA NOWAK"));
    EXPECT_TRUE(anna->state().checked);
    EXPECT_FALSE(Of(uv.WidgetOf(SlotOption(users.form(), 1)))->state().checked);
    EXPECT_EQ(Of(uv.WidgetOf(users.form().Text1))->text(QAccessible::Name), QStringLiteral("Imię Nazwisko"));
    EXPECT_EQ(Of(uv.WidgetOf(users.form().Command3D1))->text(QAccessible::Name), QStringLiteral("Zapisz"));
    EXPECT_EQ(Of(&uv.view())->role(), QAccessible::Dialog);
    EXPECT_EQ(Of(uv.WidgetOf(users.form().Panel3D2))->role(), QAccessible::Grouping);
    // The descriptions run from "1 z 8" to "8 z 8". The total is written out in the expected text,
    // so it has to change along with kPersonSlots.
    for (int n = 1; n <= kPersonSlots; ++n) {
        EXPECT_EQ(Of(uv.WidgetOf(SlotOption(users.form(), n)))->text(QAccessible::Description),
                  QString::number(n) + QStringLiteral(" z 8"));
    }
}

}  // namespace
}  // namespace kalvenrum
