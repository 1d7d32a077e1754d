#include "game/flow/menu.h"
#include "engine/graphics/camera.h"
#include <vector>
