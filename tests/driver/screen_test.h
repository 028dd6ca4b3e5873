#pragma once

#include "driver/screen_driver.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace qeld {

// A test with a driver. It fails when an error is logged that it has not taken from `log`.
template <class Driver>
class DrivenTest : public testing::Test, private LogCapture, public Driver {
protected:
    using Driver::Driver;

    void TearDown() override {
        this->runtime.reset();
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }

    LogCapture& log = *this;
};

// The engine with an empty scene, for widgets on their own.
using ScreenTest = DrivenTest<ScreenDriver>;

} // namespace qeld
