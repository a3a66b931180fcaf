# The adventure: its popup, the home button's rules and the win's way back to the picture.
set(POPUP_ADVENTURE_SOURCES PopupAdventure.cpp)
