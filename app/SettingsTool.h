#pragma once
#include "app/CommandLine.h"
#include "engine/settings/StoredSettings.h"

#include <optional>
#include <string>

namespace limber {

// Applies the --set assignments, flushes, and prints every stored key as one JSON object on stdout.
// Problems with the stored file (a damaged file kept aside) are reported on stderr.
int runSettingsCommand(const SettingsCommand& command);

// The value an assignment stores: every number type is read the same strict way
// (the whole text, no spaces or signs beyond a leading '-', within the type's
// range, finite); a string is valid UTF-8. No value when the text does not read
// as the type, and then the reason in problem.
std::optional<StoredSettings::Value> parseSettingValue(const std::string& type, const std::string& text,
                                                      std::string* problem = nullptr);

} // namespace limber
