/*
 * Turns the codes and texts of a register row into what the list shows: an event's description, in
 * C++ or as an SQL expression, and the row's colour and strike-out. The functions keep no state
 * and depend only on their arguments.
 */
#include "inbound/xml_import/RegistroDocumentosRecebidos.h"

#include "platform/rtl/StrUtils.h"

namespace velta::inbound {

std::string DescricaoEventoManifesto(const std::string& evento) {
    if (evento == "1" || evento == "CO")
        return "Confirmação da Operação";
    if (evento == "2" || evento == "CC")
        return "Ciência da Operação";
    if (evento == "3" || evento == "DO")
        return "Desconhecimento";
    if (evento == "4" || evento == "OR")
        return "Operação não Realizada";
    if (evento == "X")
        return "Desacordo";
    if (evento == "CX")
        return "Cancelamento Desacordo";
    return {};
}

// The legend conditions exclude one another, so their order does not decide the colour. With
// origem "A", mde "Sim", evento "CC" and ciencia "S", a row is fuchsia while xml is "Não" and blue
// once it is "Sim". Apart from situacao, the texts must match exactly, accents and case included.
DesenhoLinhaRecebida DesenhoLinha(const LinhaRegistroRecebido& l) {
    if (rtl::UpperCase(l.situacao) != "AUTORIZADA")
        return {ui::clBlack, true};
    const bool automatico = l.origem == "A";
    const bool manifestado = l.mde == "Sim" || l.mde == "Sim/Confirmado";
    const auto em = [&](std::initializer_list<const char*> codigos) {
        for (const char* c : codigos)
            if (l.evento == c)
                return true;
        return false;
    };
    if (l.mde == "Não" && l.xml == "Não" && l.ciencia == "N" && automatico)
        return {kCorPendente, false};
    if (l.mde == "Sim" && l.xml == "Não" && em({"2", "CC"}) && l.ciencia == "S" && automatico)
        return {kCorManifestado, false};
    if (l.mde == "Sim/Confirmado" && l.xml == "Não" && em({"1", "CO"}) && l.ciencia == "S" &&
        automatico)
        return {kCorManifestadoConfirmado, false};
    if (l.mde == "Sim" && l.xml == "Não" && em({"3", "4", "DO", "OR"}) && l.ciencia == "S" &&
        automatico)
        return {kCorDesconhecimento, false};
    if (manifestado && l.xml == "Sim" && l.ciencia == "S" && automatico)
        return {kCorXmlBaixado, false};
    // A manual origin settles the colour alone, whatever the manifest columns hold.
    if (l.origem == "M")
        return {kCorXmlBaixadoManual, false};
    if (manifestado && l.ciencia == "N" && automatico)
        return {kCorPendente, false};
    return {ui::clBlack, false};
}

// The column name is pasted into the SQL as it stands, so it must be an identifier fixed by the
// program. DECODE has no default here: a code it does not list gives NULL.
std::string SqlDescricaoEventoManifesto(const std::string& coluna) {
    return "DECODE(" + coluna +
           ", '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',"
           " '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',"
           " '3', 'Desconhecimento', 'DO', 'Desconhecimento',"
           " '4', 'Operação não Realizada', 'OR', 'Operação não Realizada', 'X', 'Desacordo')";
}

}  // namespace velta::inbound
