#pragma once
// The driver fixture lives in the test-support library; this name stays for tests
// written against the earlier place.
#include "tests/support/game_driver_fixture.h"
