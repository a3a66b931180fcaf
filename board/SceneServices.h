// What the objects of the main scene reach the world through. The scene builds one from its
// world and hands it to every object it makes; nothing in the scene finds a service on its
// own.
#pragma once

#include <string>

namespace engine {
class Clock;
class Device;
class KeyValueStore;
class Random;
class Resources;
class Scheduler;
class TweenManager;
namespace ui {
class Canvas;
class NodeDirectory;
}  // namespace ui
}  // namespace engine

namespace platform {
class Audio;
class Haptics;
class InAppReview;
class LocalNotifications;
class WebBrowser;
}  // namespace platform

namespace boltwise {

class AdsPort;
class AdsToast;
class Database;
class Tracker;

struct SceneServices {
    engine::Clock& clock;
    engine::Scheduler& scheduler;
    /// Every tween of the scene, the board's and the interface's.
    engine::TweenManager& tweens;
    engine::Random& random;
    engine::KeyValueStore& store;
    const engine::Resources& resources;
    const engine::Device& device;
    Database& database;
    /// The system toast (GameManager.ShowMessage, the ad controller's "Ads Is Not Ready").
    AdsToast& toast;
    /// Every ad the scene asks for, and its questions about ads on screen and banners.
    AdsPort& ads;
    /// Where the scene's analytics events go.
    const Tracker& tracker;
    platform::Audio& audio;
    platform::Haptics& haptics;
    /// The interface canvas: its screen size is the screen's, which the board's layout reads.
    engine::ui::Canvas& canvas;
    /// "Owner/field" names of the nodes taps and scripts reach.
    engine::ui::NodeDirectory& directory;
    /// What the popups ask of the phone outside the game; a scene without them leaves them
    /// null, and the popups then answer as a phone without the service would.
    platform::LocalNotifications* notifications = nullptr;
    platform::InAppReview* review = nullptr;
    platform::WebBrowser* web = nullptr;
    /// The application's page in the store.
    std::string storeAddress{};
};

}  // namespace boltwise
