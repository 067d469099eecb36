// The caption check itself: it names a control whose caption does not fit, for each kind
// of control it measures, and passes the same caption given room enough.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <type_traits>

#include "forms/Fonts.h"
#include "tests/screenshots/Captions.h"

namespace {

// Makes the control in the window with the given width (px) and returns the control.
using Make = std::function<QWidget*(QWidget* window, int width)>;

// Returns a maker that runs later, in the test function, so it copies its arguments. Of text only
// the pointer is copied, which is why callers pass string literals. The window becomes the parent
// and deletes the control.
template <class W>
Make Simple(const char* text, int height = 21, std::function<void(W*)> tune = {})
{
    return [=](QWidget* window, int width) {
        auto* w = new W(window);
        // The choice must be made at compile time: QComboBox and QGroupBox have no setText, so a
        // plain if would not compile for them.
        if constexpr (std::is_same_v<W, QComboBox>)
            w->addItem(QString::fromUtf8(text));
        else if constexpr (std::is_same_v<W, QGroupBox>)
            w->setTitle(QString::fromUtf8(text));
        else
            w->setText(QString::fromUtf8(text));
        w->setGeometry(10, 10, width, height);
        // An empty std::function throws when called, and most rows pass no tune.
        if (tune)
            tune(w);
        return w;
    };
}

}  // namespace

// Lets QTest carry a Make as a column value; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Make)

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, because caption widths depend on the font in use.
    void initTestCase() { forms::UseWindowFonts(); }

    void cutCaptionsAreNamed_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<int>("narrow");
        QTest::addColumn<int>("wide");
        QTest::newRow("button") << Simple<QPushButton>("Удалить файл из вопроса") << 90 << 250;
        QTest::newRow("check box, box on the right") << Simple<QCheckBox>("Постоянно обновлять", 21, [](QCheckBox* b) {
            b->setLayoutDirection(Qt::RightToLeft);
        }) << 80 << 250;
        QTest::newRow("option") << Simple<QRadioButton>("Переключатель") << 50 << 250;
        QTest::newRow("label") << Simple<QLabel>("Выборка:") << 30 << 250;
        // At 150 px the sentence wraps into more lines than 14 px of height can hold; at 600 px it
        // has room on one line.
        QTest::newRow("label, too short for its lines")
            << Simple<QLabel>("Тест был завершен некорректно, восстановить тестирование?", 14,
                              [](QLabel* l) { l->setWordWrap(true); })
            << 150 << 600;
        // Height is the fault here and no width cures it, so equal widths make the test skip the
        // fitting round.
        QTest::newRow("label, below the designed height") << Simple<QLabel>("География", 6) << 250 << 250;
        QTest::newRow("combo box") << Simple<QComboBox>("Только результаты тестирования") << 80 << 400;
        QTest::newRow("frame title") << Simple<QGroupBox>(" Выберите действие:", 100) << 60 << 250;
        // A button wider than the frame it stands in loses both ends of its caption.
        QTest::newRow("button cut by its frame") << Make([](QWidget* window, int width) -> QWidget* {
            auto* frame = new QGroupBox(window);
            frame->setObjectName(QStringLiteral("framez"));
            frame->setGeometry(10, 10, width, 60);
            auto* button = new QPushButton(QStringLiteral("Редактировать путь к файлу"), frame);
            // The button spans x from -20 to 190 in the frame. A 150 px frame cuts 20 px on the
            // left and 40 on the right; at 260 only the left 20 px stay outside, and the caption
            // must still count as whole.
            button->setGeometry(-20, 20, 210, 21);
            return button;
        }) << 150 << 260;
    }
    void cutCaptionsAreNamed()
    {
        QFETCH(Make, make);
        QFETCH(int, narrow);
        QFETCH(int, wide);
        for (const bool fits : {false, true}) {
            // Some captions are cut at every width.
            if (fits && narrow == wide)
                break;
            // Each round gets a new window. The widest control ends at 10 + 600 = 610, inside its
            // 700 px, so the window's own edge cuts nothing.
            QWidget window;
            window.setObjectName(QStringLiteral("window"));
            window.resize(700, 200);
            QWidget* control = make(&window, fits ? wide : narrow);
            // The name must be set before measuring, since the expected entry contains it. In the
            // framed row the maker returns the button, so the button gets the name, not the frame.
            control->setObjectName(QStringLiteral("control"));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QStringList cut = screenshots::CutCaptions(&window);
            if (fits) {
                QCOMPARE(cut, QStringList());
            } else {
                // QCOMPARE leaves the function on a mismatch, so cut[0] below is read only when it
                // exists.
                QCOMPARE(cut.size(), 1);
                QVERIFY2(cut[0].startsWith(QStringLiteral("window/")) && cut[0].contains(QStringLiteral("control \"")),
                         qPrintable(cut[0]));
            }
        }
    }

    void hiddenControlsAreNotMeasured()
    {
        QWidget window;
        window.resize(300, 100);
        auto* hidden = new QPushButton(QStringLiteral("Удалить файл из вопроса"), &window);
        hidden->setGeometry(0, 0, 20, 21);
        // An explicit hide() outlasts the parent's show(). Visible at 20 px, this caption would be
        // cut, so an empty list shows that it was skipped.
        hidden->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(screenshots::CutCaptions(&window), QStringList());
    }
};

QTEST_MAIN(TestCaptions)
#include "TestCaptions.moc"
