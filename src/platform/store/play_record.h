#pragma once
// The record of play kept beside the settings, in the same file: per day the seconds played
// and a set of topics (bits the caller numbers). Days are numbers (days since 1970-01-01 of
// the local calendar); at most kDaysKept are kept, a day older than that before the newest
// is dropped when a later day is written.
#include <string>
#include <vector>

namespace pw {

class PrefsStore;

struct PlayDay {
  int day = 0;
  int seconds = 0;
  unsigned topics = 0;
  bool operator==(const PlayDay&) const = default;
};

class PlayRecord {
 public:
  static constexpr int kDaysKept = 366;

  explicit PlayRecord(PrefsStore& store) : store_(store) {}

  // Adds to a day, in one transaction with the drop of the days out of the window. False when
  // nothing was written (a store in memory only, a locked or full disk, a table of another
  // layout): the caller keeps what it added and offers it again later.
  bool Add(int day, int seconds, unsigned topics);
  // The days recorded from `first` to `last`, in order; days without play are left out.
  std::vector<PlayDay> Days(int first, int last) const;

  // Today by the local calendar.
  static int Today();
  // The day of the month (1 to 31) of a day number.
  static int DayOfMonth(int day);

 private:
  bool EnsureTable() const;
  PrefsStore& store_;
};

}  // namespace pw
