/*
 * Turns the enum values used as event parameters into the text that is reported. The overloads
 * share one name, and the argument's enum type picks the one that runs, so a plain number can't be
 * passed by mistake. Each is a switch without a default, which lets compilers warn when an
 * enumerator has no case, followed by an empty result for a value that matches none. They keep no
 * state and return views of string literals, so they can be called from any thread and the results
 * never expire.
 */
#include "src/analytics/gameevents/GameEventsParamTypes.h"

namespace quorvane::analytics::gameevents {

// The texts repeat the enumerators' spelling letter for letter, so renaming an enumerator doesn't
// change what is reported unless its literal is edited too.
std::string_view Name(VideoAdsAvailableResultTypes v) {
    switch (v) {
        case VideoAdsAvailableResultTypes::success:
            return "success";
        case VideoAdsAvailableResultTypes::not_available:
            return "not_available";
        case VideoAdsAvailableResultTypes::no_internet:
            return "no_internet";
        case VideoAdsAvailableResultTypes::min_interval_interstitital:
            return "min_interval_interstitital";
        case VideoAdsAvailableResultTypes::min_interval_rewarded:
            return "min_interval_rewarded";
        case VideoAdsAvailableResultTypes::game_design:
            return "game_design";
    }
    // Reached only by a value without a case, such as one cast from an unexpected number. Without
    // this return, control would run off the end of a non-void function, which is undefined
    // behaviour.
    return {};
}

std::string_view Name(VideoAdsStartedResult v) {
    switch (v) {
        case VideoAdsStartedResult::start:
            return "start";
        case VideoAdsStartedResult::cancel:
            return "cancel";
    }
    return {};
}

// These texts keep their capitals, unlike most in this file. They equal the ad kind names that the
// video ad builders take as plain strings, so both routes give the same spelling.
std::string_view Name(AdsError_AdType v) {
    switch (v) {
        case AdsError_AdType::Banner:
            return "Banner";
        case AdsError_AdType::Interstitial:
            return "Interstitial";
        case AdsError_AdType::Rewarded:
            return "Rewarded";
    }
    return {};
}

std::string_view Name(AdsError_Type v) {
    switch (v) {
        case AdsError_Type::LoadError:
            return "LoadError";
        case AdsError_Type::ShowError:
            return "ShowError";
    }
    return {};
}

std::string_view Name(CrossPromotionStatus v) {
    switch (v) {
        case CrossPromotionStatus::show:
            return "show";
        case CrossPromotionStatus::autoshow:
            return "autoshow";
        case CrossPromotionStatus::get_app:
            return "get_app";
        case CrossPromotionStatus::get_reward:
            return "get_reward";
    }
    return {};
}

// NextLevelLogic is the one mixed-case text here. Once the manager lower-cases strings it becomes
// "nextlevellogic", with no underscores, unlike next_level_window.
std::string_view Name(CrossPromotionPlacement v) {
    switch (v) {
        case CrossPromotionPlacement::settings:
            return "settings";
        case CrossPromotionPlacement::start_window:
            return "start_window";
        case CrossPromotionPlacement::next_level_window:
            return "next_level_window";
        case CrossPromotionPlacement::NextLevelLogic:
            return "NextLevelLogic";
    }
    return {};
}

std::string_view Name(CrossPromotionShowReason v) {
    switch (v) {
        case CrossPromotionShowReason::rotation:
            return "rotation";
        case CrossPromotionShowReason::open_tab:
            return "open_tab";
    }
    return {};
}

std::string_view Name(DailyChallengesScreenEnterTypes v) {
    switch (v) {
        case DailyChallengesScreenEnterTypes::start_screen:
            return "start_screen";
        case DailyChallengesScreenEnterTypes::win_screen:
            return "win_screen";
    }
    return {};
}

// The text "start_screen" also comes from the screen-enter overload above. The event name is what
// tells the two apart, so a text from this file isn't unique on its own.
std::string_view Name(DailyChallengesLevelStartEnterType v) {
    switch (v) {
        case DailyChallengesLevelStartEnterType::start_screen:
            return "start_screen";
        case DailyChallengesLevelStartEnterType::dc_screen:
            return "dc_screen";
    }
    return {};
}

std::string_view Name(AchievementsScreenEnterTypes v) {
    switch (v) {
        case AchievementsScreenEnterTypes::start:
            return "start";
        case AchievementsScreenEnterTypes::finish:
            return "finish";
    }
    return {};
}

// Gives the outcome of a level, while the next overload gives the reason. Four texts are the same
// in both (win, restart, game_closed, level_exit), but "lose" exists only here; the reasons have
// time_up and bomb instead.
std::string_view Name(LevelFinishResultTypes v) {
    switch (v) {
        case LevelFinishResultTypes::win:
            return "win";
        case LevelFinishResultTypes::lose:
            return "lose";
        case LevelFinishResultTypes::restart:
            return "restart";
        case LevelFinishResultTypes::game_closed:
            return "game_closed";
        case LevelFinishResultTypes::level_exit:
            return "level_exit";
    }
    return {};
}

std::string_view Name(LevelFinishReasonTypes v) {
    switch (v) {
        case LevelFinishReasonTypes::win:
            return "win";
        case LevelFinishReasonTypes::time_up:
            return "time_up";
        case LevelFinishReasonTypes::bomb:
            return "bomb";
        case LevelFinishReasonTypes::restart:
            return "restart";
        case LevelFinishReasonTypes::game_closed:
            return "game_closed";
        case LevelFinishReasonTypes::level_exit:
            return "level_exit";
    }
    return {};
}

// One value covers both kinds of save, so a level saved from each is reported as the single text
// "time_up_and_bomb", not as two entries.
std::string_view Name(LevelFinishVideAdsLevelSaveTypes v) {
    switch (v) {
        // The text "none" is a real value and differs from the empty view returned below, which
        // means that no case matched.
        case LevelFinishVideAdsLevelSaveTypes::none:
            return "none";
        case LevelFinishVideAdsLevelSaveTypes::time_up:
            return "time_up";
        case LevelFinishVideAdsLevelSaveTypes::bomb:
            return "bomb";
        case LevelFinishVideAdsLevelSaveTypes::time_up_and_bomb:
            return "time_up_and_bomb";
    }
    return {};
}

// Both texts are also finish reasons, spelled the same way. The level_lose_popup event that takes
// this type is not passed by IsDispatched.
std::string_view Name(LevelLoseReasonTypes v) {
    switch (v) {
        case LevelLoseReasonTypes::time_up:
            return "time_up";
        case LevelLoseReasonTypes::bomb:
            return "bomb";
    }
    return {};
}

std::string_view Name(PopupShowTypes v) {
    switch (v) {
        case PopupShowTypes::settings:
            return "settings";
        case PopupShowTypes::faq:
            return "faq";
        case PopupShowTypes::gdpr:
            return "gdpr";
        case PopupShowTypes::watch_ad_to_end:
            return "watch_ad_to_end";
        case PopupShowTypes::quit_game:
            return "quit_game";
        case PopupShowTypes::hints3_ad:
            return "hints3_ad";
        case PopupShowTypes::hint_ad:
            return "hint_ad";
        case PopupShowTypes::times3_ad:
            return "times3_ad";
        case PopupShowTypes::time_ad:
            return "time_ad";
    }
    return {};
}

// Shared by several builders: popup_show, the daily challenges tutorial and the remove-ads popup
// all take this type, so a changed literal alters the values of each event that reports it.
std::string_view Name(PopupShowStatus v) {
    switch (v) {
        case PopupShowStatus::show:
            return "show";
        case PopupShowStatus::close:
            return "close";
        case PopupShowStatus::accept:
            return "accept";
        case PopupShowStatus::autoshow:
            return "autoshow";
    }
    return {};
}

// The offer_show_popup event is outside the dispatch filter, so adding a text here isn't enough to
// get it sent.
std::string_view Name(OfferShowPopupTypes v) {
    switch (v) {
        case OfferShowPopupTypes::add_time:
            return "add_time";
        case OfferShowPopupTypes::no_bomb:
            return "no_bomb";
        case OfferShowPopupTypes::add_life:
            return "add_life";
    }
    return {};
}

std::string_view Name(LevelStates v) {
    switch (v) {
        case LevelStates::pause:
            return "pause";
        case LevelStates::resume:
            return "resume";
    }
    return {};
}

std::string_view Name(SettingsTypes v) {
    switch (v) {
        case SettingsTypes::sounds:
            return "sounds";
        case SettingsTypes::music:
            return "music";
        case SettingsTypes::vibro:
            return "vibro";
        case SettingsTypes::timer:
            return "timer";
    }
    return {};
}

// The settings builder takes a bool, which doesn't convert to this type implicitly, so true or
// false has to be mapped to on or off before this overload can be used.
std::string_view Name(SettingsStatus v) {
    switch (v) {
        case SettingsStatus::on:
            return "on";
        case SettingsStatus::off:
            return "off";
    }
    return {};
}

std::string_view Name(ActivityStatus v) {
    switch (v) {
        case ActivityStatus::active:
            return "active";
        case ActivityStatus::idle:
            return "idle";
    }
    return {};
}

// Capitalised like the ad error texts, so "Add" and "Remove" become "add" and "remove" when the
// manager normalises them.
std::string_view Name(ABGroupActionTypes v) {
    switch (v) {
        case ABGroupActionTypes::Add:
            return "Add";
        case ABGroupActionTypes::Remove:
            return "Remove";
    }
    return {};
}

}  // namespace quorvane::analytics::gameevents
