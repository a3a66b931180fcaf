// The ad debug table as a model: one row per network and one for Amazon, the formats'
// status cells, the interstitial interval, the buttons that ask for each format, and the
// log the ad library writes into while a table exists. The front end draws it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "InAppAdvertising/LabelContent.h"
#include "engine/Math.h"
#include "engine/Subscription.h"

namespace boltwise {

class IAAController;

enum class IAALogType { Normal = 0, Success = 1, Error = 2 };

struct IAALog {
    std::string content;
    IAALogType type = IAALogType::Normal;
};

/// An ad unit id or key as the table may show it: never whole.
struct IAAShownId {
    std::string network;
    std::string what;
    std::string id;
};

class IAATableGUI {
public:
    static constexpr int numCols = 5;
    static constexpr const char* kTitle = "DezereRuvazoz is disable";
    static constexpr int kLogLineCharacters = 65;

    explicit IAATableGUI(IAAController& controller);
    ~IAATableGUI();
    IAATableGUI(const IAATableGUI&) = delete;
    IAATableGUI& operator=(const IAATableGUI&) = delete;

    int numRows = 0;
    float cellWidth = 200;
    float cellHeight = 60;
    int textSize = 33;
    float logHeight = 600;
    LabelContent labelContent;
    bool showLog = false;
    engine::Vec2 scrollPosition{0, 0};

    /// A table exists; the log takes entries only then.
    static bool IAATableExits;
    static std::vector<IAALog> logContainer;
    /// Where LogError reports its content as a non-fatal error (Crashlytics in the game).
    static std::function<void(const std::string&)> reportNonFatal;

    static void Log(std::string_view content);
    static void LogSuccess(std::string_view content);
    /// Reported first when the controller's policy asks for it, whether or not a table exists.
    static void LogError(std::string_view content);

    /// One pass: every network writes its row, Amazon the last one.
    void Refresh();
    /// The header row's cells: "Network", "Open", "Inter", "Reward", "Banner".
    static const std::vector<std::string>& Header();
    /// The interval cell: "Ready", the seconds left with two decimals, or nothing while a
    /// full-screen ad is up (more than 1000 seconds left).
    std::string IntervalCell() const;
    /// The interval cell's button: the next interstitial may come at once.
    void PressInterval();
    /// The "Show" button of column 1 (open), 2 (inter), 3 (reward) or 4 (banner).
    void PressShow(int column);
    void ToggleLog() { showLog = !showLog; }
    /// A drag of `dx` pixels with the button held inside the table.
    void Resize(float dx);

    int SmallTextSize() const { return 2 * textSize / 3; }
    float TableWidth() const { return numCols * cellWidth; }
    float TableHeight() const { return (numRows + 2) * cellHeight; }
    /// The row of the Show buttons, counted from the title row 0.
    int ButtonRow() const { return numRows + 2; }
    /// The height of a log entry's label.
    float LogEntryHeight(const IAALog& entry) const;

    /// The ids of every network's formats, cut.
    std::vector<IAAShownId> ShownIds() const;
    /// The first 6 and last 4 characters of a long id; a short one shows only its first third.
    static std::string CutId(std::string_view id);

private:
    static void Append(std::string_view content, IAALogType type);

    IAAController& controller_;
    /// The networks' revenue reports, turned into log lines while the table exists.
    std::vector<engine::Subscription> revenue_;
};

}  // namespace boltwise
