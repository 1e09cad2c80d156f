/*
 * Does nothing, so LeiauteJanela's constructor can request the icon without a platform check.
 */
#include "ui/icone_janela.h"

namespace lumiral {

void definir_icone_do_programa(wxTopLevelWindow&) {}

}  // namespace lumiral
