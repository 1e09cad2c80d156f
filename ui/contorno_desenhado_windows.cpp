// Windows: o retângulo de foco e a borda de um controle ficam dentro dele.
#include "ui/contorno_desenhado.h"

#include <wx/window.h>

namespace lumiral {

wxRect contorno_desenhado(const wxWindow& controle) { return wxRect(wxPoint(), controle.GetSize()); }

}  // namespace lumiral
