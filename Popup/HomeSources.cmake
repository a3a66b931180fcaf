set(POPUP_HOME_SOURCES
    HomeUI.cpp
    MapControl.cpp
    MapItem.cpp
    UITop.cpp
    DiamondEffect.cpp
    PopupGetMoreHeart.cpp
    PopupFreeGem.cpp)
