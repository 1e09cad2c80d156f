// Where the system looks for the libraries that the program loads at run
// time, settled first thing at start.
#pragma once

namespace lumiral {

/// Windows: libraries loaded by name alone (by the toolkit, say) come from
/// the system folder only, never from the program's folder or the working
/// folder, where anyone may have put a file of such a name (a portable zip
/// is often unpacked in Downloads). The speech library, loaded by its full
/// path, is not affected. Elsewhere nothing changes.
void restringir_busca_de_bibliotecas();

}  // namespace lumiral
