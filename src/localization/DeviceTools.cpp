/*
 * Turns raw device facts into values the rest of the program can use: a locale string into
 * language, region and script codes, a screen size into camera and panel sizes, seconds and counts
 * into display forms. ParseLocale does the splitting, and GetAndroidDeviceLanguageData feeds it
 * the locale handed over or the environment's. The shared state is two function-local statics, the
 * locale and the package list path, so their setters must run before the calls that are meant to
 * see them.
 */
#include "src/localization/DeviceTools.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"

namespace devicetools {
namespace {

// Built on the first call, so it can also be set while other files' statics are still being
// initialised.
std::optional<std::string>& DeviceLocale() {
    static std::optional<std::string> locale;
    return locale;
}

std::optional<std::string>& InstalledPackagesFile() {
    static std::optional<std::string> path;
    return path;
}

bool IsAlpha(std::string_view s) {
    // all_of is true for an empty range, hence the separate check. The cast matters because
    // isalpha is undefined for negative char values.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0;
    });
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The rounding mode is the default one: to nearest, halves to even.
double RoundHalfEven(double v) {
    return std::nearbyint(v);
}

}  // namespace

void DeviceTools::ResetForTests() {
    DeviceLocale().reset();
    InstalledPackagesFile().reset();
}

void DeviceTools::SetDeviceLocale(std::optional<std::string> locale) {
    DeviceLocale() = std::move(locale);
}

engine::Result<DeviceTools::DeviceLanguageData> DeviceTools::ParseLocale(std::string_view locale) {
    const std::string whole(locale);
    // POSIX: language[_territory][.codeset][@modifier]; tags: language[-Script][-REGION].
    std::string_view modifier;
    // The modifier comes last in a POSIX name, so it is cut off before the codeset; cutting at the
    // dot first would lose it. "sr_RS.UTF-8@latin" leaves "sr_RS" and "latin".
    if (auto at = locale.find('@'); at != std::string_view::npos) {
        modifier = locale.substr(at + 1);
        locale = locale.substr(0, at);
    }
    if (auto dot = locale.find('.'); dot != std::string_view::npos) {
        locale = locale.substr(0, dot);
    }
    std::vector<std::string_view> parts;
    // A separator at the very end adds no part, so "pt_" reads as "pt", but a doubled one as in
    // "pt__BR" gives an empty part, which fails below.
    while (!locale.empty()) {
        auto cut = locale.find_first_of("_-");
        parts.push_back(locale.substr(0, cut));
        locale = cut == std::string_view::npos ? std::string_view{} : locale.substr(cut + 1);
    }
    // The length check also turns away "C" and "POSIX", which name no language.
    if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !IsAlpha(parts[0])) {
        return engine::Fail(fmt::format("'{}' is not a locale name", whole));
    }
    DeviceLanguageData data{.LangCode = Lower(parts[0])};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::string_view p = parts[i];
        // Length and character class tell the parts apart: "Hant" is a script, "TW" or "419" a
        // region. Each slot is filled once, so a second region falls through to the error.
        if (p.size() == 4 && IsAlpha(p) && data.ScriptCode.empty()) {
            data.ScriptCode = Upper(p.substr(0, 1)) + Lower(p.substr(1));
        } else if (((p.size() == 2 && IsAlpha(p)) || (p.size() == 3 && IsDigits(p))) &&
                   data.RegionCode.empty()) {
            data.RegionCode = Upper(p);
        } else {
            return engine::Fail(fmt::format("unexpected part '{}' in the locale '{}'", p, whole));
        }
    }
    // A script tag in the name outranks the modifier. Modifiers other than these two are ignored,
    // not treated as errors.
    if (data.ScriptCode.empty()) {
        std::string m = Lower(modifier);
        if (m == "latin") {
            data.ScriptCode = "Latn";
        } else if (m == "cyrillic") {
            data.ScriptCode = "Cyrl";
        }
    }
    return data;
}

DeviceTools::DeviceLanguageData DeviceTools::GetAndroidDeviceLanguageData() {
    std::string locale =
        DeviceLocale() ? *DeviceLocale() : engine::Platform::LocaleFromEnvironment();
    auto data = ParseLocale(locale);
    if (!data) {
        engine::Log::Error("Get Android Lang Data Error:" + data.error().message);
        return {};
    }
    engine::Log::Info("[DeviceTools::GetAndroidDeviceLanguageData ] langCode:" + data->LangCode +
                      "; regionCode:" + data->RegionCode + "; scriptCode:" + data->ScriptCode);
    return *data;
}

std::string DeviceTools::PathCombine(std::string_view p0, std::string_view p1) {
    // The path operator drops p0 when p1 is absolute, and an empty p1 leaves a trailing separator
    // after p0.
    std::string joined = (std::filesystem::path(p0) / std::filesystem::path(p1)).string();
    std::replace(joined.begin(), joined.end(), '\\', '/');
    return joined;
}

double DeviceTools::GetCurRatioDouble(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) {
        return 0.0;
    }
    double ratio = static_cast<double>(screenHeight) / static_cast<double>(screenWidth);
    // Scaling by 100 moves the second decimal to the units before rounding: 1000 by 1600 gives
    // 0.625, then 62.5, then 62 and 0.62.
    return RoundHalfEven(ratio * 100.0) / 100.0;
}

bool DeviceTools::IsUltraWideScreen(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) {
        return false;
    }
    return static_cast<double>(screenWidth) / static_cast<double>(screenHeight) >= a19_5__10;
}

// From 1.94 upwards the game gets a strip of aspect b and the items panel the rest of the width;
// narrower screens give the game everything. For 2400x1080, a is 2.22 and b 1.78, so the camera
// takes 0.8 of the width: 1920 pixels, with 480 left for the panel.
DeviceTools::GameSizeSettings DeviceTools::GetGameSizeSettingsBySceneWidth(float sceneWidth,
                                                                           int screenWidth,
                                                                           int screenHeight) {
    GameSizeSettings s;
    if (screenWidth <= 0 || screenHeight <= 0) {
        s.GameScreenWidth = std::max(screenWidth, 0);
        return s;
    }
    const double a = static_cast<double>(screenWidth) / static_cast<double>(screenHeight);
    const double w = sceneWidth;
    double b = 16.0 / 9.0;
    // Tested from widest to narrowest, since the first match decides. Each b is smaller than the
    // threshold that selects it, which keeps b / a below 1.
    if (a >= a19_5__9) {
        b = 16.0 / 9.0;
    } else if (a >= a19_3__9) {
        b = 1.8;
    } else if (a >= a18_5__9) {
        b = 1.7;
    } else if (a >= a18__9) {
        b = 1.65;
    } else if (a >= a19_5__10) {
        b = 1.6;
    }
    if (a >= a19_5__10) {
        double rect = b / a;
        s.CamRectWidth = static_cast<float>(rect);
        s.GameScreenWidth = static_cast<int>(RoundHalfEven(rect * screenWidth));
        // Taken as the remainder instead of being rounded separately, so the two widths add up to
        // exactly screenWidth.
        s.ItemsPanelScreenWidth = screenWidth - s.GameScreenWidth;
        // The screen aspect cancels out, leaving w / (2 * b): half the height at which a strip of
        // aspect b shows sceneWidth units across.
        s.CamOrthoSize = static_cast<float>(w / a * 0.5 * (a / b));
        s.IsCustomAspect = true;
    } else {
        s.CamRectWidth = 1.f;
        s.GameScreenWidth = screenWidth;
        s.ItemsPanelScreenWidth = 0;
        // Here the size is rounded to a whole unit, unlike above: a scene width of 19.2 at
        // 1920x1080 gives 5.4, stored as 5.
        s.CamOrthoSize = static_cast<float>(RoundHalfEven(w / a * 0.5));
        s.IsCustomAspect = false;
    }
    return s;
}

// 90061 seconds is "25:01:01" without days and "01:01:01:01" with them. The two digits are a
// minimum, so 100 hours prints as "100".
std::string DeviceTools::FormatSecsToTime(std::int64_t secs, bool withoutDays) {
    secs = std::max<std::int64_t>(secs, 0);
    const std::int64_t s = secs % 60;
    const std::int64_t m = secs / 60 % 60;
    if (withoutDays) {
        return fmt::format("{:02}:{:02}:{:02}", secs / 3600, m, s);
    }
    return fmt::format("{:02}:{:02}:{:02}:{:02}", secs / 86400, secs / 3600 % 24, m, s);
}

int DeviceTools::GetDeclensionForAllDigit(int needVal) {
    // Checked before the last digit, which would otherwise give 12 the form of 2. So 12 gives 3,
    // while 22 gives 2 and 21 gives 1.
    if (needVal >= 11 && needVal <= 19) {
        return 3;
    }
    switch (std::abs(needVal % 10)) {
        case 1:
            return 1;
        case 2:
        case 3:
        case 4:
            return 2;
        default:
            return 3;
    }
}

}  // namespace devicetools

namespace devicetools {

void DeviceTools::SetInstalledPackagesFile(std::optional<std::string> path) {
    InstalledPackagesFile() = std::move(path);
}

bool DeviceTools::CheckIfAndroidPackageExists(std::string_view packageIDName) {
    bool exists = false;
    // An empty name is refused up front, because a blank line in the list would otherwise match
    // it.
    if (!packageIDName.empty() && InstalledPackagesFile()) {
        auto text = engine::Resources::ReadFile(*InstalledPackagesFile(), 1u << 20);
        if (text) {
            std::istringstream lines(*text);
            for (std::string line; !exists && std::getline(lines, line);) {
                // getline strips only the line feed, so a list with Windows line ends would never
                // match without this.
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                exists = line == packageIDName;
            }
        }
    }
    engine::Log::Info("DeviceTools::CheckIfAndroidPackageExists: package '" +
                      std::string(packageIDName) +
                      (exists ? "' exists on device" : "' not exists on device"));
    return exists;
}

engine::WorldPoint DeviceTools::GetItemWorlPosOnMainCamera(engine::WorldPoint cam0WorldPos,
                                                           const engine::Camera& cam0,
                                                           const engine::Camera& mainCamera) {
    engine::ViewportPoint vp = cam0.WorldToViewport(cam0WorldPos);
    engine::Rect rect = cam0.ViewportRect();
    // Moves the point from fractions of cam0's rectangle to fractions of the screen: x 0.5 in a
    // rectangle starting at 0 with width 0.8 becomes 0.4. The result is then read as mainCamera's
    // own viewport point, which presumes that camera fills the screen.
    engine::ViewportPoint onScreen{{vp.v.x * rect.width + rect.x, vp.v.y * rect.height + rect.y}};
    return mainCamera.ViewportToWorld(onScreen);
}

}  // namespace devicetools
