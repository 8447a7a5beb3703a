// The person store: saving the person shown to the profile under a name,
// loading it back, and the signature label Tessware that does both.
#include "shell/persons/person_store.h"

#include "core/persons/profile_file.h"
#include "shell/persons/profile_keys.h"
#include "shell/window_model.h"

#include "core/biorhythm/cycles.h"
#include "core/calendar/calendar.h"
#include "core/text/text.h"

#include <QDir>
#include <QFileInfo>

namespace kalvenrum {
namespace {

// The birth date a profile without one gives: any date of the short form.
DayNumber DefaultBirthDay() { return DayNumberOf(1950, 1, 1); }

const QString kNoName = QStringLiteral("PODSUMOWANIE");
const QString kEmptyListEntry = QStringLiteral("Pusty");

QString ReadKey(const WindowModel& model, const QString& key, const QString& defaultValue) {
    return ReadProfileString(model.paths().profile, profile::kSection, key, defaultValue).trimmed();
}

}  // namespace

QString TesswareHelpText() {
    return JoinLines({QString::fromUtf8("To jest przycisk do zapisywania/odczytywania danych z pliku .INI."),
                      QString::fromUtf8("Zapamiętać można DATĘ URODZENIA oraz IMIĘ i NAZWISKO."), SeparatorLine,
                      QString::fromUtf8("ODCZYTYWANIE:  podwójne kliknięcie lewym przyciskiem"),
                      QString::fromUtf8("ZAPISYWANIE: pojedyncze kliknięcie prawym przyciskiem")});
}

QString PersonNamePrompt() {
    return QString::fromUtf8("Podaj swoje imię i nazwisko.") + LineBreak + LineBreak +
           QString::fromUtf8("Dane będą zachowane w pliku INI") + LineBreak +
           QString::fromUtf8("i wyświetlane w 'Podsumowaniu'.");
}

QString DefaultBirthDateText() { return FormatDate(DefaultBirthDay()); }

void profile::Store(const CompanionPaths& paths_, const ProfileEntries& entries) {
    if (paths_.profile.isEmpty()) return;  // an installed copy without a home folder
    if (paths_.profileInConfigFolder) QDir().mkpath(QFileInfo(paths_.profile).absolutePath());
    WriteProfileStrings(paths_.profile, kSection, entries);
}

void WindowModel::SavePerson() {
    HideHelpIfShowing();
    if (!readout_.computed) {
        ShowMessage(NoBirthDateMessage());
        return;
    }
    DisableMainControls();
    HideMessage();
    EnterQuestionMode();
    // The profile may list eight persons; the last of them is the proposal.
    QString proposal = ReadKey(*this, profile::kLastListedName, kEmptyListEntry);
    if (proposal.isEmpty()) proposal = kEmptyListEntry;
    AskQuestion(PersonNamePrompt(), proposal);
    question_ = Question::PersonName;
}

void WindowModel::AcceptPersonName(const QString& answer) {
    const std::optional<QString> typed = TypedName(answer);
    const QString name = typed.value_or(kNoName);
    const bool known = !form_.D1.caption.isEmpty();
    profile::Store(paths_, {{profile::kBirthDate, known ? form_.D1.caption : QString()},
                            {profile::kBirthWeekday, known ? form_.DT1.caption : QString()},
                            {profile::kName, known ? name : QString()}});
    personName_ = name;
    personNamed_ = typed && !typed->isEmpty();
}

void WindowModel::LoadPerson() {
    HideHelpIfShowing();
    const QString birth = ReadKey(*this, profile::kBirthDate, DefaultBirthDateText());
    const QString weekday = ReadKey(*this, profile::kBirthWeekday, QString());
    TakeStoredPerson(birth, weekday, ReadKey(*this, profile::kName, kNoName));
}

void WindowModel::TakeStoredPerson(const QString& birth, const QString& weekday, const QString& name) {
    if (birth.isEmpty()) {
        // A person saved without a birth date: no readout to compute.
        ClearReadout();
    } else {
        form_.D1.caption = birth;
        if (const auto day = ParseDate(birth)) readout_.birthDate = *day;
        PressButton(form_.DzisBtn);  // today's date, and the readout for it
    }
    // The weekday of a birth date is that date's own, whatever the profile
    // kept; beside a text that is no date, what the profile kept.
    const auto day = ParseDate(form_.D1.caption);
    form_.DT1.caption = day ? WeekdayName(*day) : weekday;
    personName_ = name;
    personNamed_ = NamedInProfile(name);
}

std::optional<QString> TypedName(const QString& typed) {
    // Upper case, blanks kept: the summary shows the name as typed.
    const QString name = typed.toUpper();
    if (name == QString::fromUtf8("IMIĘ NAZWISKO")) return std::nullopt;
    return name;
}

QString StoredNameOf(const QString& typed) { return TypedName(typed).value_or(kNoName); }

bool NamedInProfile(const QString& stored) {
    const QString name = stored.trimmed();
    return !name.isEmpty() && name != kNoName;
}

}  // namespace kalvenrum
