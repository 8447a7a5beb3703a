// Build tool: copies the help text file as the editors of a Linux desktop
// read it, UTF-8 with LF line ends, and refuses a source that is not: a
// byte that is no UTF-8, a carriage return, a last line without its LF.
//
//   kalvenrum_help_text SOURCE DESTINATION
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE DESTINATION\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = source.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);  // decoding sets the error flag
    const char* fault = nullptr;
    if (utf8.hasError() || decoded.isNull())
        fault = "a byte that is no UTF-8";
    else if (bytes.contains('\r'))
        fault = "a carriage return (the help file has LF line ends)";
    else if (bytes.isEmpty() || !bytes.endsWith('\n'))
        fault = "no line feed at its end";
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        fault = "a byte order mark";
    if (fault) {
        std::fprintf(stderr, "%s: %s\n", argv[1], fault);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
