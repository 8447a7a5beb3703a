/*
 * Builds the Polish texts the main window pops up: help on single readouts, the chart legend, the
 * instructions and the notices. Only the readout texts are looked up by control name; each other
 * text has a function of its own. All of them are put together line by line and joined at the end,
 * with line breaks and indents set by hand. The functions keep no state apart from the readout
 * table, which is built once, and the handlers in WindowModel choose which text to show.
 */
#include "shell/help_texts.h"

#include "core/text/text.h"

#include <QStringList>

#include <utility>

namespace kalvenrum {
namespace {

// Frames the two lines about a cycle between dashes. The upper row is a parameter because one of
// the six texts has it indented; the lower one is the same for all.
QString Arrow(const QString& firstLine, const char* cycle, const char* tendency) {
    return JoinLines({firstLine, QString::fromUtf8(cycle), QString::fromUtf8(tendency), SeparatorLine});
}

// The literals are read as UTF-8, which the Polish letters need. An empty literal gives a blank
// line, as in the texts of DT1 and DT2.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << QString::fromUtf8(line);
    return JoinLines(list);
}

}  // namespace

QString ReadoutHelpText(std::string_view name) {
    // Built on the first call and kept, so later presses only search it. The keys are views of
    // string literals and stay valid with it.
    static const std::pair<std::string_view, QString> kTexts[] = {
        {"D1", Lines({"Tutaj pojawia się data urodzenia.", "Aby ustawić datę musisz nacisnąć",
                      "przycisk 'Data urodzenia'", "i podać swoją datę urodzenia."})},
        {"D2", Lines({"Tutaj pojawia się data wyliczenia biorytmu", "(najczęściej data dzisiejsza).",
                      "Aby ustawić datę musisz nacisnąć przycisk", "'Data biorytmu' i podać datę."})},
        {"DT1", Lines({"Tutaj pojawia się nazwa dnia tygodnia", "dla daty urodzenia.", "",
                       "Dzień tygodnia jest wyliczany automatycznie."})},
        {"DT2", Lines({"Tutaj pojawia się nazwa dnia tygodnia", "dla daty biorytmu.", "",
                       "Dzień tygodnia jest wyliczany automatycznie."})},
        {"FizLabel", Lines({"Po prawej stronie od napisu", "'Fizyczny'", "pojawiają się informacje dotyczące",
                            "biorytmu fizycznego."})},
        {"EmoLabel", Lines({"Po prawej stronie od napisu", "'Emocjonalny'", "pojawiają się informacje dotyczące",
                            "biorytmu emocjonalnego."})},
        {"IntLabel", Lines({"Po prawej stronie od napisu", "'Intelektualny'", "pojawiają się informacje dotyczące",
                            "biorytmu intelektualnego."})},
        {"FizProcent", Lines({"W tym miejscu pojawia się liczba, która", "procentowo określa biorytm fizyczny."})},
        {"EmoProcent", Lines({"W tym miejscu pojawia się liczba, która", "procentowo określa biorytm emocjonalny."})},
        {"IntProcent", Lines({"W tym miejscu pojawia się liczba, która", "procentowo określa biorytm intelektualny."})},
        // Only the first arrow text starts its dashes after a blank.
        {"FizUp", Arrow(QLatin1Char(' ') + SeparatorLine, "Biorytm fizyczny", "ma tendencję wzrostową.")},
        {"FizDown", Arrow(SeparatorLine, "Biorytm fizyczny", "ma tendencję zniżkową.")},
        {"EmoUp", Arrow(SeparatorLine, "Biorytm emocjonalny", "ma tendencję wzrostową.")},
        {"EmoDown", Arrow(SeparatorLine, "Biorytm emocjonalny", "ma tendencję zniżkową.")},
        {"IntUp", Arrow(SeparatorLine, "Biorytm intelektualny", "ma tendencję wzrostową.")},
        {"IntDown", Arrow(SeparatorLine, "Biorytm intelektualny", "ma tendencję zniżkową.")},
    };
    for (const auto& [control, text] : kTexts) {
        // The match is exact, capitals included, so a control renamed in the layout loses its text
        // here without any error.
        if (control == name) return text;
    }
    // A name outside the table, FizZnak for one, ends here with an empty string, and the caller
    // has to cope with that.
    return {};
}

QString SummaryFooterHelpText() { return Lines({"Prognoza ogólnego samopoczucia", "w dniu wyznaczenia biorytmu."}); }

// Each middle row shows a name, a sample of the line drawn in characters, and the cycle it stands
// for. The descriptions start after 51, 38 and 45 characters, so in a fixed-width font they would
// stand in different columns. Changing one count shifts only its own row.
QString ChartLegendText() {
    const QString emDash(QChar(0x2014));
    const QString dot(QChar(0x00B7));
    const QString blanks = QStringLiteral(" ");
    auto spaces = [](int n) { return QString(n, QLatin1Char(' ')); };
    QStringList dashed;
    // Seven dashes joined by blanks make a sample of 13 characters with visible gaps, while the
    // solid line above it uses 11 dashes with nothing between them.
    for (int i = 0; i < 7; ++i) dashed << emDash;
    return JoinLines({
        QStringLiteral("   Co widzimy na wykresie ?"),
        QString(),
        QString::fromUtf8("Linia CIĄGŁA") + spaces(13) + emDash.repeated(11) + spaces(15) +
            QStringLiteral("- biorytm FIZYCZNY."),
        QStringLiteral("Linia PRZERYWANA") + spaces(3) + dashed.join(blanks) + spaces(6) +
            QStringLiteral("- biorytm EMOCJONALNY."),
        QStringLiteral("Linia PUNKTOWA") + spaces(7) + dot.repeated(19) + spaces(5) +
            QStringLiteral("- biorytm INTELEKTUALNY."),
        QString(),
        QString::fromUtf8("Pionowa linia określa dzień wyznaczenia biorytmu"),
    });
}

}  // namespace kalvenrum

// ===== Instructions and notices =============================================

namespace kalvenrum {

// The leading 17 and 18 blanks do the centring, because help mode shows this text left-aligned.
// What it says about the mouse buttons is carried out by WindowModel::OpenHelpFile, right for the
// help file and left for closing, so text and handler have to change together.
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
    // Five blanks stand against the three characters of "1)" and its no-break space. This is a
    // fixed count, not a measurement, so another font may need another number.
    const QString more(5, QLatin1Char(' '));
    // point(2, ...) gives "2)", the no-break space and the text. The indent of the second lines
    // suits one-digit numbers; a point 10 would be a character wider.
    auto point = [&](int n, const char* text) {
        return QString::number(n) + QLatin1Char(')') + nbsp + QString::fromUtf8(text);
    };
    // Every point takes two rows, one from point and one starting with more. A longer text has to
    // be divided by hand in the same way, or its continuation loses the indent.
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
    // One rule, used twice, divides the address, e-mail and web sections, so they keep the same
    // width.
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

// The logo shows this for a press without Shift, and also for Shift together with another key: the
// handler compares the whole mask, and Shift with Ctrl is 1 + 2 = 3, not 1.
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

// The year is written out here and again in the caption of WersjaLabel in layout.cpp; a change to
// one does not reach the other.
QString GreetingText() {
    return JoinLines({
        QStringLiteral("Kalvenrum 2026"),
        SeparatorLine,
        QString::fromUtf8("Serdeczne pozdrowienia dla wszystkich użytkowników !"),
    });
}

}  // namespace kalvenrum
