/*
 * Builds the Polish pop-up texts of the main window as strings of several lines, put together by
 * JoinLines each time they are asked for. For a readout the control decides: it is first looked up
 * among the controls of the cycles, whose texts are composed from the cycle's name, and then by
 * its own name in a short fixed table. The chart legend is composed from the chart's table of
 * curves, while the instructions and notices are fixed. Nothing here shows a text or changes the
 * form; the caller does that with the string it gets.
 */
#include "shell/help_texts.h"

#include "core/chart/chart.h"
#include "core/text/text.h"
#include "shell/cycle_table.h"

#include <QStringList>

#include <optional>
#include <string_view>
#include <utility>

namespace kalvenrum {
namespace {

// Gives four lines: the opening dashes, the cycle, the tendency and a closing separator. The
// opening line is a parameter because one caller puts a blank before it.
QString Arrow(const QString& firstLine, const QString& cycle, const char* tendency) {
    return JoinLines({firstLine, cycle, QString::fromUtf8(tendency), SeparatorLine});
}

// Decodes each literal as UTF-8, so the Polish letters need this source to be compiled with UTF-8
// literals. An empty literal gives a blank line.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << QString::fromUtf8(line);
    return JoinLines(list);
}

// The texts of a cycle's name, percentage and arrows.
std::optional<QString> CycleHelpText(const Okienko& form, const Control& c) {
    // CycleOfControl fills this in with a pointer to the CycleControls member the control stands
    // for; the branches below compare it.
    CyclePart part = nullptr;
    const CycleControls* cycle = CycleOfControl(form, c, &part);
    // nullopt means the control belongs to no cycle, and lets ReadoutHelpText go on to its table
    // of names.
    if (cycle == nullptr) return std::nullopt;
    const QString name = QString::fromUtf8(TraitsOf(cycle->cycle).name);
    const QString biorhythm = QStringLiteral("Biorytm ") + name;
    if (part == &CycleControls::label) {
        // Raises the first letter only: a name fizyczny would be quoted as Fizyczny, the way the
        // label in the window is written.
        const QString shown = name.left(1).toUpper() + name.mid(1);
        return JoinLines({QStringLiteral("Po prawej stronie od napisu"), QLatin1Char('\'') + shown + QLatin1Char('\''),
                          QString::fromUtf8("pojawiają się informacje dotyczące"),
                          QStringLiteral("biorytmu ") + QString::fromUtf8(cycle->genitive) + QLatin1Char('.')});
    }
    if (part == &CycleControls::procent) {
        return JoinLines({QString::fromUtf8("W tym miejscu pojawia się liczba, która"),
                          QString::fromUtf8("procentowo określa biorytm ") + name + QLatin1Char('.')});
    }
    // Only the first arrow text starts its dashes after a blank.
    if (part == &CycleControls::up) {
        // This compares addresses, not contents, so it needs CycleOfControl to return a pointer
        // into kCycleControls itself and not to a copy.
        const bool first = cycle == &kCycleControls.front();
        return Arrow(first ? QLatin1Char(' ') + SeparatorLine : SeparatorLine, biorhythm, "ma tendencję wzrostową.");
    }
    if (part == &CycleControls::down) return Arrow(SeparatorLine, biorhythm, "ma tendencję zniżkową.");
    // The control is part of a cycle but has no text. The empty string still counts as an answer,
    // so the table of names is not searched.
    return QString();
}

}  // namespace

QString ReadoutHelpText(const Okienko& form, const Control& c) {
    if (auto text = CycleHelpText(form, c)) return *text;
    // A control that reaches this point must have its design set, since the pointer is followed
    // unchecked.
    const std::string_view name = c.design->name;
    // Built once, on the first call that gets past the cycles, and kept for later calls.
    static const std::pair<std::string_view, QString> kTexts[] = {
        {"D1", Lines({"Tutaj pojawia się data urodzenia.", "Aby ustawić datę musisz nacisnąć",
                      "przycisk 'Data urodzenia'", "i podać swoją datę urodzenia."})},
        {"D2", Lines({"Tutaj pojawia się data wyliczenia biorytmu", "(najczęściej data dzisiejsza).",
                      "Aby ustawić datę musisz nacisnąć przycisk", "'Data biorytmu' i podać datę."})},
        {"DT1", Lines({"Tutaj pojawia się nazwa dnia tygodnia", "dla daty urodzenia.", "",
                       "Dzień tygodnia jest wyliczany automatycznie."})},
        {"DT2", Lines({"Tutaj pojawia się nazwa dnia tygodnia", "dla daty biorytmu.", "",
                       "Dzień tygodnia jest wyliczany automatycznie."})},
    };
    for (const auto& [control, text] : kTexts) {
        if (control == name) return text;
    }
    // An empty string tells the caller that the control has no help text.
    return {};
}

QString SummaryFooterHelpText() { return Lines({"Prognoza ogólnego samopoczucia", "w dniu wyznaczenia biorytmu."}); }

QString ChartLegendText() {
    const QString emDash(QChar(0x2014));
    const QString dot(QChar(0x00B7));
    auto spaces = [](int n) { return QString(n, QLatin1Char(' ')); };
    QStringList dashed;
    for (int i = 0; i < 7; ++i) dashed << emDash;
    // Each line style by its word and a sample of it, padded to one column.
    auto styleLine = [&](chart::Style style) {
        // The padding is not a count of characters: the three results are 51, 38 and 45 characters
        // long. The blanks make up for the different widths of letters, dashes and dots, so a
        // change to a word or a sample needs its blanks adjusted by eye in the font shown.
        switch (style) {
        case chart::Style::Continuous:
            return QString::fromUtf8("Linia CIĄGŁA") + spaces(13) + emDash.repeated(11) + spaces(15);
        case chart::Style::Dashed:
            return QStringLiteral("Linia PRZERYWANA") + spaces(3) + dashed.join(QLatin1Char(' ')) + spaces(6);
        case chart::Style::Dotted: return QStringLiteral("Linia PUNKTOWA") + spaces(7) + dot.repeated(19) + spaces(5);
        }
        // Reached only by a style without a case above; its legend line would then begin at the
        // dash before the word biorytm.
        return QString();
    };
    QStringList lines{QStringLiteral("   Co widzimy na wykresie ?"), QString()};
    // One line for each curve, in the table's order and with the curve's own style, so the legend
    // follows a change in kCurves.
    for (const chart::Curve& curve : chart::kCurves) {
        lines << styleLine(curve.style) + QStringLiteral("- biorytm ") +
                     QString::fromUtf8(TraitsOf(curve.cycle).name).toUpper() + QLatin1Char('.');
    }
    lines << QString() << QString::fromUtf8("Pionowa linia określa dzień wyznaczenia biorytmu");
    return JoinLines(lines);
}

}  // namespace kalvenrum

// ===== Instructions and notices =============================================

namespace kalvenrum {

// The first and last lines are moved in with 17 and 18 blanks because ShowInstructions has the
// text shown left-aligned. The two lines about the mouse buttons describe what OpenHelpFile does
// in help mode, so the text and that handler must change together.
QString InstructionText() {
    return JoinLines({
        QString(17, QLatin1Char(' ')) + QStringLiteral("---   I N S T R U K C J A   ---"),
        QString(),
        QString::fromUtf8("Naciśnij przycisk 'Data urodzenia' i podaj datę."),
        QStringLiteral("Program automatycznie wyliczy biorytm."),
        QString(),
        QString::fromUtf8("Szczegóły po naciśnięciu na 'Podsumuj'."),
        QString(),
        QString::fromUtf8("Strzałka w lewo - dzień poprzedni."),
        QString::fromUtf8("Strzałka w prawo - dzień następny."),
        QString(74, QLatin1Char('-')),
        QString::fromUtf8("PRAWY przycisk myszy - szczegółowy opis programu."),
        QString(),
        QStringLiteral("LEWY przycisk myszy - opuszczenie INSTRUKCJI."),
        QString(),
        QString(18, QLatin1Char(' ')) + QString::fromUtf8("Wybór należy do Ciebie !!!"),
    });
}

QString FreewareNotice() {
    // A point's number is held to its text by a no-break space; its second
    // line starts under the text.
    const QString nbsp(QChar(0x00A0));
    const QString more(5, QLatin1Char(' '));
    auto point = [&](int n, const char* text) {
        return QString::number(n) + QLatin1Char(')') + nbsp + QString::fromUtf8(text);
    };
    // A point takes two entries, one from point() and one that starts with more; a further line of
    // the same point would have to start with more as well.
    return JoinLines({
        QString::fromUtf8("KALVENRUM jest programem darmowym (FREEWARE)."),
        QString(),
        point(1, "Wolno go używać bez żadnych opłat, w domu,"),
        more + QString::fromUtf8("w szkole i w pracy."),
        point(2, "Wolno go kopiować i dawać innym, bez opłat"),
        more + QString::fromUtf8("i w całości, razem z plikiem pomocy."),
        point(3, "Program jest udostępniany taki, jaki jest:"),
        more + QString::fromUtf8("twórcy nie odpowiadają za skutki jego użycia."),
        point(4, "Biorytm nie jest poradą lekarską; ważne decyzje"),
        more + QString::fromUtf8("podejmuj własnym rozumem, nie według wykresu."),
    });
}

QString AboutText() {
    // The same rule is used twice, to part the address, e-mail and web blocks.
    const QString rule(48, QLatin1Char('-'));
    return JoinLines({
        QString::fromUtf8("MÓJ ADRES:"),
        QString(),
        QString::fromUtf8("Zespół Kalvenrum"),
        QString::fromUtf8("Adresu pocztowego nie podajemy:"),
        QString::fromUtf8("program powstaje wspólnie,"),
        QString::fromUtf8("w repozytorium swojego kodu."),
        rule,
        QStringLiteral("E-MAIL:"),
        QString::fromUtf8("uwagi przez zgłoszenia na stronie projektu"),
        rule,
        QStringLiteral("WWW:"),
        QString::fromUtf8("strona projektu, przy jego kodzie źródłowym"),
    });
}

// LogoPress picks this text for every shift state but Shift alone: with Ctrl and Shift together
// the mask is 3, not kShift, and the dedication is shown.
QString DedicationText() {
    return JoinLines({
        QStringLiteral("D E D Y K A C J A"),
        QString(),
        QString::fromUtf8("Wszystkim, którzy liczą swoje dni"),
        QString::fromUtf8("i mimo to cieszą się każdym z nich."),
        QString(),
        QString::fromUtf8("Zespół Kalvenrum"),
    });
}

QString GreetingText() {
    return JoinLines({
        QStringLiteral("Kalvenrum 2026"),
        SeparatorLine,
        QString::fromUtf8("Serdeczne pozdrowienia dla wszystkich użytkowników !"),
    });
}

}  // namespace kalvenrum
