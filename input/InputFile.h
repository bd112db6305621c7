#pragma once

#include <fstream>
#include <functional>
#include <istream>
#include <string>

#include "input/InputRefusal.h"

// Opens the file at path for reading. Returns why it cannot, naming the
// path: it is missing, a folder, or unopenable; or no refusal.
InputRefusal OpenInput(const std::string& path, std::ifstream& file);

// After reading to the end: why the read stopped short, or no refusal.
InputRefusal ReadStopped(const std::string& path, const std::ifstream& file);

// Opens the file at path and hands it to read; then why the read stopped
// short, if it did. Returns the first refusal, or none.
InputRefusal ReadInput(const std::string& path,
                       const std::function<InputRefusal(std::istream& in)>& read);

// The same in the tool's words; empty when nothing is wrong.
std::string OpenInputFile(const std::string& path, std::ifstream& file);
std::string ReadError(const std::string& path, const std::ifstream& file);
