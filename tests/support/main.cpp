/*
 * Runs the linked tests with GoogleMock set up, and prints log lines from warnings upwards.
 */
#include <gmock/gmock.h>

#include "platform/engine/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    ew::log::printFrom(ew::log::Type::Warning);
    return RUN_ALL_TESTS();
}
