#pragma once
#include "app/CommandLine.h"

namespace limber {

// Applies the --set assignments, flushes, and prints every stored key as one JSON object on stdout.
int runSettingsCommand(const SettingsCommand& command);

} // namespace limber
