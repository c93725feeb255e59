// The re-send and append pieces are parts of TJGdata and of nothing else
// (only TJGdata may construct them), so their operations reach the stored
// drawing, the running attributes and the command writer through the whole
// object. Internal to the exchange library.
#pragma once

#include "exchange/JGaibu.h"

inline TJGdata& Whole(TJgResender& piece) { return static_cast<TJGdata&>(piece); }
inline TJGdata& Whole(TJgAppender& piece) { return static_cast<TJGdata&>(piece); }
