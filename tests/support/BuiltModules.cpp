#include "tests/support/BuiltModules.h"

#include "forms/CodeModule.h"

namespace testsupport {

void UseBuiltModules()
{
    forms::SetProgramModuleFolderForTests(QStringLiteral(ZORVIN_PROGRAM_DIR));
}

}  // namespace testsupport
