#include "teststore/TestList.h"

#include <QDir>

namespace teststore {

QStringList TestList(const QString& programFolder)
{
    QDir dir(programFolder);
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
}

QString TestFolderPath(const QString& programFolder, const QString& testName)
{
    return programFolder + u'/' + testName;
}

}  // namespace teststore
