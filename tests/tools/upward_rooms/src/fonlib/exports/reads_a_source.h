// An export that reaches sideways into the sources: the layer check must refuse it.
#pragma once
#include "fonlib/sources/bdf_font.h"
