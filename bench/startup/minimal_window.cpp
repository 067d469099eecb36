// The smallest Qt program that shows a window with one label, in the font the programs'
// first windows ask for: the yardstick for the programs' start.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Выберите нужный тест:"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    w.setFont(font);
    w.setWindowTitle(QStringLiteral("Окно"));
    w.resize(400, 300);
    w.show();
    return app.exec();
}
