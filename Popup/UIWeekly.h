// The weekly run's progress bar on the home screen, from level 11 on.
#pragma once

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class UIWeekly {
public:
    /// The widget's place before the home screen slides it to x = 0.
    static constexpr float kStartX = 200;
    static constexpr float kStartY = -620;
    /// The weekly run starts counting at this level.
    static constexpr int kFirstLevel = 11;

    UIWeekly(UIManager& ui, engine::ui::Node& parent);
    ~UIWeekly();
    UIWeekly(const UIWeekly&) = delete;
    UIWeekly& operator=(const UIWeekly&) = delete;

    UIManager& ui;
    engine::ui::Node* root = nullptr;
    engine::ui::Node* SlicedFilledImage = nullptr;
    engine::ui::Node* txtScore = nullptr;
    int score = 0;
    int scoreMax = 0;

    /// Whenever the home screen is shown.
    void LoadUIStart();
    /// When the home screen's buttons have slid in after a win.
    void LoadUIAfterWin();
};

}  // namespace boltwise
