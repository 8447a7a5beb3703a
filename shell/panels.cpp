// The panels of the main window: the pop-up help, the message panel, the
// question panel and the yes/no question.
#include "shell/window_model.h"

#include "shell/cycle_table.h"

#include <array>

namespace kalvenrum {
namespace {

// Disabled while a question is open: these and every cycle's readout.
constexpr std::array<OkienkoMember, 9> kMainControls{
    &Okienko::D1Btn, &Okienko::D1,      &Okienko::DT1,         &Okienko::D2Btn,      &Okienko::D2,
    &Okienko::DT2,   &Okienko::DzisBtn, &Okienko::PodsumujBtn, &Okienko::DoPlikuBtn,
};
constexpr std::array<CyclePart, 5> kMainCycleParts{
    &CycleControls::label, &CycleControls::znak, &CycleControls::procent, &CycleControls::down, &CycleControls::up,
};
void SetMainControlsEnabled(Okienko& form, bool enabled) {
    SetEnabled(form, kMainControls, enabled);
    SetEnabled(form, kMainCycleParts, enabled);
}

// Hidden while the question panel is open.
constexpr std::array<OkienkoMember, 10> kQuestionHidden{
    &Okienko::WynikLabel,  &Okienko::Wynik,        &Okienko::Tessware,   &Okienko::PomocBtn,    &Okienko::WyjscieBtn,
    &Okienko::NastepnyBtn, &Okienko::PoprzedniBtn, &Okienko::NastMscBtn, &Okienko::PoprzMscBtn, &Okienko::WersjaLabel,
};

// Disabled, besides the main controls, while the exit question is open.
constexpr std::array<OkienkoMember, 9> kYesNoAlsoDisabled{
    &Okienko::Freeware,   &Okienko::Wynik,       &Okienko::Tessware,   &Okienko::NastepnyBtn, &Okienko::PoprzedniBtn,
    &Okienko::NastMscBtn, &Okienko::PoprzMscBtn, &Okienko::WyjscieBtn, &Okienko::PomocBtn,
};

// Lower end of the two vertical dividers (a line keeps x2, y2 in width, height).
void SetVerticalLinesEnd(Okienko& form, int y2) {
    form.LiniaSzaraPionowa.height = y2;
    form.LiniaBialaPionowa.height = y2;
}

const QString kExitQuestion = QString::fromUtf8("Czy na pewno chcesz wyjść ?");

}  // namespace

// The questions in routing order: the flag that says one is open, and what
// takes its answer.
struct WindowModel::QuestionTable {
    struct Question {
        Flag WindowModel::*pending;
        void (WindowModel::*accept)(const QString& answer);
    };
    static const Question kQuestions[5];

    // OK and Anuluj alike: enable the commands, clear the pending question's
    // flag and leave question mode. Returns that flag, or nullptr when no
    // question was pending or the exit question waits over it: while the exit
    // question waits over an open question (the window was asked to close
    // meanwhile), the question is neither answered nor cancelled, which would
    // enable the commands under the exit question. Tak or Nie comes first.
    static Flag* CloseQuestion(WindowModel& m);
};

const WindowModel::QuestionTable::Question WindowModel::QuestionTable::kQuestions[5] = {
    {&WindowModel::AskingBirthDate, &WindowModel::AcceptBirthDate},
    {&WindowModel::AskingComputationDate, &WindowModel::AcceptComputationDate},
    {&WindowModel::AskingReportFileName, &WindowModel::AcceptReportFileName},
    {&WindowModel::AskingReportDayCount, &WindowModel::AcceptReportDayCount},
    // AcceptPersonName stores the name in upper case.
    {&WindowModel::AskingPersonName, &WindowModel::AcceptPersonName},
};

Flag* WindowModel::QuestionTable::CloseQuestion(WindowModel& m) {
    if (m.YesNoPending == 1) return nullptr;
    m.EnableMainControls();
    Flag* flag = m.PendingQuestion();
    if (flag == nullptr) return nullptr;
    *flag = 0;
    m.LeaveQuestionMode();
    return flag;
}

// ===== Pop-up help ==========================================================

bool WindowModel::HelpShowing() const { return form.InneLabel.visible; }

void WindowModel::ShowHelp(const QString& text) {
    Control& label = form.InneLabel;
    Control& panel = form.Inne;
    label.caption = text;
    const SizeTwips size = platform_.TextSize(text, label.design->font);
    label.width = size.width;
    label.height = size.height;

    panel.height = label.height + kInneMargin;
    panel.width = label.width + kInneMargin;
    const SizeTwips outer = platform_.WindowOuterSize();
    panel.top = (outer.height - panel.height) / 2;
    panel.left = (outer.width - panel.width) / 2;
    label.left = kInneLabelLeft;
    label.top = kInneLabelTop;

    const bool leftAligned = LegendShown == 1 || HelpMode == 1 || FreewareShown == 1 || AboutShown == 1;
    label.align = leftAligned ? Align::Left : Align::Center;
    panel.visible = true;
    label.visible = true;
    // The pop-up lies above a message panel brought forward earlier.
    BringToFront(panel);
    LegendShown = 0;
    FreewareShown = 0;
    AboutShown = 0;
}

void WindowModel::HideHelp() {
    form.InneLabel.caption.clear();
    form.InneLabel.visible = false;
    form.Inne.visible = false;
    HelpMode = 0;
    ForecastShown = 0;
}

void WindowModel::HideHelpIfShowing() {
    if (HelpShowing()) HideHelp();
}

// ===== Message panel ========================================================

void WindowModel::ShowMessage(const QString& text, MessageKind kind) {
    messageKind = kind;
    if (messageObserver) messageObserver(text);
    HideHelpIfShowing();
    form.Logo.visible = false;
    form.WersjaLabel.visible = false;
    form.KomunikatINFO.visible = true;
    form.KomunikatPanel.visible = true;
    form.KomunikatLabel.caption = text;
    form.KomunikatLabel.visible = true;
    BringToFront(form.KomunikatPanel);
    BringToFront(form.KomunikatLabel);
    MessageShown = 1;
}

void WindowModel::HideMessage() {
    // The exit question is answered, never dismissed.
    if (YesNoPending == 1) return;
    form.KomunikatINFO.visible = false;
    form.KomunikatLabel.visible = false;
    form.KomunikatPanel.visible = false;
    MessageShown = 0;
    form.Logo.visible = true;
    form.WersjaLabel.visible = true;
}

// ===== Question panel =======================================================

void WindowModel::DisableMainControls() { SetMainControlsEnabled(form, false); }

void WindowModel::EnableMainControls() { SetMainControlsEnabled(form, true); }

void WindowModel::EnterQuestionMode() {
    SetVisible(form, kQuestionHidden, false);
    SetVerticalLinesEnd(form, kHorizontalDividerTop);  // clear of the prompt
    form.OKBtn.visible = true;
    form.AnulujBtn.visible = true;
}

void WindowModel::LeaveQuestionMode() {
    form.PytajLabel.visible = false;
    form.PytajPanel.visible = false;
    form.PytajText.visible = false;
    form.OKBtn.visible = false;
    form.AnulujBtn.visible = false;
    SetVisible(form, kQuestionHidden, true);
    form.Logo.visible = true;
    SetVerticalLinesEnd(form, kVerticalDividerFoot);
    focus = nullptr;
    ++focusRequest;
}

void WindowModel::AskQuestion(const QString& prompt, const QString& proposal) {
    EnterQuestionMode();
    form.PytajText.caption = proposal;
    form.PytajLabel.caption = prompt;
    form.PytajLabel.visible = true;
    form.PytajPanel.visible = true;
    form.PytajText.visible = true;
    // Typing replaces the whole proposal.
    focus = &form.PytajText;
    answerSelection = {0, static_cast<int>(proposal.size())};
    ++focusRequest;
}

Flag* WindowModel::PendingQuestion() {
    for (const QuestionTable::Question& q : QuestionTable::kQuestions) {
        if (this->*q.pending == 1) return &(this->*q.pending);
    }
    return nullptr;
}

void WindowModel::AcceptAnswer() {
    Flag* flag = QuestionTable::CloseQuestion(*this);
    if (flag == nullptr) return;
    platform_.Repaint();
    const QString answer = form.PytajText.caption;
    for (const QuestionTable::Question& q : QuestionTable::kQuestions) {
        if (flag == &(this->*q.pending)) {
            (this->*q.accept)(answer);
            return;
        }
    }
}

void WindowModel::CancelQuestion() {
    // A report left with its header line alone is no longer held.
    if (QuestionTable::CloseQuestion(*this) == &AskingReportDayCount) ReportOutput.Close();
}

// ===== Yes/no question ======================================================

void WindowModel::AskExit() {
    if (platform_.IsMinimized()) platform_.RestoreWindow();
    form.Logo.visible = false;
    form.WersjaLabel.visible = false;
    form.KomunikatINFO.visible = false;
    SetMainControlsEnabled(form, false);
    SetEnabled(form, kYesNoAlsoDisabled, false);
    form.KomunikatPanel.visible = true;
    form.KomunikatLabel.caption = kExitQuestion;
    form.KomunikatLabel.visible = true;
    platform_.Repaint();
    form.TakBtn.visible = true;
    form.NieBtn.visible = true;
    // The answers lie on the message panel, which a message may have raised.
    BringToFront(form.TakBtn);
    BringToFront(form.NieBtn);
    platform_.SetTopmost(true);
    YesNoPending = 1;
}

void WindowModel::EndYesNo() {
    SetMainControlsEnabled(form, true);
    SetEnabled(form, kYesNoAlsoDisabled, true);
    form.KomunikatPanel.visible = false;
    form.KomunikatLabel.visible = false;
    form.TakBtn.visible = false;
    form.NieBtn.visible = false;
    form.Logo.visible = true;
    // A question asked before the exit question still waits for its answer:
    // its commands stay disabled and the version label stays hidden.
    if (PendingQuestion() != nullptr) {
        DisableMainControls();
    } else {
        form.WersjaLabel.visible = true;
    }
}

}  // namespace kalvenrum
