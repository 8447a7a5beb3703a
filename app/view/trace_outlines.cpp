// Build tool: traces the texts of view/text_outlines.h in their fonts and
// writes the C++ source of TracedOutline(), each path as the bytes of its
// QDataStream form (elements and fill rule exactly as addText made them).
//
//   kalvenrum_trace_outlines DESTINATION.cpp
#include "app/view/text_outlines.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DESTINATION.cpp\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QByteArray source =
        "// Made by kalvenrum_trace_outlines from app/view/text_outlines.h: do not edit.\n"
        "#include \"app/view/text_outlines.h\"\n\n#include <QDataStream>\n\nnamespace kalvenrum {\n\nnamespace {\n\n";
    int n = 0;
    for (const kalvenrum::OutlineSource& s : kalvenrum::kOutlineSources) {
        QFont font(QString::fromUtf8(s.family));
        font.setPixelSize(s.pixelSize);
        font.setBold(s.bold);
        font.setItalic(s.italic);
        QPainterPath path;
        path.addText(0, 0, font, QString::fromUtf8(s.text));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << path;
        }
        QPainterPath back;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_6_0);
        in >> back;
        if (path.isEmpty() || back != path || back.fillRule() != path.fillRule()) {
            std::fprintf(stderr, "%s: cannot trace \"%s\"\n", argv[0], s.text);
            return 1;
        }
        source += "const unsigned char kOutline" + QByteArray::number(n++) + "[] = {";
        for (int i = 0; i < bytes.size(); ++i)
            source += (i % 24 ? "" : "\n    ") + QByteArray::number(static_cast<unsigned char>(bytes[i])) + ",";
        source += "\n};\n";
    }
    source += "\nstruct Bytes {\n    const unsigned char* data;\n    int size;\n};\n\nconst Bytes kOutlines[] = {";
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "kOutline" + QByteArray::number(i);
        source += "{" + name + ", int(sizeof " + name + ")}, ";
    }
    source +=
        "};\n\n}  // namespace\n\n"
        "QPainterPath TracedOutline(OutlineText which) {\n"
        "    const Bytes& b = kOutlines[static_cast<int>(which)];\n"
        "    QDataStream in(QByteArray::fromRawData(reinterpret_cast<const char*>(b.data), b.size));\n"
        "    in.setVersion(QDataStream::Qt_6_0);\n"
        "    QPainterPath path;\n"
        "    in >> path;\n"
        "    return path;\n"
        "}\n\n}  // namespace kalvenrum\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(source) != source.size() ||
        !file.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
