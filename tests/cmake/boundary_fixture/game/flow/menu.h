#pragma once
#include "engine/core/thing.h"
