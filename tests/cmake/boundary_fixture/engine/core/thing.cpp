#include "game/flow/menu.h"
