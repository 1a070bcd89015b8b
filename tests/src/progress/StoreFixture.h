#pragma once
// A settings store of its own for each test, in a temporary folder, with the online hooks reset.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/platform/UserDefault.h"
#include "src/progress/ProgressHooks.h"
#include "support/Fixtures.h"

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("settings.store");
        eng::UserDefault::getInstance().setFilePath(path_);
        eng::UserDefault::getInstance().clear();
        eng::UserDefault::getInstance().flush();
        ProgressHooks::get() = ProgressHooks{};
    }
    void TearDown() override { ProgressHooks::get() = ProgressHooks{}; }

    eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
    // Drops what is only in memory and reads the file back: what a restart after a crash sees.
    void reloadFromDisk() { store().setFilePath(path_); }
    const std::string& storePath() const { return path_; }

private:
    hmtest::TempDir dir_;
    std::string path_;
};

// Seconds since the epoch of a UTC calendar time (month 1 to 12).
inline std::time_t utcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return timegm(&t);
}
