// The log capture of the test support library, under the name this suite's tests include.
#pragma once

#include "TestSupport/CapturedLog.h"
