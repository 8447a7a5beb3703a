// Build tool: writes a UTF-8 text file as Windows-1250 with CR LF line ends,
// the form in which the program's own text files are read. A character that
// Windows-1250 cannot hold stops the build with its line number.
//
//   kalvenrum_encode_text SOURCE DESTINATION
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE DESTINATION\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(source.readAll());
    if (utf8.hasError()) {
        std::fprintf(stderr, "%s: not UTF-8\n", argv[1]);
        return 1;
    }

    // Every line, the last one too, ends with CR LF.
    QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringEncoder cp1250("windows-1250");
        const QByteArray line = cp1250.encode(lines[i]);
        if (!cp1250.isValid() || cp1250.hasError() || line.size() != lines[i].size()) {
            std::fprintf(stderr, "%s:%lld: a character Windows-1250 does not have\n", argv[1],
                         static_cast<long long>(i + 1));
            return 1;
        }
        bytes += line + "\r\n";
    }

    QSaveFile destination(QString::fromLocal8Bit(argv[2]));
    if (!destination.open(QIODevice::WriteOnly) || destination.write(bytes) != bytes.size() ||
        !destination.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
