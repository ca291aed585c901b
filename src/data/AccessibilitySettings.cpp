/*
 * Maps each setting to an integer in the data store through one shared Read and Write pair.
 */
#include "src/data/AccessibilitySettings.h"

#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"

namespace {

// A key never stored reads as 0, and any value other than 1 also counts as off.
bool Read(const char* key) {
    return DataContext::Current().GetInt(key, 0) == 1;
}

void Write(const char* key, bool on) {
    // Setting the current value again neither saves nor notifies, so screens are not refreshed for
    // nothing.
    if (Read(key) == on) {
        return;
    }
    const DataContext& ctx = DataContext::Current();
    ctx.SetInt(key, on ? 1 : 0);
    // Stored and saved before the event, so listeners that query the setting get the new value.
    ctx.Save();
    GlobalGameData::OnSettingsChangedEvent().Raise();
}

}  // namespace

bool AccessibilitySettings::ReducedMotion() {
    return Read(kReducedMotionKey);
}
void AccessibilitySettings::SetReducedMotion(bool on) {
    Write(kReducedMotionKey, on);
}
bool AccessibilitySettings::LargeText() {
    return Read(kLargeTextKey);
}
void AccessibilitySettings::SetLargeText(bool on) {
    Write(kLargeTextKey, on);
}
bool AccessibilitySettings::AvoidColourOnly() {
    return Read(kAvoidColourOnlyKey);
}
void AccessibilitySettings::SetAvoidColourOnly(bool on) {
    Write(kAvoidColourOnlyKey, on);
}
float AccessibilitySettings::TextScale() {
    return LargeText() ? kLargeTextScale : 1.f;
}
