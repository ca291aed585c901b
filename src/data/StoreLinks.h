#pragma once
// The links the game opens outside itself: a store page of a checked package
// name, the privacy page. Links from outside data (promotion config) are never
// passed on as given: only the store forms below are accepted, and the page is
// rebuilt from the package name they carry. Opening goes through one opener
// (the desktop's URL opener in the app, a recorder in tests).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class StoreLinks {
public:
    static constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

    // Dot-separated words of letters, digits and '_', each starting with a letter;
    // at least two words, at most 150 characters.
    static bool IsPackageName(std::string_view name);
    static std::optional<std::string> StorePageForPackage(std::string_view packageName);
    // "market://details?id=P" or the https store page of P (nothing after P): the page of P.
    static std::optional<std::string> StorePageFromLink(std::string_view link);
    // "https://" + a host of letters, digits, '-' and '.', then an optional path, query
    // and fragment of unreserved URL characters; no credentials, no port, no spaces.
    static bool IsSafeHttpsUrl(std::string_view url);

    using Opener = std::function<bool(const std::string& url)>;
    // Unset: links are logged and not opened.
    static void SetOpener(Opener opener);
    // Opens `url` if it is a safe https URL; false when refused or the opener failed.
    static bool Open(const std::string& url);
    static void ResetForTests();
};
