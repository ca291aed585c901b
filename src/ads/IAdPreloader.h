#pragma once
// The element that asked for a rewarded ad (a button, the time-up offer): locked
// from the press until the result, with a spinner while the ad loads. Calls come
// in this order: Lock, HideUI, ShowPreloader, HidePreloader, ShowUI, Unlock.

namespace quorvane::ads {

class IAdPreloader {
public:
    virtual ~IAdPreloader() = default;
    virtual void Lock() = 0;
    virtual void HideUI() = 0;
    virtual void ShowPreloader() = 0;
    virtual void HidePreloader() = 0;
    virtual void ShowUI() = 0;
    virtual void Unlock() = 0;
};

}  // namespace quorvane::ads
