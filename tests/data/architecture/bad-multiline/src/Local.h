// An internal header beside the sources (for the include check's own test).
#pragma once
