// The generic form renderer: one widget per control of a form at its
// geometry, events forwarded to the form's handlers, and the widgets brought
// up to the controls' state after every forwarded event.
#pragma once

#include "app/view/label_text.h"
#include "core/chart/chart.h"
#include "shell/accessible_texts.h"
#include "shell/control.h"
#include "shell/form_table.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <span>
#include <vector>

class QCloseEvent;
class QFontMetrics;
class QKeyEvent;
class QMoveEvent;
class QTimer;

namespace kalvenrum {

// What a form's handlers offer the view. Mouse coordinates are twips in the
// control's own coordinates; keys are virtual-key codes (keys.h).
class FormEvents {
public:
    virtual ~FormEvents() = default;
    virtual void MouseDown(const Control& c, int button, int shift, int x, int y) = 0;
    virtual void MouseUp(const Control& c, int button, int shift, int x, int y) = 0;
    virtual void MouseMove(const Control& c, int button, int shift, int x, int y) = 0;
    virtual void DoubleClick(const Control& c) = 0;
    virtual void Click(const Control& c) = 0;
    virtual void SetButtonValue(const Control& button, bool pressed) = 0;
    virtual void TextChanged(const Control& box, const QString& text) = 0;
    virtual void KeyDown(const Control* focusTarget, int key, int shift) = 0;
    virtual void KeyPress(const Control* focusTarget, int& ch) = 0;
    virtual void KeyUp(const Control* focusTarget, int key, int shift) = 0;
    virtual void CloseRequest(bool fromUser) = 0;
    virtual void Timer(const Control& timer) = 0;

    // Where the keyboard focus should be: a text box or drawing surface, or
    // nullptr for the window. request changes whenever it must be applied.
    struct FocusState {
        const Control* focus = nullptr;
        int selectionStart = 0, selectionLength = 0;
        int request = 0;
    };
    virtual FocusState Focus() const = 0;

    // ----- Chart surface -----------------------------------------------------
    // What is drawn on a drawing surface, nullptr when nothing is; the
    // revision changes whenever the drawing does.
    virtual const chart::StrokeList* Drawing(const Control& surface) const {
        (void)surface;
        return nullptr;
    }
    virtual int DrawingRevision(const Control& surface) const {
        (void)surface;
        return 0;
    }
};

// Every control of a form in its table's order, as FormView takes them.
template <typename Form>
std::vector<const Control*> ControlsOfForm(const Form& form, std::span<const FormEntry<Form>> entries) {
    std::vector<const Control*> controls;
    for (const FormEntry<Form>& entry : entries) controls.push_back(&(form.*(entry.member)));
    return controls;
}

// Logical pixels of a length in twips.
int TwipsToPixels(int twips);

class FormView : public QWidget {
public:
    // controls: every control of the form, containers before their contents.
    FormView(const std::vector<const Control*>& controls, FormEvents& events, QSize clientPixels, const QString& caption,
             QWidget* parent = nullptr);
    ~FormView() override;

    // Copies every control's state into its widget and applies a new focus
    // request. Runs after every forwarded event.
    void Sync();
    // Sync, then paints at once what it changed (and only that), as a
    // repaint point of the model asks.
    void SyncAndPaint();
    // Copies only the controls whose state changed since they were last
    // synced (a progress display's), and applies a new focus request.
    void SyncChanged();
    // A repaint point of a long loop: SyncChanged, then paints what changed,
    // no more often than progressRefreshRate times a second (what is not
    // painted is at the next such point, or when the event loop runs).
    void SyncProgress();
    // 0: the screen's refresh rate.
    double progressRefreshRate = 0;

    QWidget* WidgetOf(const Control& c) const;
    QTimer* TimerOf(const Control& c) const;
    // What a screen reader says for a control; Sync keeps it for the
    // controls' accessible interfaces and tells Qt what changed.
    std::function<AccessibleText(const Control&)> accessibleText;
    // As the last Sync found it (nothing for a control without a widget).
    const AccessibleText& AccessibleOf(const Control& c) const;
    // The controls whose labelled-by caption is label.
    std::vector<const Control*> LabelledBy(const Control& label) const;
    // Tab and Shift+Tab go through these controls in this order (a dialog's
    // focus order), skipping the hidden and the disabled ones.
    void SetTabOrder(std::vector<const Control*> order);
    // What the form announces, one text per kind (AnnouncementsOf): a kind
    // whose text changes to a new non-empty one is spoken by a screen
    // reader, once the event that changed it is done.
    std::function<std::vector<QString>()> announcements;
    // Speaks text through the form's notifications, now.
    void Announce(const QString& text);
    // What was spoken last (empty before the first announcement).
    const QString& LastAnnouncement() const { return lastAnnouncement_; }
    // The arrow keys on an option button: sets the next (step 1) or the
    // previous (step -1) option of its group, round the end, and gives it
    // the focus. False when the option has no group to move in.
    bool StepOption(const Control& option, int step);
    // Alt with the letter at index in a button's caption presses it (an
    // option sets itself); the letter is underlined. -1: none.
    void SetMnemonic(const Control& button, int index);
    int MnemonicOf(const Control& button) const { return mnemonics_.value(&button, -1); }
    // Takes Alt with a mnemonic's letter: true when it pressed a button.
    bool PressMnemonic(QKeyEvent* e);
    // Sees every key press first, wherever the focus is: true when it took
    // the key, which then goes no further (nor is typed).
    std::function<bool(QKeyEvent*)> keyHook;
    // Called whenever the window has moved on the screen.
    std::function<void()> onMoved;
    // After this the window accepts its close (the program is ending).
    void AllowClose() { closeAllowed_ = true; }

    // Forwarding used by the control widgets.
    FormEvents& events() { return events_; }
    // A key press for target (nullptr: the window). Returns false when the
    // handlers swallowed the character; ch is the character to type then.
    bool ForwardKeyPress(const Control* target, QKeyEvent* e, int& ch);
    void ForwardKeyRelease(const Control* target, QKeyEvent* e);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Entry {
        const Control* control = nullptr;
        QWidget* widget = nullptr;  // nullptr for timers, and until a hidden answer box is shown
        QTimer* timer = nullptr;
        QWidget* parent = nullptr;
        // What was applied last, to repaint only what changed.
        QString caption;
        Align align = Align::Left;
        bool pressed = false;
        bool enabled = true;
        bool first = true;
        int drawingRevision = 0;  // drawing surfaces
        int z = 0;
        std::array<int, 4> twips{};  // left, top, width, height
        AccessibleText said;
        QString sentText;  // the text a screen reader was last told of
    };
    void CreateWidget(Entry& entry);
    void ApplyFocus();
    static bool IsOption(const Control& c);
    static bool SameGroup(const Control& a, const Control& b);
    // The visible, enabled options in the container of option, in the
    // layout's order; and the one of them that is set.
    std::vector<const Control*> GroupOf(const Control& option) const;
    const Control* SetOptionOf(const Control& option) const;
    void ApplyZOrder();
    // What the entry's control shows differs from what was last applied.
    bool Changed(const Entry& entry) const;
    // One control's state into its widget (or timer), by what is synced.
    void SyncEntry(Entry& entry);
    void SyncTimer(Entry& entry);
    void SyncGeometry(Entry& entry);
    void SyncContent(Entry& entry);
    void SyncVisibility(Entry& entry);
    void SyncAccessible(Entry& entry);
    // Tells a screen reader what the last events changed: the texts, the
    // announcements, where the focus is; at a repaint point within an event
    // (painting) only the progress.
    void FlushAccessible(bool painting);
    static constexpr std::size_t kProgressAnnouncement = 3;  // AnnouncementsOf's order
    void PaintPending();

    std::vector<Entry> entries_;
    QHash<const Control*, std::size_t> index_;
    FormEvents& events_;
    std::vector<const Control*> tabOrder_;
    int focusRequest_ = -1;
    QElapsedTimer progressPainted_;  // since the progress was last painted
    bool closeAllowed_ = false;
    QHash<const Control*, int> mnemonics_;
    std::vector<QWidget*> announcers_;
    std::size_t nextAnnouncer_ = 0;
    std::vector<QString> announced_;
    QString lastAnnouncement_;
    QTimer* flush_ = nullptr;
    bool windowFocused_ = false;
};

}  // namespace kalvenrum
