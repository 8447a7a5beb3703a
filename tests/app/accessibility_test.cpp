// The window through Qt's accessibility interface, as a screen reader reads it.
#include "application.h"
#include "main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kalvenrum {
namespace {

using testing::EnsureApplication;

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(dir_.isValid());
        QtPlatform::Options options;
        options.programPath = dir_.filePath(QStringLiteral("kalvenrum"));
        options.lockDirectory = dir_.path();
        window_ = std::make_unique<MainWindow>(options);
        ASSERT_TRUE(window_->Load());
        window_->view().show();
    }

    // Name and value as the accessibility interface of the control's widget gives them.
    std::pair<QString, QString> Read(const Control& c)
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window_->WidgetOf(c));
        if (a == nullptr)
            return {};
        return {a->text(QAccessible::Name), a->text(QAccessible::Value)};
    }
    QAccessible::Role RoleOf(const Control& c)
    {
        return QAccessible::queryAccessibleInterface(window_->WidgetOf(c))->role();
    }

    void Answer(Control& button, const QString& text)
    {
        WindowModel& m = window_->model();
        m.PressButton(button);
        m.TextChanged(m.form.PytajText, text);
        m.PressButton(m.form.OKBtn);
        window_->view().Sync();
    }

    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(Accessibility, TheReadoutTheQuestionAndTheMessageAreRead)
{
    Okienko& f = window_->model().form;
    Answer(f.D1Btn, QStringLiteral("05-03-75"));
    Answer(f.D2Btn, QStringLiteral("21-06-97"));

    const QString tendency = f.FizUp.visible ? QStringLiteral("rośnie") : QStringLiteral("maleje");
    EXPECT_EQ(Read(f.FizProcent),
              std::make_pair(QStringLiteral("Fizyczny"), f.FizProcent.caption + QStringLiteral(", ") + tendency +
                                                           QStringLiteral(", ") + f.FizZnak.caption));
    EXPECT_EQ(Read(f.Wynik), std::make_pair(QStringLiteral("Dzień życia"), QStringLiteral("8145")));
    EXPECT_EQ(Read(f.D1Btn).first, QStringLiteral("Data urodzenia"));
    EXPECT_EQ(RoleOf(f.D1Btn), QAccessible::Button);

    // The question panel reads its prompt; the answer box its text.
    window_->model().PressButton(f.D2Btn);
    window_->view().Sync();
    EXPECT_EQ(Read(f.PytajPanel).first, QStringLiteral("Pytanie"));
    EXPECT_EQ(Read(f.PytajPanel).second, f.PytajLabel.caption.simplified());
    EXPECT_FALSE(Read(f.PytajPanel).second.isEmpty());
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(window_->WidgetOf(f.PytajText));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Odpowiedź"));
    EXPECT_EQ(box->text(QAccessible::Value), f.PytajText.caption);
    window_->model().PressButton(f.AnulujBtn);

    // A message: the message panel reads it.
    window_->model().ShowMessage(QStringLiteral("\r\nPodano błędną datę !!!"));
    window_->view().Sync();
    EXPECT_EQ(Read(f.KomunikatPanel),
              std::make_pair(QStringLiteral("Komunikat"), QStringLiteral("Podano błędną datę !!!")));
}

}  // namespace
}  // namespace kalvenrum
