// The utility unit: conversions, string/file/key/colour helpers and the
// plane geometry primitives.
#pragma once

#include "util/Convert.h"
#include "util/Geometry.h"
#include "util/StrUtil.h"
