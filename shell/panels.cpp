// The panels of the main window: the pop-up help, the message panel, the
// question panel and the yes/no question.
#include "shell/window_model.h"

#include "shell/cycle_table.h"

#include <array>
#include <utility>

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

// The questions in the order of Question, each with what takes its answer.
struct WindowModel::QuestionTable {
    static constexpr void (WindowModel::*kAccept[])(const QString& answer) = {
        &WindowModel::AcceptBirthDate,
        &WindowModel::AcceptComputationDate,
        &WindowModel::AcceptReportFileName,
        &WindowModel::AcceptReportDayCount,
        // AcceptPersonName stores the name in upper case.
        &WindowModel::AcceptPersonName,
    };
    static_assert(std::size(kAccept) == static_cast<std::size_t>(Question::PersonName) + 1, "one entry per question");

    // OK and Anuluj alike: enable the commands, close the pending question
    // and leave question mode. Returns that question, or none when no
    // question was pending or the exit question waits over it: while the exit
    // question waits over an open question (the window was asked to close
    // meanwhile), the question is neither answered nor cancelled, which would
    // enable the commands under the exit question. Tak or Nie comes first.
    static std::optional<Question> CloseQuestion(WindowModel& m) {
        if (m.exitQuestion_) return std::nullopt;
        m.EnableMainControls();
        const std::optional<Question> closed = std::exchange(m.question_, std::nullopt);
        if (closed) m.LeaveQuestionMode();
        return closed;
    }
};

// ===== Pop-up help ==========================================================

bool WindowModel::HelpShowing() const { return form_.InneLabel.visible; }

void WindowModel::ShowHelp(const QString& text) {
    Control& label = form_.InneLabel;
    Control& panel = form_.Inne;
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

    const bool leftAligned = screen_.legendShown || screen_.helpMode || screen_.freewareShown || screen_.aboutShown;
    label.align = leftAligned ? Align::Left : Align::Center;
    panel.visible = true;
    label.visible = true;
    // The pop-up lies above a message panel brought forward earlier.
    BringToFront(panel);
    screen_.legendShown = false;
    screen_.freewareShown = false;
    screen_.aboutShown = false;
}

void WindowModel::HideHelp() {
    form_.InneLabel.caption.clear();
    form_.InneLabel.visible = false;
    form_.Inne.visible = false;
    screen_.helpMode = false;
    screen_.forecastShown = false;
}

void WindowModel::HideHelpIfShowing() {
    if (HelpShowing()) HideHelp();
}

// ===== Message panel ========================================================

void WindowModel::ShowMessage(const QString& text, MessageKind kind) {
    messageKind_ = kind;
    if (messageObserver_) messageObserver_(text);
    HideHelpIfShowing();
    form_.Logo.visible = false;
    form_.WersjaLabel.visible = false;
    form_.KomunikatINFO.visible = true;
    form_.KomunikatPanel.visible = true;
    form_.KomunikatLabel.caption = text;
    form_.KomunikatLabel.visible = true;
    BringToFront(form_.KomunikatPanel);
    BringToFront(form_.KomunikatLabel);
    screen_.messageShown = true;
}

void WindowModel::HideMessage() {
    // The exit question is answered, never dismissed.
    if (exitQuestion_) return;
    form_.KomunikatINFO.visible = false;
    form_.KomunikatLabel.visible = false;
    form_.KomunikatPanel.visible = false;
    screen_.messageShown = false;
    form_.Logo.visible = true;
    form_.WersjaLabel.visible = true;
}

// ===== Question panel =======================================================

void WindowModel::DisableMainControls() { SetMainControlsEnabled(form_, false); }

void WindowModel::EnableMainControls() { SetMainControlsEnabled(form_, true); }

void WindowModel::EnterQuestionMode() {
    SetVisible(form_, kQuestionHidden, false);
    SetVerticalLinesEnd(form_, kHorizontalDividerTop);  // clear of the prompt
    form_.OKBtn.visible = true;
    form_.AnulujBtn.visible = true;
}

void WindowModel::LeaveQuestionMode() {
    form_.PytajLabel.visible = false;
    form_.PytajPanel.visible = false;
    form_.PytajText.visible = false;
    form_.OKBtn.visible = false;
    form_.AnulujBtn.visible = false;
    SetVisible(form_, kQuestionHidden, true);
    form_.Logo.visible = true;
    SetVerticalLinesEnd(form_, kVerticalDividerFoot);
    focus_ = nullptr;
    ++focusRequest_;
}

void WindowModel::AskQuestion(const QString& prompt, const QString& proposal) {
    EnterQuestionMode();
    form_.PytajText.caption = proposal;
    form_.PytajLabel.caption = prompt;
    form_.PytajLabel.visible = true;
    form_.PytajPanel.visible = true;
    form_.PytajText.visible = true;
    // Typing replaces the whole proposal.
    focus_ = &form_.PytajText;
    answerSelection_ = {0, static_cast<int>(proposal.size())};
    ++focusRequest_;
}

void WindowModel::AcceptAnswer() {
    const std::optional<Question> closed = QuestionTable::CloseQuestion(*this);
    if (!closed) return;
    platform_.Repaint();
    const QString answer = form_.PytajText.caption;
    (this->*QuestionTable::kAccept[static_cast<std::size_t>(*closed)])(answer);
}

void WindowModel::CancelQuestion() {
    // A report left with its header line alone is no longer held.
    if (QuestionTable::CloseQuestion(*this) == Question::ReportDayCount) report_.output.Close();
}

// ===== Yes/no question ======================================================

void WindowModel::AskExit() {
    if (platform_.IsMinimized()) platform_.RestoreWindow();
    form_.Logo.visible = false;
    form_.WersjaLabel.visible = false;
    form_.KomunikatINFO.visible = false;
    SetMainControlsEnabled(form_, false);
    SetEnabled(form_, kYesNoAlsoDisabled, false);
    form_.KomunikatPanel.visible = true;
    form_.KomunikatLabel.caption = kExitQuestion;
    form_.KomunikatLabel.visible = true;
    platform_.Repaint();
    form_.TakBtn.visible = true;
    form_.NieBtn.visible = true;
    // The answers lie on the message panel, which a message may have raised.
    BringToFront(form_.TakBtn);
    BringToFront(form_.NieBtn);
    platform_.SetTopmost(true);
    exitQuestion_ = true;
}

void WindowModel::EndYesNo() {
    SetMainControlsEnabled(form_, true);
    SetEnabled(form_, kYesNoAlsoDisabled, true);
    form_.KomunikatPanel.visible = false;
    form_.KomunikatLabel.visible = false;
    form_.TakBtn.visible = false;
    form_.NieBtn.visible = false;
    form_.Logo.visible = true;
    // A question asked before the exit question still waits for its answer:
    // its commands stay disabled and the version label stays hidden.
    if (question_.has_value()) {
        DisableMainControls();
    } else {
        form_.WersjaLabel.visible = true;
    }
}

}  // namespace kalvenrum
