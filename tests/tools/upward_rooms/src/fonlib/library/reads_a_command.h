// A library file that reaches up to a subcommand: the layer check must refuse it.
#pragma once
#include "fonlib/commands/arguments.h"
