#pragma once

#include <fstream>
#include <string>

// Opens the file at path for reading. Returns why it cannot, naming the
// path: it is missing, a folder, or unreadable; or nothing.
std::string OpenInputFile(const std::string& path, std::ifstream& file);

// After reading to the end: why the read stopped short, or nothing.
std::string ReadError(const std::string& path, const std::ifstream& file);
