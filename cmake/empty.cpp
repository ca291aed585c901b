// Stands in for a test folder that has a build file but no tests yet.
namespace {
[[maybe_unused]] constexpr int kNoTestsYet = 0;
}
