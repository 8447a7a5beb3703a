// The yardstick of the command line's readout: a bare QtCore program that
// prints a date, the least a QtCore process does.
#include <QDate>
#include <QTextStream>

int main() {
    QTextStream out(stdout);
    out << QDate(1997, 6, 21).toString(QStringLiteral("dd-MM-yyyy")) << '\n';
    return 0;
}
