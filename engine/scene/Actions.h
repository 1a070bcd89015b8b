#pragma once
// Every action of the engine, for code that builds action sequences.
#include "engine/scene/Action.h"
#include "engine/scene/ActionCardinalSpline.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
