#include "ui/quebra_de_linha.h"

#include <algorithm>

#include <gtk/gtk.h>
#include <wx/stattext.h>

namespace lumiral {
namespace {

GtkWidget* _rotulo_gtk(wxStaticText& rotulo) {
    GtkWidget* controle = rotulo.GetHandle();
    return controle && GTK_IS_LABEL(controle) ? controle : nullptr;
}

void _quebrar(GtkLabel* rotulo) {
    // O GTK quebra as linhas só entre palavras: uma palavra mais larga que a
    // linha sairia para fora da janela (ou, numa caixa de mensagem, a
    // alargaria além da tela).
    gtk_label_set_line_wrap(rotulo, TRUE);
    gtk_label_set_line_wrap_mode(rotulo, PANGO_WRAP_WORD_CHAR);
    // Sem o hífen que o Pango desenha onde parte uma palavra: quem lê a tela o
    // tomaria por um caractere da mensagem.
    PangoAttrList* atributos = gtk_label_get_attributes(rotulo) ? pango_attr_list_copy(gtk_label_get_attributes(rotulo))
                                                                : pango_attr_list_new();
    pango_attr_list_insert(atributos, pango_attr_insert_hyphens_new(FALSE));
    gtk_label_set_attributes(rotulo, atributos);
    pango_attr_list_unref(atributos);
}

/// A cada widget que entra numa janela. A caixa do wxWidgets cria o seu
/// GtkMessageDialog e o mostra na mesma chamada, sem outro momento em que se
/// alcancem os rótulos; assim eles quebram antes do primeiro cálculo do tamanho.
gboolean _ao_entrar_numa_janela(GSignalInvocationHint*, guint quantos, const GValue* valores, gpointer) {
    gpointer objeto = quantos > 0 && G_VALUE_HOLDS_OBJECT(&valores[0]) ? g_value_get_object(&valores[0]) : nullptr;
    if (objeto && GTK_IS_LABEL(objeto)) {
        GtkWidget* rotulo = GTK_WIDGET(objeto);
        if (GTK_IS_MESSAGE_DIALOG(gtk_widget_get_toplevel(rotulo)) &&
            !gtk_widget_get_ancestor(rotulo, GTK_TYPE_BUTTON)) {
            _quebrar(GTK_LABEL(rotulo));
        }
    }
    return TRUE;  // continua ligado até o fim do QuebraNasCaixas
}

guint _sinal_entrar_numa_janela() { return g_signal_lookup("hierarchy-changed", GTK_TYPE_WIDGET); }

}  // namespace

void quebrar_dentro_da_largura(wxStaticText& rotulo) {
    if (GtkWidget* controle = _rotulo_gtk(rotulo)) _quebrar(GTK_LABEL(controle));
}

QuebraNasCaixas::QuebraNasCaixas()
    : _gancho(g_signal_add_emission_hook(_sinal_entrar_numa_janela(), 0, _ao_entrar_numa_janela, nullptr,
                                         nullptr)) {}

QuebraNasCaixas::~QuebraNasCaixas() {
    if (_gancho) g_signal_remove_emission_hook(_sinal_entrar_numa_janela(), _gancho);
}

int altura_com_quebra(wxStaticText& rotulo, int largura) {
    GtkWidget* controle = _rotulo_gtk(rotulo);
    if (!controle) return rotulo.GetBestSize().y;
    // Um leiaute próprio, com a fonte e o texto do rótulo, quebrado como o
    // rótulo quebra: o pedido de tamanho do próprio rótulo fica guardado até a
    // próxima volta do laço principal, e um texto definido duas vezes antes
    // disso seria medido como o anterior.
    GtkStyleContext* estilo = gtk_widget_get_style_context(controle);
    const GtkStateFlags estado = gtk_style_context_get_state(estilo);
    GtkBorder enchimento{}, borda{}, margem{};
    gtk_style_context_get_padding(estilo, estado, &enchimento);
    gtk_style_context_get_border(estilo, estado, &borda);
    gtk_style_context_get_margin(estilo, estado, &margem);
    const int extra_largura =
        enchimento.left + enchimento.right + borda.left + borda.right + margem.left + margem.right;
    const int extra_altura =
        enchimento.top + enchimento.bottom + borda.top + borda.bottom + margem.top + margem.bottom;
    PangoLayout* leiaute = gtk_widget_create_pango_layout(controle, gtk_label_get_text(GTK_LABEL(controle)));
    pango_layout_set_attributes(leiaute, gtk_label_get_attributes(GTK_LABEL(controle)));
    if (largura > 0) {
        pango_layout_set_width(leiaute, std::max(1, largura - extra_largura) * PANGO_SCALE);
        pango_layout_set_wrap(leiaute, PANGO_WRAP_WORD_CHAR);
    }
    int largura_texto = 0, altura_texto = 0;
    pango_layout_get_pixel_size(leiaute, &largura_texto, &altura_texto);
    g_object_unref(leiaute);
    return altura_texto + extra_altura;
}

}  // namespace lumiral
