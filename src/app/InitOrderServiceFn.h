#pragma once
// Lets a component whose start is a member task join the start-up lists without
// knowing them.

#include <functional>
#include <string>
#include <utility>

#include "src/app/IInitOrderService.h"

namespace quorvane::services::initordermanager {

class InitOrderServiceFn final : public IInitOrderService {
public:
    using Start = std::function<engine::Task(engine::CancellationToken)>;
    InitOrderServiceFn(std::string name, Start start)
        : name_(std::move(name)), start_(std::move(start)) {}
    engine::Task InitService(engine::CancellationToken token) override { return start_(token); }
    std::string ServiceName() const override { return name_; }

private:
    std::string name_;
    Start start_;
};

}  // namespace quorvane::services::initordermanager
