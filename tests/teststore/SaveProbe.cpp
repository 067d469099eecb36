// Saves a small test into the folder its argument names, once: a program whose system
// calls a test can watch.
#include "teststore/QuestionTable.h"
#include "teststore/TestFolder.h"

#include <QFile>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    teststore::TestData test;
    test.List8 = {"1", "3", "1", "0", "0", "0", "0", "0", ""};
    test.table.AppendRow(teststore::NewQuestionDefaults(1));
    test.lstTst = {"1", "91-=-100", "61-=-90", "31-=-60", "16-=-30", "0-=-15"};
    return teststore::WriteTestFolder(QFile::decodeName(argv[1]), test, QString()).Ok() ? 0 : 1;
}
