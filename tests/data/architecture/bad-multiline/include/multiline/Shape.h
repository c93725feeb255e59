// A public header that reaches beyond its library (for the include check's
// own test): util/Tolerances.h is for the library's sources only.
#pragma once

#include <vector>

#include "multiline/Shape.h"
#include "util/Tolerances.h"
