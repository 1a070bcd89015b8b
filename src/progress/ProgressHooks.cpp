/*
 * Holds the single hooks object, built on the first call and shared by later callers.
 */
#include "src/progress/ProgressHooks.h"

ProgressHooks& ProgressHooks::get() {
    static ProgressHooks hooks;
    return hooks;
}
