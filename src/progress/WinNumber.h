#pragma once
// The count of levels won since the rating was last asked for ("winNumber"), and the one
// threshold at which it is asked for: the win popup shows the platform's rating dialog when a win
// finds the count at the threshold, the level map shows its rating prompt when it finds it there.
// Both reset the count to 0, so the two never disagree about when a rating is due.
namespace WinNumber {

inline constexpr const char kKey[] = "winNumber";
inline constexpr int kRatingThreshold = 10;

int load();
void save(int count);  // flushed
inline bool isRatingDue(int count) { return count >= kRatingThreshold; }

}  // namespace WinNumber
