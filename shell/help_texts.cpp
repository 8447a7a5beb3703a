#include "help_texts.h"

#include "text/text.h"

#include <QStringList>

#include <utility>

namespace kalvenrum {
namespace {

QString Arrow(const QString& firstLine, const char* cycle, const char* tendency) {
    return JoinLines({firstLine, QString::fromUtf8(cycle), QString::fromUtf8(tendency),
                      SeparatorLine});
}

QString Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << QString::fromUtf8(line);
    return JoinLines(list);
}

}  // namespace

QString ReadoutHelpText(std::string_view name) {
    static const std::pair<std::string_view, QString> kTexts[] = {
        {"D1", Lines({"Tutaj pojawia się data urodzenia.", "Aby ustawić datę musisz nacisnąć",
                      "przycisk 'Data urodzenia'", "i podać swoją datę urodzenia."})},
        {"D2", Lines({"Tutaj pojawia się data wyliczenia biorytmu", "(najczęściej data dzisiejsza).",
                      "Aby ustawić datę musisz nacisnąć przycisk", "'Data biorytmu' i podać datę."})},
        {"DT1", Lines({"Tutaj pojawia się nazwa dnia tygodnia", "dla daty urodzenia.", "",
                       "Dzień tygodnia jest wyliczany automatycznie."})},
        {"DT2", Lines({"Tutaj pojawia się nazwa dnia tygodnia", "dla daty biorytmu.", "",
                       "Dzień tygodnia jest wyliczany automatycznie."})},
        {"FizLabel", Lines({"Po prawej stronie od napisu", "'Fizyczny'",
                            "pojawiają się informacje dotyczące", "biorytmu fizycznego."})},
        {"EmoLabel", Lines({"Po prawej stronie od napisu", "'Emocjonalny'",
                            "pojawiają się informacje dotyczące", "biorytmu emocjonalnego."})},
        {"IntLabel", Lines({"Po prawej stronie od napisu", "'Intelektualny'",
                            "pojawiają się informacje dotyczące", "biorytmu intelektualnego."})},
        {"FizProcent", Lines({"W tym miejscu pojawia się liczba, która",
                              "procentowo określa biorytm fizyczny."})},
        {"EmoProcent", Lines({"W tym miejscu pojawia się liczba, która",
                              "procentowo określa biorytm emocjonalny."})},
        {"IntProcent", Lines({"W tym miejscu pojawia się liczba, która",
                              "procentowo określa biorytm intelektualny."})},
        // Only the first arrow text starts its dashes after a blank.
        {"FizUp", Arrow(QLatin1Char(' ') + SeparatorLine, "Biorytm fizyczny", "ma tendencję wzrostową.")},
        {"FizDown", Arrow(SeparatorLine, "Biorytm fizyczny", "ma tendencję zniżkową.")},
        {"EmoUp", Arrow(SeparatorLine, "Biorytm emocjonalny", "ma tendencję wzrostową.")},
        {"EmoDown", Arrow(SeparatorLine, "Biorytm emocjonalny", "ma tendencję zniżkową.")},
        {"IntUp", Arrow(SeparatorLine, "Biorytm intelektualny", "ma tendencję wzrostową.")},
        {"IntDown", Arrow(SeparatorLine, "Biorytm intelektualny", "ma tendencję zniżkową.")},
    };
    for (const auto& [control, text] : kTexts) {
        if (control == name) return text;
    }
    return {};
}

QString SummaryFooterHelpText() {
    return Lines({"Prognoza ogólnego samopoczucia", "w dniu wyznaczenia biorytmu."});
}

QString ChartLegendText() {
    const QString emDash(QChar(0x2014));
    const QString dot(QChar(0x00B7));
    const QString blanks = QStringLiteral(" ");
    auto spaces = [](int n) { return QString(n, QLatin1Char(' ')); };
    QStringList dashed;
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
