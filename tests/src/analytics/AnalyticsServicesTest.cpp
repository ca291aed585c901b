/*
 * Runs the whole analytics service set against a temporary folder and reads back the log files it
 * leaves there. An event raised through the services sits in a buffer until the runtime reports
 * lost focus, then shows up in the metrics log. A second start over the same store must give the
 * same install id.
 */
#include "src/analytics/AnalyticsServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "AnalyticsFixture.h"
#include "src/analytics/AnalyticsState.h"

namespace analytics_test {
namespace {

using quorvane::analytics::AnalyticsServices;

// A file that can't be opened gives an empty text, so a missing log fails the searches below
// instead of throwing.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AnalyticsServicesTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        quorvane::analytics::ResetAnalyticsStateForTests();
    }
    void TearDown() override {
        // The runtime is dropped while the analytics state still exists; the base TearDown then
        // finds rt empty, which is harmless.
        rt.reset();
        quorvane::analytics::ResetAnalyticsStateForTests();
        AnalyticsFixture::TearDown();
    }
};

TEST_F(AnalyticsServicesTest, EventsReachTheMetricsLogOnDiskWhenFocusIsLost) {
    rt.reset();  // the services' manager is the instance this time
    quorvane::analytics::ResetAnalyticsStateForTests();
    auto services = std::make_unique<AnalyticsServices>(quorvane::analytics::AnalyticsServicesDef{
        .dataDir = dir.Path(), .clock = &clock, .store = store.get()});
    const std::string id = services->InstallId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(store->GetString(AnalyticsServices::kInstallIdKey), id);
    rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
    auto& root = rt->CreateNode("root");
    services->AddTo(root);
    rt->Tasks().Start(services->InitServices());
    Frames(3);
    services->Events()->SendEvent__check_internet_popup(4, false);  // buffered by the SDK
    // Losing focus is the trigger under test: nothing else here asks for the buffer to be written.
    // The JSON library sorts object keys, so connection comes before level_number in the text
    // searched for.
    rt->PostFocus(false);
    Frames(1);
    const std::string metrics = ReadAll(dir.Path() / "events" / "metrics.jsonl");
    EXPECT_NE(
        metrics.find(
            R"("event":"check_internet_popup","params":{"connection":false,"level_number":4})"),
        std::string::npos)
        << metrics;
    EXPECT_NE(metrics.find(id), std::string::npos);  // the SDK's start names the install
    EXPECT_NE(ReadAll(dir.Path() / "events" / "attribution.jsonl").find("sdk_start"),
              std::string::npos);

    // A second start keeps the install id.
    rt.reset();
    // Runtime first, then services, since AddTo put the services on its nodes. Only the store and
    // folder carry over to the next start.
    services.reset();
    quorvane::analytics::ResetAnalyticsStateForTests();
    AnalyticsServices again({.dataDir = dir.Path(), .clock = &clock, .store = store.get()});
    EXPECT_EQ(again.InstallId(), id);
}

}  // namespace
}  // namespace analytics_test
