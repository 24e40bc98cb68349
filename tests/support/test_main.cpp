// The main program of the test suites that drive module code. A message box that no test
// scripted fails the running test: a box is what a person would see, so one that appears where
// nobody expects it is a fault, not noise on stderr. Tests that expect boxes script them with
// platform::ScriptedMessageBoxes or the test driver, which replace this handler while they live.
#include "platform/msgbox.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& request) {
        ADD_FAILURE() << "unexpected message box [" << static_cast<const char*>(request.caption)
                      << "]: " << static_cast<const char*>(request.text);
        return platform::DefaultMessageBoxAnswer(request.type);
    });
    return RUN_ALL_TESTS();
}
