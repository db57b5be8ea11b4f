#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// A hanging prop that drops when it is hit or touched. Its body starts without gravity.
class AppleFall : public Component {
    DECLARE_COMPONENT(AppleFall, Component);

public:
    void ApplyDamage(float damage);

private:
    void OnContactBegin(const Contact&) override { ApplyDamage(0); }
};

} // namespace cubeburst
