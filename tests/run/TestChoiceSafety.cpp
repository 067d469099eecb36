#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

#include "forms/Image.h"
#include "forms/Label.h"
#include "forms/MediaPlayer.h"
#include "forms/Tag.h"
#include "run/frmChoice.h"
#include "run/frmMain.h"
#include "run/frmPicture.h"
#include "tests/run/RunFixture.h"
#include "tests/support/IdleFifo.h"
#include "tests/support/TestClasses.h"
#include "teststore/TestName.h"

using namespace runtest;

namespace {

QList<teststore::QuestionRecord> OneQuestion()
{
    return {Question(QStringLiteral("Столица России?"), "2", "1", "1")};
}

}  // namespace

// The test choice starts only runs that can be resumed and journal records that read
// as what they are, and a journal that is not a regular file never holds it up.
class TestChoiceSafety : public QObject {
    Q_OBJECT

private slots:
    // A test is a folder of the program folder itself: a link to a test elsewhere, and a
    // folder whose name (the byte 0xFF) would come back from the shown "�" as another
    // folder, are not offered.
    void onlyFoldersOfTheProgramFolderAreOffered()
    {
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings(), OneQuestion());
        r.AddTest(QStringLiteral("Внешний"), Settings(), OneQuestion());
        QTemporaryDir outside;
        QVERIFY(QFile::rename(r.folder.File(QStringLiteral("Внешний")), outside.filePath(QStringLiteral("Внешний"))));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("Внешний")), r.folder.File(QStringLiteral("Внешний"))));
        const QByteArray invalid = QFile::encodeName(r.folder.Path()) + "/\xff";
        QVERIFY(::mkdir(invalid.constData(), 0777) == 0);
        run::frmChoice* c = r.Load().Choice();
        ::rmdir(invalid.constData());
        QCOMPARE(c->Combo1->count(), 1);
        QCOMPARE(c->Combo1->itemText(0), QStringLiteral("Физика"));
    }

    // Folders whose names the recovery file would give back as another name, and names
    // that would read as other journal lines, are not offered.
    void onlyResumableTestsAreOffered()
    {
        Runner r;
        r.AddTest(QStringLiteral("Физика"), Settings(), OneQuestion());
        r.AddTest(QStringLiteral("Тест 中文"), Settings(), OneQuestion());
        r.AddTest(QStringLiteral("Тест\nдва"), Settings(), OneQuestion());
        r.AddTest(QStringLiteral("Дата 01-01-2020. Время 00:00:00."), Settings(), OneQuestion());
        r.AddTest(QStringLiteral("Химия, 9 класс"), Settings(), OneQuestion());
        run::frmChoice* c = r.Load().Choice();
        QStringList offered;
        for (int i = 0; i < c->Combo1->count(); ++i)
            offered << c->Combo1->itemText(i);
        QCOMPARE(offered, QStringList({QStringLiteral("Физика"), QStringLiteral("Химия, 9 класс")}));
        QVERIFY(r.Start(QStringLiteral("Иванов"), QStringLiteral("Химия, 9 класс")));
        QCOMPARE(r.Main().lblTestName->text(), QStringLiteral("Химия, 9 класс"));
    }

    void forgedNameIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("action line") << QStringLiteral("Пользователь Хакер вышел из тестирования");
        QTest::newRow("date line") << QStringLiteral("Дата 01-01-2020. Время 00:00:00.");
        QTest::newRow("separator") << QString(42, u'-');
        QTest::newRow("score line") << QStringLiteral("  Набрано баллов 20 из 20");
    }

    // A name that would stand in the result record as a line of another kind is refused
    // at "ОК" with its message; the name stays for the testee to change.
    void forgedNameIsRefused()
    {
        QFETCH(QString, name);
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion());
        run::frmMain& m = r.Load();
        run::frmChoice* c = m.Choice();
        QVERIFY(Activate(c));
        c->Text1->setText(name);
        r.boxes.Answer(forms::Ok);
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        QCOMPARE(r.boxes.Count(), 1);
        QCOMPARE(r.boxes.LastPrompt(), teststore::TesteeNameReadsAsJournalLine);
        QCOMPARE(r.boxes.LastTitle(), QStringLiteral("Zorvin v1.6"));
        QCOMPARE(c->Text1->text(), name);
        QVERIFY(m.state.List8.isEmpty());
        QVERIFY(c->isVisible() && !m.isVisible());
        QVERIFY(JournalLines(r.folder.Path()).isEmpty());

        c->Text1->setText(QStringLiteral("Иванов"));
        QTest::mouseClick(c->Command1, Qt::LeftButton);
        QTRY_VERIFY(m.isVisible());
        QCOMPARE(JournalLines(r.folder.Path()).value(0), QStringLiteral("Пользователь Иванов начал тестирование"));
    }

    // A FIFO or a link in the journal's place: the run starts without its record, and
    // nothing is written elsewhere.
    void runStartsWithoutAJournalToWrite_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("link to a file elsewhere") << false;
    }

    void runStartsWithoutAJournalToWrite()
    {
        QFETCH(bool, fifo);
        Runner r;
        r.AddTest(QStringLiteral("Тест"), Settings(), OneQuestion());
        QTemporaryDir elsewhere;
        const QString outside = elsewhere.filePath("x");
        const QString journal = r.folder.File(QStringLiteral("log.log"));
        if (fifo) {
            QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0666), 0);
        } else {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("outside\r\n");
            f.close();
            QVERIFY(QFile::link(outside, journal));
        }
        QVERIFY(r.Start(QStringLiteral("Иванов"), QStringLiteral("Тест")));
        QVERIFY(!r.Main().Choice()->isVisible());
        if (!fifo) {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("outside\r\n"));
            QVERIFY(QFileInfo(journal).isSymLink());
        }
    }

    // The background and the question's picture copy: a FIFO is not waited on and a link
    // is not followed out of the test folder; the run shows them as missing pictures.
    void picturesAreReadOnlyAsFiles_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFOs") << true;
        QTest::newRow("links to a picture elsewhere") << false;
    }

    void picturesAreReadOnlyAsFiles()
    {
        QFETCH(bool, fifo);
        Runner r;
        const QString picture = DrawPicture(r.SourceFolder(), QStringLiteral("p.bmp"), {40, 30}, Qt::red, "BMP");
        r.AddTest(QStringLiteral("Тест"), Settings(), {Question(QStringLiteral("Картинка"), "2", "1", "1", picture)});
        const QString background = r.folder.File(QStringLiteral("Тест/bck.pzv"));
        const QString copy = r.folder.File(QStringLiteral("Тест/1.pzv"));
        QVERIFY(QFile::exists(background) && QFile::exists(copy));
        QVERIFY(QFile::remove(background) && QFile::remove(copy));
        std::unique_ptr<testsupport::IdleFifo> fifos[2];
        if (fifo) {
            fifos[0] = std::make_unique<testsupport::IdleFifo>(background);
            fifos[1] = std::make_unique<testsupport::IdleFifo>(copy);
            QVERIFY(fifos[0]->Made() && fifos[1]->Made());
        } else {
            QVERIFY(QFile::link(picture, background));
            QVERIFY(QFile::link(picture, copy));
        }
        QVERIFY(r.Start(QStringLiteral("Иванов"), QStringLiteral("Тест")));
        run::frmMain& m = r.Main();
        QCOMPARE(m.lblNQ->text(), QStringLiteral("Вопрос №1"));
        QVERIFY(!m.imgBack->HasPicture());
        QVERIFY(!m.Picture()->isVisible());
        QCOMPARE(forms::Tag(m.WM1), QStringLiteral("0"));
        for (const auto& f : fifos)
            QVERIFY2(!f || !f->HadToUnblock(), "a reader waited on a FIFO");
    }
};

ZORVIN_TEST(TestChoiceSafety)
#include "TestChoiceSafety.moc"
