#pragma once
// The player's comfort settings, each off until switched on in the options and
// kept in the store (read from it on every query, so nothing is cached and a
// restart keeps them): reduced motion (no rays, confetti or shakes; fades in
// place of flights), large interface text, and levels without differences that
// are only a change of colour some players cannot see. A change is saved at once
// and raises GlobalGameData's settings event, on which screens apply it.

class AccessibilitySettings {
public:
    static constexpr const char* kReducedMotionKey = "quorvane_reduced_motion";
    static constexpr const char* kLargeTextKey = "quorvane_large_text";
    static constexpr const char* kAvoidColourOnlyKey = "quorvane_avoid_colour_only";
    // How much larger interface text is drawn with the large-text setting on.
    static constexpr float kLargeTextScale = 1.2f;

    static bool ReducedMotion();
    static void SetReducedMotion(bool on);
    static bool LargeText();
    static void SetLargeText(bool on);
    static bool AvoidColourOnly();
    static void SetAvoidColourOnly(bool on);
    // kLargeTextScale with large text on, otherwise 1.
    static float TextScale();
};
