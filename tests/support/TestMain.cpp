// The entry point of the test programs: Google Test's, with the leak check run when the tests
// are done rather than during exit (see engine/LeakCheck.h).
#include <gtest/gtest.h>

#include "engine/LeakCheck.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    engine::CheckLeaksNow();
    return result;
}
