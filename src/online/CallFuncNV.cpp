#include "src/online/CallFuncNV.h"

#include "engine/base/Ref.h"

CallFuncNV* CallFuncNV::create(const NDKSelector& callback) {
    return eng::createAutoreleased<CallFuncNV>(callback);
}

bool CallFuncNV::initWithFunction(const NDKSelector& callback) {
    callbackNV_ = callback;
    return true;
}

CallFuncNV::~CallFuncNV() = default;

CallFuncNV* CallFuncNV::clone() const {
    return CallFuncNV::create(callbackNV_);
}

void CallFuncNV::execute() {
    if (!callbackNV_) return;
    // Copies: the callback may stop this action or remove its own registry entry.
    const NDKSelector callback = callbackNV_;
    const eng::Value value = value_;
    callback(getTarget(), value);
}
