/*
 * Times a short sleep and checks the measured milliseconds and load.
 */
#include "instrument/CpuMonitor.h"

#include <gtest/gtest.h>

#include <thread>

namespace kestu::instrument {
namespace {

TEST(CpuMonitor, GivesMillisecondsAndTheirShareOfTheBlock)
{
    TCpuMonitor monitor;
    monitor.StartProcessReplacingTimer(480, 48000);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    monitor.StopProcessingReplacingTimer();
    EXPECT_GE(monitor.ProcessReplacingTime.count(), 1);
    // 480 frames at 48000 Hz last 10 ms, so each millisecond is 10 percent: 3 ms give 30.
    EXPECT_DOUBLE_EQ(monitor.ProcessReplacingLoad, monitor.ProcessReplacingTime.count() * 10);
}

} // namespace
} // namespace kestu::instrument
