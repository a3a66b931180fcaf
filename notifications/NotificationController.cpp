/*
 * Turns the two text tables into local notifications whose fire times are counted from local
 * midnight. Start registers the channel that PushNotification names, so it belongs before the
 * first pause. A pause runs ScheduleReminders, which picks texts through pools of indices and
 * sends them; a resume runs CancelAll. No list of what was sent is kept here, so withdrawing a
 * batch relies on the platform's two cancel calls.
 */
#include "notifications/NotificationController.h"

#include <numeric>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace boltwise {

namespace {

using namespace std::chrono_literals;

/// Draws one entry of the pool and takes it out, so a text never repeats within a pool.
int Draw(std::vector<int>& pool, engine::Random& random) {
    // The pool must not be empty, because the index drawn here is read at once. ScheduleReminders
    // keeps to that: it takes four of eight entries for the daily texts and one of four for the
    // come-back texts.
    const int at = random.Range(0, static_cast<int>(pool.size()));
    const int index = pool[static_cast<std::size_t>(at)];
    pool.erase(pool.begin() + at);
    return index;
}

// Holds the indices 0 to size - 1, so size 4 gives 0, 1, 2, 3. Drawing removes indices only, and
// the text tables stay whole for the next batch.
std::vector<int> Pool(std::size_t size) {
    std::vector<int> pool(size);
    std::iota(pool.begin(), pool.end(), 0);
    return pool;
}

}  // namespace

// The four services are kept as references and must outlive the controller. One pool of contents
// serves kDailyDays draws, so that table needs at least as many entries as there are days.
NotificationController::NotificationController(platform::LocalNotifications& notifications,
                                               engine::KeyValueStore& store,
                                               const engine::Clock& clock, engine::Random& random)
    : contents{{
          {"Daily Challenges Await You! 🧩 ",
           "“Solve today's brain-teasing challenges and earn exclusive rewards! Dive into the "
           "world of puzzles now!”"},
          {"New Levels Unlocked! 🌟 ",
           "“Exciting new levels have been added! Test your skills and unlock hidden mysteries. "
           "Can you conquer them all”"},
          {"Limited-Time Event: Puzzle Marathon! 🏁 ",
           "“Race against time in our special event! Complete puzzles, climb the leaderboard, "
           "and win amazing prizes. Ready, set, puzzle!”"},
          {"Mystery Box Unveiled! 🎁 ",
           "“Curious what's inside? Open the mystery box now and reveal exclusive puzzles and "
           "bonuses! Don’t miss out!”"},
          {"Challenge Friends to a Puzzle Duel! 🤼♂️ ",
           "“Compete head-to-head with friends! Send challenges and see who's the puzzle "
           "master. Let the games begin!”"},
          {"Exclusive Daily Rewards! 🎉 ",
           "“Log in today for special daily rewards! The more you play, the greater the prizes. "
           "Sharpen your mind with our puzzles!”"},
          {"Uncover the Secret Puzzle Zone! 🔍 ",
           "“Embark on a quest to discover our secret puzzle zone! Exclusive challenges await "
           "those who dare to enter. Are you up for it?”"},
          {"Puzzle of the Day! 🌞 ",
           "“Start your day with a mind-bending puzzle! Solve it for a daily boost of "
           "brainpower. Let the challenge begin!”"},
      }},
      contents2{{
          {"Missed Your Brainy Moves! 😢",
           "*“We've noticed you haven't visited lately. Your puzzles miss you! Come back and "
           "showcase your brilliant strategies!”"},
          {"Daily Dose of Brain Boost! 🚀",
           "*“Your daily puzzle boost is waiting! Solve today's challenge and give your brain "
           "the exercise it craves. Let’s puzzle!”"},
          {"Mystery Puzzles Revealed! 🔍",
           "*“Uncover the mystery puzzles you've missed! Exciting challenges await. Log in now "
           "and reveal the secrets hidden within.”"},
          {"Unlock Exclusive Rewards! 🎁",
           "*“You've left some amazing rewards unclaimed! Log in now to unlock exclusive "
           "bonuses and discover what you've been missing.”"},
      }},
      notifications_(notifications),
      store_(store),
      clock_(clock),
      random_(random) {}

void NotificationController::Start() {
    // The group goes first because the channel registered next refers to its id.
    notifications_.RegisterChannelGroup({kChannelGroupId, "Main notifications"});
    notifications_.RegisterChannel({_Channel_Id, "Default Channel", "Generic notifications",
                                    platform::NotificationImportance::Default, kChannelGroupId});
    // A key that was never written reads as 0, which counts as not asked yet.
    if (store_.GetInt(kRequestNotificationKey, 0) == 0) {
        // The mark is stored before the question is put, so an app closed while the player is
        // deciding does not ask again at its next start. A failed write is only logged: the
        // request still goes out, and the next start repeats it.
        if (auto written = store_.SetInt(kRequestNotificationKey, 1); !written) {
            engine::Log::Error("the notification request is not remembered: " + written.error());
        }
        RequestPermission();
    }
}

void NotificationController::RequestPermission() {
    if (permissionPending_) {
        return;
    }
    // Set before the call, so an answer that arrives during the call clears the flag instead of
    // being overwritten by it.
    permissionPending_ = true;
    // Granted or denied, the answer only ends the wait. The callback holds this, so the controller
    // must live until the player has answered.
    notifications_.RequestPermission(
        [this](platform::NotificationPermission) { permissionPending_ = false; });
}

void NotificationController::OnApplicationPause(bool paused) {
    if (paused) {
        ScheduleReminders();
    } else {
        CancelAll();
    }
}

void NotificationController::PushNotification(std::string_view title, std::string_view text,
                                              platform::LocalSeconds time) {
    notifications_.Send(_Channel_Id, title, text, time);
}

void NotificationController::TestNoti() {
    PushNotification(contents[0].title, contents[0].body,
                     notifications_.LocalTime(clock_.UtcNow()) + 30s);
}

// Does not withdraw an earlier batch, so two calls without a CancelAll between them leave both
// scheduled.
void NotificationController::ScheduleReminders() {
    const platform::LocalSeconds now = notifications_.LocalTime(clock_.UtcNow());
    // Rounding down to whole days gives local midnight, the base to which days and hours are added
    // below.
    const platform::LocalSeconds today = std::chrono::floor<std::chrono::days>(now);
    for (const int hour : kDailyHours) {
        // Each hour gets its own pool: the 8 o'clock texts differ from day to day, but a text may
        // come up again at another hour.
        std::vector<int> pool = Pool(contents.size());
        for (int day = 0; day < kDailyDays; ++day) {
            // The text is drawn even for a skipped moment, so each day keeps its own text.
            const int index = Draw(pool, random_);
            // Day 1 with hour 8 gives 07:59 tomorrow.
            const platform::LocalSeconds fire =
                today + std::chrono::days{day} + std::chrono::hours{hour} - 1min;
            // Moments already past have a negative lead and drop out here too. Leaving at 09:30
            // skips today's 07:59 and 11:59 (2 h 29 min ahead) but keeps 19:59, so ten of the
            // twelve daily reminders are sent.
            if (fire - now < kMinimumLead) {
                continue;
            }
            const NotificationContent& content = contents[static_cast<std::size_t>(index)];
            PushNotification(content.title, content.body, fire);
        }
    }
    // These days start where the daily ones (0 to 3) end. Even the nearest is more than three days
    // ahead, so no lead check is needed.
    for (const int day : kComeBackDays) {
        // The pool is rebuilt for each day, so two come-back reminders may carry the same text.
        std::vector<int> pool = Pool(contents2.size());
        const NotificationContent& content =
            contents2[static_cast<std::size_t>(Draw(pool, random_))];
        PushNotification(content.title, content.body,
                         today + std::chrono::days{day} + std::chrono::hours{kComeBackHour} - 1min);
    }
}

void NotificationController::CancelAll() {
    // A notification that has fired is no longer among the scheduled ones, so each kind has its
    // own call.
    notifications_.CancelAllDisplayed();
    notifications_.CancelAllScheduled();
}

}  // namespace boltwise
