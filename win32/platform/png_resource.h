// The pictures built into the program: PNG files carried as RCDATA resources, decoded with the
// Windows Imaging Component into plain 8-bit pixels with straight alpha.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "art.h"

namespace porune {

// Decodes the RCDATA resources `names` of the running program, in order. Throws
// std::runtime_error when one is missing or is not a picture, which would be a broken build.
// Any thread may call it.
std::vector<Pixels> LoadPngResources(std::span<const wchar_t* const> names);
std::vector<Pixels> LoadPngResources(std::initializer_list<const wchar_t*> names);
Pixels LoadPngResource(const wchar_t* name);

}  // namespace porune
