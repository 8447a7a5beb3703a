// A started window over the fake platform (today 01-01-2000), with helpers
// that answer the date questions and press keys the way the user does.
#pragma once

#include "keys.h"
#include "model_fixture.h"

#include "calendar/calendar.h"
#include "text/text.h"

namespace kalvenrum::testing {

class CommandsTest : public ModelTest {
protected:
    void SetUp() override { ASSERT_TRUE(model.Load()); }

    // Opens the question of the button, types the answer and confirms it.
    void Answer(Control& button, const QString& text) {
        model.PressButton(button);
        model.TextChanged(f.PytajText, text);
        model.PressButton(f.OKBtn);
    }
    void EnterBirthDate(const QString& text) { Answer(f.D1Btn, text); }
    void EnterComputationDate(const QString& text) { Answer(f.D2Btn, text); }
    void EnterDates(const QString& birth, const QString& computation) {
        EnterBirthDate(birth);
        EnterComputationDate(computation);
    }

    void Key(int key, int shift = 0) { model.KeyDown(nullptr, key, shift); }
    void ChartKey(int key, int shift = 0) { model.KeyDown(&f.Wykres, key, shift); }
    void KeyUp(int key, int shift = 0) { model.KeyUp(nullptr, key, shift); }

    // The text of the message panel, empty while it is hidden.
    QString Message() const { return f.KomunikatLabel.visible ? f.KomunikatLabel.caption : QString(); }
    // The text of the pop-up help panel, empty while it is hidden.
    QString PopUp() const { return f.InneLabel.visible ? f.InneLabel.caption : QString(); }

    static QString Lines(const QStringList& lines) { return lines.join(LineBreak); }
};

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

inline const QString kNoBirthDateMessage =
    U("\r\nNie znam daty urodzenia !!!\r\n\r\nNaciśnij przycisk 'Data urodzenia'");

}  // namespace kalvenrum::testing
