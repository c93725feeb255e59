// Sources that reach into the host exchange, the program, the system and a
// toolkit (for the include check's own test).
#include "multiline/Shape.h"

#include <cmath>
#include <FL/Fl.H>
#include <windows.h>

#include "Local.h"
#include "app/DrawingMode.h"
#include "exchange/JGaibu.h"
#include "platform/TextFile.h"
#include "ui/Controls.h"
#include "util/Tolerances.h"
