#pragma once

#include "driver/screen_driver.h"
#include "engine/base/text/strings.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace qeld {

// A test with a driver. It fails when an error is logged that it has not taken from `log`, and a failure
// leaves a screenshot.
template <class Driver>
class DrivenTest : public testing::Test, private LogCapture, public Driver {
protected:
    using Driver::Driver;

    void TearDown() override {
        if (HasFailure() && this->runtime) {
            const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            this->SaveScreenshot("failed_" + engine::ReplaceAll(name, "/", "_"));
        }
        this->runtime.reset();
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }

    LogCapture& log = *this;
};

// The engine with an empty scene, for widgets on their own.
using ScreenTest = DrivenTest<ScreenDriver>;

} // namespace qeld
