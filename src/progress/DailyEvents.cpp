#include "src/progress/DailyEvents.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "src/progress/DailyMissionList.h"
#include "src/progress/ProgressHooks.h"
#include "src/progress/SaveLoadData.h"

namespace {

// Keys named by the game's saved-data layout.
constexpr const char* kTimeNextLife = "k3Piu3vQ56p8qoIz";
constexpr const char* kCurrentLife = "kidsHsSDLad9al9k";
constexpr const char* kLifeMax = "hods8k344cqDLaa9";
constexpr const char* kSignInDayNumber = "a8pvyeD637ac9ijw";
constexpr const char* kSignInClaimMday = "z5KPLa8D637anMtc";
constexpr const char* kSpinYear = "klatasvGFD8889oi";
constexpr const char* kSpinYday = "H7F854dfso978ipK";
constexpr const char* kSpinCount = "56Hkqpa79fda08lb";
constexpr const char* kMissionDrawYday = "sdafh94qw3fdglas";
constexpr const char* kMissionList = "8lkjfds743ncxfds";
constexpr const char* kMissionClaimedSuffix = "65Afg347gkjdfhk";
// Added beside them so day tests compare whole dates (a day of the month or of the year alone
// repeats every month or year).
constexpr const char* kSignInClaimYear = "z5KPLa8D637anMtcYear";    // years since 1900
constexpr const char* kSignInClaimMonth = "z5KPLa8D637anMtcMonth";  // 0 to 11
constexpr const char* kMissionDrawYear = "sdafh94qw3fdglasYear";    // years since 1900

constexpr int kItemSignInDay = 17;
constexpr int kItemLifeMax = 19;
constexpr int kDayWeight = 2592000;  // a day of the year weighs thirty days of seconds

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
int readInt(const char* key, int def) { return store().getIntegerForKey(key, def); }
void writeInt(const char* key, int v) { store().setIntegerForKey(key, v); }

std::tm today() { return eng::Clock::utc(eng::Clock::now()); }

int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

std::string claimedKey(int i) { return std::to_string(i) + kMissionClaimedSuffix; }

// A store from before the added keys holds a day alone. It is read as a day of the current year
// (month), so that the same day stays the same day; a day still to come in it must be one of the
// year (month) before.
int storedYear(const char* yearKey, int storedYday, const std::tm& now) {
    if (store().hasKey(yearKey)) return readInt(yearKey, 0);
    return storedYday <= now.tm_yday ? now.tm_year : now.tm_year - 1;
}
std::pair<int, int> storedMonth(int storedMday, const std::tm& now) {
    if (store().hasKey(kSignInClaimYear) && store().hasKey(kSignInClaimMonth))
        return {readInt(kSignInClaimYear, 0), readInt(kSignInClaimMonth, 0)};
    if (storedMday <= now.tm_mday) return {now.tm_year, now.tm_mon};
    return now.tm_mon > 0 ? std::pair{now.tm_year, now.tm_mon - 1} : std::pair{now.tm_year - 1, 11};
}

}  // namespace

DailyEvents& DailyEvents::getInstance() {
    static DailyEvents instance;
    return instance;
}

DailyEvents::DailyEvents() : random_(std::random_device{}()) {
    timeNextLife_ = readInt(kTimeNextLife, 0);
    currentLife_ = readInt(kCurrentLife, 5);
    lifeMax_ = readInt(kLifeMax, 5);
    calculateLife();
    initDailyMission();
}

// --- Lives -------------------------------------------------------------------------------------

int DailyEvents::getCurrentLife() {
    currentLife_ = std::clamp(currentLife_, 0, std::max(lifeMax_, 0));
    return currentLife_;
}

void DailyEvents::storeLifeState() {
    writeInt(kTimeNextLife, timeNextLife_);
    writeInt(kCurrentLife, currentLife_);
}

void DailyEvents::setCurrentLifeUnflushed(int n) {
    if (lifeMax_ == kUnlimitedLivesMax) {
        currentLife_ = kUnlimitedLivesMax;
        return;
    }
    const int now = getCurrentTime();
    if (n > lifeMax_) {
        timeNextLife_ = now + kSecondsPerLife;
        n = lifeMax_;
    }
    // Spending from full lives starts the refill clock at a full 30 minutes.
    if (getCurrentLife() == lifeMax_) timeNextLife_ = now + kSecondsPerLife;
    currentLife_ = std::max(n, 0);
    storeLifeState();
}

void DailyEvents::setCurrentLife(int n) {
    setCurrentLifeUnflushed(n);
    store().flush();
}

int DailyEvents::getBonusLifeMax() const { return readInt(kLifeMax, 5); }

void DailyEvents::setBonusLifeMax(int n) {
    lifeMax_ = n;
    writeInt(kLifeMax, n);
    SaveLoadData::saveItemAmount(kItemLifeMax, n, false);  // flushes both
}

void DailyEvents::calculateLifeUnflushed() {
    // 64-bit: a tampered stored time must not overflow the arithmetic.
    const int64_t d = int64_t{getCurrentTime()} - timeNextLife_;
    if (d < 0) return;
    const int64_t k = d / kSecondsPerLife;
    timeNextLife_ = clampToInt(timeNextLife_ + (k + 1) * kSecondsPerLife);
    storeLifeState();
    setCurrentLifeUnflushed(clampToInt(int64_t{getCurrentLife()} + k + 1));
}

void DailyEvents::calculateLife() {
    calculateLifeUnflushed();
    store().flush();
}

int DailyEvents::getTimeToAddLife() {
    const int now = getCurrentTime();
    // The life clock falls back at the change of year, leaving the next life far ahead. The
    // repair stays in memory; the next credited life stores a sound time.
    if (int64_t{timeNextLife_} > int64_t{now} + kSecondsPerLife) timeNextLife_ = now + kSecondsPerLife;
    if (getCurrentLife() < getBonusLifeMax()) calculateLife();
    return clampToInt(int64_t{timeNextLife_} - now);
}

void DailyEvents::setTimeToAddLife(int t) {
    timeNextLife_ = t;
    writeInt(kTimeNextLife, t);
    store().flush();
}

int DailyEvents::getCurrentTime() {
    const std::tm t = today();
    return t.tm_yday * kDayWeight + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
}

std::string DailyEvents::convertSecondToMinute(int seconds) {
    const int minutes = std::max(seconds / 60, 0);
    const int rest = std::max(seconds % 60, 0);
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// --- Sign-in bonus -----------------------------------------------------------------------------

bool DailyEvents::isDailySignInBonus() {
    // Never claimed: the reward is open.
    if (!store().hasKey(kSignInClaimMday) && !store().hasKey(kSignInClaimYear)) return true;
    const std::tm t = today();
    const std::pair claimMonth = storedMonth(readInt(kSignInClaimMday, 0), t);
    const std::pair thisMonth{t.tm_year, t.tm_mon};
    if (claimMonth < thisMonth) {
        // A new month: the ladder restarts, whichever day of it this is.
        setSignInBonusDayNumber(0);
        writeInt(kSignInClaimMday, 0);
        writeInt(kSignInClaimYear, t.tm_year);
        writeInt(kSignInClaimMonth, t.tm_mon);
        store().flush();
        return true;
    }
    // A claim dated after today (the clock was set back) opens nothing until that day passes.
    return claimMonth == thisMonth && readInt(kSignInClaimMday, 0) < t.tm_mday;
}

int DailyEvents::getSignInBonusDayNumber() const { return readInt(kSignInDayNumber, 0); }

void DailyEvents::setSignInBonusDayNumber(int n) {
    if (static_cast<unsigned>(n) > static_cast<unsigned>(kMaxSignInDay)) return;
    writeInt(kSignInDayNumber, n);
    SaveLoadData::saveItemAmount(kItemSignInDay, n, false);  // flushes both
}

void DailyEvents::setDailySignInBonusDay() {
    const std::tm t = today();
    writeInt(kSignInClaimMday, t.tm_mday);
    writeInt(kSignInClaimYear, t.tm_year);
    writeInt(kSignInClaimMonth, t.tm_mon);
    store().flush();
}

// --- Spins -------------------------------------------------------------------------------------

int DailyEvents::getDailySpin() const {
    const std::tm t = today();
    const std::pair spinDay{readInt(kSpinYear, 0), readInt(kSpinYday, 0)};
    if (spinDay < std::pair{t.tm_year, t.tm_yday}) return 0;
    return readInt(kSpinCount, 0);
}

void DailyEvents::setDailySpin(int n) {
    const std::tm t = today();
    writeInt(kSpinYear, t.tm_year);
    writeInt(kSpinYday, t.tm_yday);
    writeInt(kSpinCount, n);
    store().flush();
}

// --- Daily missions ----------------------------------------------------------------------------

void DailyEvents::initDailyMission() {
    const std::tm t = today();
    const bool everDrawn = store().hasKey(kMissionDrawYear) || store().hasKey(kMissionDrawYday);
    const int drawYday = readInt(kMissionDrawYday, 0);
    const std::pair drawDay{storedYear(kMissionDrawYear, drawYday, t), drawYday};
    if (!everDrawn || drawDay < std::pair{t.tm_year, t.tm_yday}) {
        resetDaily();
        missions_ = DailyMissionList::draw(random_);
        saveDailyMissionList();
        for (int i = 0; i < kMissionFlags; ++i) store().setBoolForKey(claimedKey(i), false);
        writeInt(kMissionDrawYday, t.tm_yday);
        writeInt(kMissionDrawYear, t.tm_year);
        store().flush();
        return;
    }
    if (!missions_.empty()) return;
    const std::string stored = store().getStringForKey(kMissionList, "");
    if (std::optional<std::vector<int>> kinds = DailyMissionList::fromJson(stored))
        missions_ = std::move(*kinds);
    else
        eng::logWarning("stored daily missions are not a list: \"%.80s\"; none until the next draw", stored.c_str());
}

int DailyEvents::getMissionAtIndex(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= missions_.size()) return -1;
    return missions_[static_cast<size_t>(i)];
}

bool DailyEvents::isDailyMissionCompleted(int i) const {
    if (i < 0 || i > kMissionFlags - 1) return false;
    return store().getBoolForKey(claimedKey(i), false);
}

void DailyEvents::saveDailyMissionCompleted(int i, bool flag) {
    if (i < 0 || i > kMissionFlags - 1) {
        eng::logError("error saveDailyMissionCompleted mission = %d > DAILY_MISSION_MAX_DAILY_VALUE = %d", i,
                      kMissionFlags - 1);
        return;
    }
    store().setBoolForKey(claimedKey(i), flag);
    store().flush();
}

int DailyEvents::getTotalMissionComplete() const {
    int claimed = 0;
    for (int i = 0; i < getTotalMissionDaily(); ++i) claimed += isDailyMissionCompleted(i) ? 1 : 0;
    return claimed;
}

void DailyEvents::saveDailyMissionList() {
    const std::string text = DailyMissionList::toJson(missions_);
    store().setStringForKey(kMissionList, text);
    eng::logAt(eng::LogLevel::Debug, "list daily mission: " + text);
}

int DailyEvents::getTotalShareToday() const {
    const ProgressHooks& hooks = ProgressHooks::get();
    return hooks.canShareBonusToday && !hooks.canShareBonusToday() ? 1 : 0;
}

void DailyEvents::resetDaily() {
    SaveLoadData::resetDailyCounters();
    if (ProgressHooks::get().resetFriendDaily) ProgressHooks::get().resetFriendDaily();
}
