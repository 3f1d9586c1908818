#pragma once

// The received-document register as the list screen's tab shows it: the
// description of a key's last manifest event and the colour of a row, by
// the tab's legend, from the row's texts.

#include <string>

#include "platform/ui/Types.h"

namespace velta::inbound {

// "1" and "CO" "Confirmação da Operação" … "X" "Desacordo", "CX"
// "Cancelamento Desacordo"; "" for any other code.
std::string DescricaoEventoManifesto(const std::string& evento);

// The same description in SQL for the event column `coluna` ("HM.EVENTO"),
// without its alias.
std::string SqlDescricaoEventoManifesto(const std::string& coluna);

// The legend's colours.
inline constexpr ui::Color kCorPendente = ui::clRed;
inline constexpr ui::Color kCorManifestado = ui::clFuchsia;
inline constexpr ui::Color kCorManifestadoConfirmado = ui::clGreen;
inline constexpr ui::Color kCorDesconhecimento = ui::clBlack;
inline constexpr ui::Color kCorXmlBaixado = ui::clBlue;
inline constexpr ui::Color kCorXmlBaixadoManual = 14561442;

// The texts of a register row that decide its drawing.
struct LinhaRegistroRecebido {
    std::string mde;       // "Não", "Sim", "Sim/Confirmado"
    std::string xml;       // "Sim", "Não"
    std::string evento;    // the last event's code
    std::string ciencia;   // CIENCIAOPERACAO_CONFIRMADA
    std::string origem;    // ORIGEM_XML
    std::string situacao;  // SITUACAO_NFE
};

struct DesenhoLinhaRecebida {
    ui::Color cor = ui::clBlack;
    bool riscada = false;
    bool operator==(const DesenhoLinhaRecebida&) const = default;
};

// Struck out unless "AUTORIZADA" (any case); else the first legend rule
// that holds; black when none.
DesenhoLinhaRecebida DesenhoLinha(const LinhaRegistroRecebido& linha);

}  // namespace velta::inbound
