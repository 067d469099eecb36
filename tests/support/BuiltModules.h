#pragma once

namespace testsupport {

// At the start of a test program that plays media or exports: its modules are those the
// build put in its program folder, as if the test ran from there.
void UseBuiltModules();

}  // namespace testsupport
