#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "teststore/QuestionTable.h"

namespace screenshots {

// Sample tests and files for the screenshots, written through teststore; every picture
// is drawn here.

// Names of the sample tests.
inline const QString KnowledgeTest = QStringLiteral("География");
inline const QString PlainTest = QStringLiteral("География (простой вид)");
inline const QString TimedTest = QStringLiteral("Устный счёт");
inline const QString MediaTest = QStringLiteral("Картинки и тексты");
inline const QString PsychologicalTest = QStringLiteral("Темперамент");

// A question with its six variant texts.
teststore::QuestionRecord Question(const QString& text, const QStringList& variants, const QString& type,
                                   const QString& key, const QString& points,
                                   const QString& media = QStringLiteral("0"));

// A settings line: count, variants, shield, shuffle, time, bonus, plain look, report.
QStringList Settings(int count, int variants, bool shield, int timeLimit, int bonus, bool plain, bool report);

// The five questions of the knowledge test, one of each answer type (1 to 5).
QList<teststore::QuestionRecord> KnowledgeQuestions(const QString& firstMedia = QStringLiteral("0"));

// Pictures and texts drawn into a folder; each returns the file's path.
QString DrawBackground(const QString& folder, const QString& name, QSize size, int hue);
QString DrawMapPicture(const QString& folder, const QString& name, QSize size);
QString WriteTextFile(const QString& folder, const QString& name, const QString& text);

// Fills a program folder with the sample tests; sources is where the attachments and
// backgrounds are drawn first (the save copies them in). False when a test could not
// be written. The knowledge test's first question has a picture attached when asked.
bool FillProgramFolder(const QString& programFolder, const QString& sources, bool attachmentOnFirst);

// A journal with run starts, results of both kinds of ending, a restore and an exit.
bool WriteSampleJournal(const QString& programFolder);

}  // namespace screenshots
