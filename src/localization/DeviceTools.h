#pragma once
// Device and formatting helpers shared by several subsystems: the device
// locale, path joins, screen-ratio derived layout sizes, time and plural-form
// formatting. Static and stateless apart from the device locale the
// composition root hands over (SetDeviceLocale).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/render/Points.h"

namespace engine {
class Camera;
}

namespace devicetools {

class DeviceTools {
public:
    struct DeviceLanguageData {
        std::string LangCode;    // lower case, "pt"
        std::string RegionCode;  // upper case, "BR"; empty when none
        std::string ScriptCode;  // title case, "Latn"; empty when none

        bool operator==(const DeviceLanguageData&) const = default;
    };

    struct GameSizeSettings {
        float CamOrthoSize = 0.f;
        float CamRectWidth = 1.f;  // fraction of the screen width
        int GameScreenWidth = 0;   // pixels
        int ItemsPanelScreenWidth = 0;
        bool IsCustomAspect = false;
    };

    // Screen-ratio thresholds, width ÷ height.
    static constexpr double a19_5__10 = 1.94;
    static constexpr double a18__9 = 1.99;
    static constexpr double a18_5__9 = 2.04;
    static constexpr double a18_7__9 = 2.06;
    static constexpr double a19__9 = 2.10;
    static constexpr double a19_3__9 = 2.13;
    static constexpr double a19_5__9 = 2.15;
    static constexpr double a22__9 = 2.44;

    // The locale the platform reports (POSIX "pt_BR.UTF-8", "sr_RS@latin" or a
    // tag like "zh-Hant-TW", as --locale gives it). Unset (nullopt): read from
    // the environment on each ask.
    static void SetDeviceLocale(std::optional<std::string> locale);
    // Locale and installed-packages file unset again.
    static void ResetForTests();

    // The device locale split into codes; all empty (and one error line) when
    // the locale cannot be read.
    static DeviceLanguageData GetAndroidDeviceLanguageData();
    static engine::Result<DeviceLanguageData> ParseLocale(std::string_view locale);

    // Installed apps are listed one package name a line in this file (the desktop's
    // stand-in for the package manager); unset or unreadable: nothing is installed.
    static void SetInstalledPackagesFile(std::optional<std::string> path);
    static bool CheckIfAndroidPackageExists(std::string_view packageIDName);

    // Joined with "/", every "\" turned into "/".
    static std::string PathCombine(std::string_view p0, std::string_view p1);

    // Screen height ÷ width, 2 decimals, halves to even.
    static double GetCurRatioDouble(int screenWidth, int screenHeight);
    static bool IsUltraWideScreen(int screenWidth, int screenHeight);
    static GameSizeSettings GetGameSizeSettingsBySceneWidth(float sceneWidth, int screenWidth,
                                                            int screenHeight);

    // The world point on `mainCamera` that shows the screen point where `cam0` shows
    // `cam0WorldPos` (cam0's viewport scaled into its screen rectangle).
    static engine::WorldPoint GetItemWorlPosOnMainCamera(engine::WorldPoint cam0WorldPos,
                                                         const engine::Camera& cam0,
                                                         const engine::Camera& mainCamera);

    // "hh:mm:ss" with total hours, or "dd:hh:mm:ss"; a negative count shows as 0.
    static std::string FormatSecsToTime(std::int64_t secs, bool withoutDays);

    // Plural form of a count for texts: 1 (one), 2 (few), 3 (many).
    static int GetDeclensionForAllDigit(int needVal);
};

}  // namespace devicetools
