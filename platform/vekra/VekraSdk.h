// The Vekra Android ad SDK as the program reaches it through the Java bridge: the names of
// its classes and listener interfaces, the calls made on them and the listener methods.
//
//   VQAdsPlugin.init(Application)                               static; ready for loads after
//   VekraBannerPluginAd()          .load(Activity, String adUnitId, VekraAdLoadListener)
//                                  .show(Activity, int 30, VekraAdShowListener)
//                                  .hide()
//   VekraInterstitialPluginAd()    .load(Activity, String adUnitId, VekraAdLoadListener)
//                                  .show(Activity, VekraAdShowListener)
//   VekraAdLoadListener   onAdFailedToLoad(int errorCode, String message)
//                         onAdLoaded(String adUnitId, String networkName, double revenue)
//   VekraAdShowListener   onAdFailedToDisplayEvent(), onHiddenEvent(), onAdClicked(),
//                         onAdShowed(), onAdRevenuePaidEvent(String adUnit, String adId,
//                                                            String networkName, double revenue)
//
// Exactly one load-listener method answers each load. The int given to the banner's show is
// the number of seconds the banner stays up before the SDK hides it itself (onHiddenEvent).
#pragma once

namespace platform::vekra {

inline constexpr const char* kPluginClass = "com.vekra.android.sdk.mediation.VQAdsPlugin";
inline constexpr const char* kBannerPluginClass =
    "com.vekra.android.sdk.mediation.VekraBannerPluginAd";
inline constexpr const char* kInterstitialPluginClass =
    "com.vekra.android.sdk.mediation.VekraInterstitialPluginAd";
inline constexpr const char* kLoadListenerInterface =
    "com.vekra.android.sdk.mediation.listener.VekraAdLoadListener";
inline constexpr const char* kShowListenerInterface =
    "com.vekra.android.sdk.mediation.listener.VekraAdShowListener";

inline constexpr const char* kActivityClass = "android.app.Activity";
inline constexpr const char* kApplicationClass = "android.app.Application";

}  // namespace platform::vekra
