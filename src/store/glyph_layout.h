// The record layout lives in the format library (format/glyph_layout.h);
// this name stays only until the code written against it meanwhile on
// other branches has moved over.
#pragma once

#include "format/glyph_layout.h"
