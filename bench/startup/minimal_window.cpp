// The smallest Qt program that shows a window with a line of text (so it, too, loads the
// fonts, as every real first window does): the yardstick for the programs' start.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("Выберите нужный тест:"));
    w.setWindowTitle(QStringLiteral("Окно"));
    w.resize(400, 300);
    w.show();
    return app.exec();
}
