#pragma once
// The one-shot action that delivers a bridge reply: calls its callback with the node it runs on
// and the reply's value, during the action step of the frame.
#include "engine/base/Value.h"
#include "engine/scene/ActionInstant.h"
#include "src/online/NDKCallbackNode.h"

class CallFuncNV : public eng::CallFunc {
public:
    static CallFuncNV* create(const NDKSelector& callback);
    bool initWithFunction(const NDKSelector& callback);
    bool init(const NDKSelector& callback) { return initWithFunction(callback); }
    void setValue(const eng::Value& value) { value_ = value; }
    const eng::Value& getValue() const { return value_; }

    ~CallFuncNV() override;
    // Same callback, empty value.
    CallFuncNV* clone() const override;
    void execute() override;

private:
    NDKSelector callbackNV_;
    eng::Value value_;
};
