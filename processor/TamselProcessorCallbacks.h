#pragma once

// The interface lives with its user, the engine; the editor's includes still find it here.
#include "engine/TamselProcessorCallbacks.h"
