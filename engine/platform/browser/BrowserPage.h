#pragma once

#include <string>

namespace engine {

// What the game needs from the page around it: where the store persists, the page's visibility as the
// window's focus, and a message on the page when the game cannot run. The page's script (app/web)
// mounts the store's folder in IndexedDB before the game starts and saves it after every write.
class BrowserPage {
public:
    // The store's file, in the folder the page keeps in IndexedDB.
    static std::string StorePath();
    // From now on a hidden page takes the window's focus, as a phone sending the app away does, and a
    // shown page gives it back: the game pauses on focus loss and the fingers are let go.
    static void FollowVisibility();
    // Puts `message` over the canvas, for when the game cannot start.
    static void ShowFailure(const std::string& message);
};

} // namespace engine
