#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace teststore {

// Every file of the program folder is in the single-byte Windows-1251 code page.
// A character that the code page lacks becomes '?': the editor's boxes are meant to
// hold Windows-1251 text only, and a stored file must never carry a code above 255.
QByteArray ToCp1251(QStringView text);
QString FromCp1251(QByteArrayView bytes);

// The character of one code, and the code of one character (-1 when it has none).
QChar Cp1251Char(unsigned char code);
int Cp1251Code(QChar ch);
// All 256 characters, indexed by code.
const QChar* Cp1251Table();
// The code of every UTF-16 unit, -1 where the code page has none (65536 entries).
const short* Cp1251CodeTable();

}  // namespace teststore
