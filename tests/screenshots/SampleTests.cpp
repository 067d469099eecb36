/*
 * Builds sample tests and a sample journal on disk through teststore. Question and Settings turn
 * plain arguments into string records; FillProgramFolder makes the attachments in a sources
 * folder, then hands records, result ranges and a background to Write once per test. The functions
 * that make files return a path, or an empty string on failure, and attachment paths go into the
 * question records, so those files come first. WriteSampleJournal works apart from this and only
 * appends records.
 */
#include "tests/screenshots/SampleTests.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "tests/e2e/MediaClips.h"
#include "teststore/Journal.h"
#include "teststore/TestFolder.h"
#include "teststore/TestList.h"

namespace screenshots {

using teststore::QuestionRecord;

QuestionRecord Question(const QString& text, const QStringList& variants, const QString& type, const QString& key,
                        const QString& points, const QString& media)
{
    QuestionRecord r;
    r[teststore::FieldText] = text;
    // Six variant fields are filled whatever the list holds, at consecutive indexes from FieldV1.
    // Past the end of the list value() returns the default, so {"54", "56", "64"} leaves "Вариант
    // 4" to "Вариант 6" in the last three, and an empty list gives six such texts.
    for (int i = 0; i < 6; ++i)
        r[teststore::FieldV1 + i] = variants.value(i, QStringLiteral("Вариант ") + QString::number(i + 1));
    r[teststore::FieldKey] = key;
    r[teststore::FieldType] = type;
    r[teststore::FieldMedia] = media;
    r[teststore::FieldPoints] = points;
    return r;
}

// Meaning goes by position, so the order must stay. Shuffle has no parameter and is written as
// "0". Settings(2, 3, false, 185, 30, false, false) gives 2, 3, 0, 0, 185, 30, 0, 0, tst.
QStringList Settings(int count, int variants, bool shield, int timeLimit, int bonus, bool plain, bool report)
{
    return {QString::number(count), QString::number(variants), shield ? "1" : "0", "0",  QString::number(timeLimit),
            QString::number(bonus), plain ? "1" : "0",         report ? "1" : "0", "tst"};
}

// The form of the key follows the type. Type 1 lists the right variants as digits, "124" being
// Казань, Самара and Волгоград; type 2 holds one number; types 3 and 4 give each variant its own
// points, each closed by a tilde; type 5 pairs accepted words with points, Волга with 2 and Volga
// with 1. The points field holds the best result, 1 + 1 + 1 = 3 for the countries. Together that
// is 2 + 1 + 3 + 3 + 2 = 11, the total quoted in the sample journal.
QList<QuestionRecord> KnowledgeQuestions(const QString& firstMedia)
{
    return {
        Question(QStringLiteral("Какие из этих городов стоят на берегу Волги? Отметьте все верные варианты ответа, "
                                "их может быть несколько."),
                 {"Казань", "Самара", "Новосибирск", "Волгоград", "Омск", "Пермь"}, "1", "124", "2", firstMedia),
        Question(QStringLiteral("Какой город является столицей Австралии?"),
                 {"Сидней", "Канберра", "Мельбурн", "Перт", "Аделаида", "Брисбен"}, "2", "2", "1"),
        Question(QStringLiteral("Отметьте страны, которые лежат в Южной Америке. За каждую верную страну "
                                "начисляется балл, за каждую неверную балл снимается."),
                 {"Перу", "Мексика", "Чили", "Куба", "Аргентина", "Испания"}, "3", "1~-1~1~-1~1~-1~", "3"),
        Question(QStringLiteral("Какой океан самый большой по площади?"),
                 {"Тихий", "Атлантический", "Индийский", "Северный Ледовитый", "Южный", "Балтийский"}, "4",
                 "3~1~0~0~0~0~", "3"),
        Question(QStringLiteral("Назовите самую длинную реку Европы (одним словом)."), {}, "5", "0~Волга~2~Volga~1~",
                 "2"),
    };
}

// The hue must lie in 0 to 359, the range QColor::fromHsv takes for a coloured shade. Shapes are
// placed by fractions of the size, so the scene scales with it.
QString DrawBackground(const QString& folder, const QString& name, QSize size, int hue)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A pale sky over two soft hills: something a school would pick as a quiet background.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 40, 255));
    sky.setColorAt(1, QColor::fromHsv(hue, 12, 250));
    // A new QImage has uninitialised pixels, so the sky must cover the whole rectangle. Later
    // shapes paint over earlier ones, which puts the near hill in front.
    p.fillRect(image.rect(), sky);
    const qreal w = size.width(), h = size.height();
    QPainterPath far;
    far.moveTo(0, h * 0.75);
    far.cubicTo(w * 0.3, h * 0.55, w * 0.55, h * 0.85, w, h * 0.65);
    far.lineTo(w, h);
    far.lineTo(0, h);
    // The remainder keeps the shifted hue in range: 330 gives 390 % 360 = 30 here and 410 % 360 =
    // 50 for the near hill.
    p.fillPath(far, QColor::fromHsv((hue + 60) % 360, 45, 225));
    QPainterPath near;
    near.moveTo(0, h * 0.9);
    near.cubicTo(w * 0.35, h * 0.75, w * 0.7, h * 0.98, w, h * 0.82);
    near.lineTo(w, h);
    near.lineTo(0, h);
    p.fillPath(near, QColor::fromHsv((hue + 80) % 360, 60, 200));
    QRadialGradient sun(w * 0.85, h * 0.18, h * 0.12);
    sun.setColorAt(0, QColor(255, 250, 220));
    // The same colour at alpha 0, reached exactly at the disc's radius, fades the sun into the sky
    // without a rim. At 800 by 600 its centre is (680, 108) and its radius 72.
    sun.setColorAt(1, QColor(255, 250, 220, 0));
    p.setBrush(sun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.85, h * 0.18), h * 0.12, h * 0.12);
    p.end();
    const QString path = folder + u'/' + name;
    return image.save(path, "JPEG", 90) ? path : QString();
}

QString DrawMapPicture(const QString& folder, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xCF, 0xE8, 0xF7));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A river winding through green land, with three towns on its banks.
    p.fillRect(QRectF(0, 0, w, h), QColor(0xD8, 0xEC, 0xC4));
    QPainterPath river;
    river.moveTo(w * 0.1, 0);
    river.cubicTo(w * 0.5, h * 0.2, w * 0.1, h * 0.5, w * 0.55, h * 0.65);
    river.cubicTo(w * 0.85, h * 0.75, w * 0.6, h * 0.9, w * 0.7, h);
    p.setPen(QPen(QColor(0x3A, 0x7B, 0xD5), qMax(4.0, w / 40), Qt::SolidLine, Qt::RoundCap));
    // No brush is set yet, so the curve is only stroked; with the towns' red brush already in
    // place, the area it encloses would be filled too.
    p.drawPath(river);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    QFont font(QStringLiteral("DejaVu Sans"));
    // For 420 by 300 this is int(18.75) = 18 pixels, the town circles get radius 420 / 60 + 2 = 9,
    // and each label is shifted by (14, 5).
    font.setPixelSize(qMax(10, int(h / 16)));
    p.setFont(font);
    // Places and names are matched by index, so both arrays keep one order. Волгоград is the
    // lowest, at 0.78 of the height, in line with key "3" of the map question.
    const QPointF towns[] = {{w * 0.36, h * 0.18}, {w * 0.30, h * 0.48}, {w * 0.72, h * 0.78}};
    const char* names[] = {"Казань", "Самара", "Волгоград"};
    for (int i = 0; i < 3; ++i) {
        p.drawEllipse(towns[i], w / 60 + 2, w / 60 + 2);
        p.drawText(towns[i] + QPointF(w / 30, h / 60), QString::fromUtf8(names[i]));
    }
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    // With the red brush still set, drawRect would paint over the whole map. The 1 pixel inset
    // keeps the 2 pixel pen inside the image.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, w - 2, h - 2));
    p.end();
    const QString path = folder + u'/' + name;
    return image.save(path, "JPEG", 90) ? path : QString();
}

QString WriteTextFile(const QString& folder, const QString& name, const QString& text)
{
    const QString path = folder + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    const QByteArray bytes = text.toUtf8();
    // The count is in bytes, not characters: a Cyrillic letter takes two bytes in UTF-8, so
    // text.size() would not match.
    return f.write(bytes) == bytes.size() ? path : QString();
}

namespace {

// Gathers one test into TestData and saves it in the folder that teststore derives from the
// program folder and the test's name. Only success or failure is passed on.
bool Write(const QString& programFolder, const QString& name, const QStringList& settings,
           const QList<QuestionRecord>& questions, const QStringList& lstTst, const QString& background)
{
    teststore::TestData data;
    data.List8 = settings;
    for (const QuestionRecord& q : questions)
        data.table.AppendRow(q);
    data.lstTst = lstTst;
    return teststore::WriteTestFolder(teststore::TestFolderPath(programFolder, name), data, background).Ok();
}

}  // namespace

// main calls this twice with the same sources folder, so the second call makes the same file names
// again. The flag changes only the media of the first knowledge question.
bool FillProgramFolder(const QString& programFolder, const QString& sources, bool attachmentOnFirst)
{
    // After the leading "1" come ranges from best to worst that cover 0 to 100 without gaps or
    // overlaps; 72 falls in 61 to 90.
    const QStringList knowledge{"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    const QString map = DrawMapPicture(sources, QStringLiteral("Волга.jpg"), QSize(420, 300));
    const QString text = WriteTextFile(
        sources, QStringLiteral("Справка.txt"),
        QStringLiteral("Волга — крупнейшая река Европы.\n\nДлина реки — 3530 км, площадь бассейна — 1360 тыс. км².\n"
                       "Волга берёт начало на Валдайской возвышенности и впадает в Каспийское море.\n"));
    const QString tone = sources + QStringLiteral("/Ля.wav");
    // A missing attachment ends the call before any test is written; the sound is tried only when
    // the map and the text succeeded.
    if (map.isEmpty() || text.isEmpty() || !e2e::MakeSound(tone, 3))
        return false;

    bool ok = Write(programFolder, KnowledgeTest, Settings(5, 6, false, 0, 0, false, true),
                    KnowledgeQuestions(attachmentOnFirst ? map : QStringLiteral("0")), knowledge,
                    DrawBackground(sources, QStringLiteral("фон1.jpg"), QSize(800, 600), 200));
    // Write stands to the left of && so that it runs even after an earlier failure; with ok first,
    // one failed test would skip the rest. The same goes for the tests below.
    ok = Write(programFolder, PlainTest, Settings(5, 4, false, 0, 0, true, true), KnowledgeQuestions(), knowledge,
               DrawBackground(sources, QStringLiteral("фон2.jpg"), QSize(800, 600), 30)) &&
         ok;
    ok = Write(programFolder, TimedTest, Settings(2, 3, false, 185, 30, false, false),
               {Question(QStringLiteral("Сколько будет 7 умножить на 8?"), {"54", "56", "64"}, "2", "2", "1"),
                Question(QStringLiteral("Сколько будет 144 : 12?"), {"11", "12", "14"}, "2", "2", "1")},
               knowledge, DrawBackground(sources, QStringLiteral("фон3.jpg"), QSize(800, 600), 120)) &&
         ok;
    // One question each with a picture, a text, no attachment and a sound; the third leaves media
    // at its default "0".
    ok =
        Write(
            programFolder, MediaTest, Settings(4, 3, false, 0, 0, false, false),
            {Question(QStringLiteral("По карте: какой из городов лежит ниже всех по течению Волги?"),
                      {"Казань", "Самара", "Волгоград"}, "2", "3", "1", map),
             Question(QStringLiteral("Прочитайте справку. Куда впадает Волга?"),
                      {"В Чёрное море", "В Каспийское море", "В Балтийское море"}, "2", "2", "1", text),
             Question(QStringLiteral("Какая река длиннее?"), {"Волга", "Дон", "Днепр"}, "2", "1", "1"),
             Question(QStringLiteral("Прослушайте звук. Какая нота звучит?"), {"До", "Ми", "Ля"}, "2", "3", "1", tone)},
            knowledge, DrawBackground(sources, QStringLiteral("фон4.jpg"), QSize(800, 600), 270)) &&
        ok;
    // Here the list starts with "0" and each range carries a text after a second separator: 0 to
    // 40, 41 to 70, 71 to 100.
    const QStringList temper{"0", "0-=-40-=-Вы спокойный и уравновешенный человек: вас трудно вывести из себя.",
                             "41-=-70-=-Вы общительны и подвижны, легко переключаетесь с одного дела на другое.",
                             "71-=-100-=-Вы очень энергичны и вспыльчивы; берегите себя и окружающих."};
    ok = Write(programFolder, PsychologicalTest, Settings(2, 3, false, 0, 0, false, false),
               {Question(QStringLiteral("Вас легко рассердить?"), {"Да", "Иногда", "Нет"}, "3", "3~2~0~", "3"),
                Question(QStringLiteral("Вы любите шумные компании?"), {"Да", "Иногда", "Нет"}, "4", "3~2~0~", "3")},
               temper, DrawBackground(sources, QStringLiteral("фон5.jpg"), QSize(800, 600), 330)) &&
         ok;
    return ok;
}

bool WriteSampleJournal(const QString& programFolder)
{
    // Every time below is an offset from this fixed start, so repeated runs give the same times.
    const QDateTime start(QDate(2024, 3, 14), QTime(9, 5, 12));
    bool ok =
        teststore::AppendRecord(programFolder, teststore::RunStartRecord(QStringLiteral("Иванов Пётр. 9А"), start));
    // 312 is both the duration and the offset, as this run began at the start itself. 8 of 11 is
    // 72.7%, written as 72%.
    ok = teststore::AppendRecord(programFolder,
                                 teststore::ResultRecord(KnowledgeTest, QStringLiteral("Иванов Пётр. 9А"),
                                                         QStringLiteral("Набрано баллов 8 из 11, успешность 72%."),
                                                         QString(), 312, start.addSecs(312))) &&
         ok;
    ok = teststore::AppendRecord(programFolder,
                                 teststore::RunStartRecord(QStringLiteral("Смирнова Анна. 9Б"), start.addSecs(900))) &&
         ok;
    ok = teststore::AppendRecord(programFolder,
                                 teststore::RestoreRecord(QStringLiteral("Смирнова Анна. 9Б"), start.addSecs(1300))) &&
         ok;
    // The run began at offset 900 and ends at 2400, hence 2400 - 900 = 1500; the restore at 1300
    // lies between.
    ok = teststore::AppendRecord(programFolder,
                                 teststore::ResultRecord(TimedTest, QStringLiteral("Смирнова Анна. 9Б"),
                                                         QStringLiteral("Вы набрали балов 1 из 2, успешность 50%."),
                                                         QStringLiteral("Бонус за быстрое прохождение 0 очков."), 1500,
                                                         start.addSecs(2400))) &&
         ok;
    ok = teststore::AppendRecord(programFolder,
                                 teststore::ExitRecord(QStringLiteral("Кузнецов Олег. 10А"), start.addSecs(3000))) &&
         ok;
    return ok;
}

}  // namespace screenshots
