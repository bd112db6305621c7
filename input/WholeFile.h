#pragma once

#include <string>
#include <string_view>

#include "input/SaveRefusal.h"

// Writes bytes to the file at path whole or not at all: they go to a new file
// beside it, which replaces the old one only once every byte is on the disk,
// so that a full disk or a failure on the way leaves the earlier file as it
// was. Returns why it could not, or no refusal.
SaveRefusal WriteWholeFile(const std::string& path, std::string_view bytes);
