// The screen reader library's search in a directory of one's choosing, for
// the tests that point it at folders of their own. Not for the program.
#pragma once

#include <filesystem>

#include "speech/ponte_nvda.h"

namespace lumiral {

/// Only regular files under the names of NVDA_DLL_NAMES are tried, each
/// loaded from its absolute path; a library without the speaking function is
/// released again. An empty or relative directory gives nothing.
BibliotecaFala _carregar_nvda_de(const std::filesystem::path& diretorio);

}  // namespace lumiral
