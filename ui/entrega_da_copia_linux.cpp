// X (GTK): the program serves its own copy for as long as it runs; only a
// clipboard manager (the CLIPBOARD_MANAGER selection's owner) can keep it
// afterwards. The toolkit's Flush asks the manager and then waits for its
// answer in a nested event loop, for up to 10 s: the window can be closed,
// and destroyed, inside the copy command. The same request is sent here and
// not waited for: the manager fetches the text from the clipboard's owner
// while the main loop serves as usual, and its answer is ignored. Without a
// manager nothing is sent, and the copy ends with the program.
#include "ui/entrega_da_copia.h"

#include <gtk/gtk.h>

namespace lumiral::plataforma {

void entregar_copia_para_depois_do_fim() {
    GdkDisplay* tela = gdk_display_get_default();
    // Asks the X server (not the manager) whether a manager runs.
    if (!tela || !gdk_display_supports_clipboard_persistence(tela)) return;
    // The manager's answer is addressed to this window, which reads nothing;
    // it lives as long as the program.
    static GtkWidget* const destinatario = [] {
        GtkWidget* invisivel = gtk_invisible_new();
        gtk_widget_realize(invisivel);
        return invisivel;
    }();
    // No list of targets: the manager takes every form that the owner offers.
    gdk_display_store_clipboard(tela, gtk_widget_get_window(destinatario), gtk_get_current_event_time(), nullptr, 0);
}

}  // namespace lumiral::plataforma
