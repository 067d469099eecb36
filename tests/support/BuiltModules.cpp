/*
 * Points base's module lookup at the folder compiled in as ZORVIN_PROGRAM_DIR.
 */
#include "tests/support/BuiltModules.h"

#include "base/CodeModule.h"

namespace testsupport {

void UseBuiltModules()
{
    base::SetProgramModuleFolderForTests(QStringLiteral(ZORVIN_PROGRAM_DIR));
}

}  // namespace testsupport
