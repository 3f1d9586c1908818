// Situation letters of the SEFAZ status codes and the SEFAZ date-time forms.

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

std::string retornaSituacaoPorCStat(int cStat) {
    switch (cStat) {
        case 1:
        case 100:
        case 138:
        case 150:  // authorised out of time: authorised all the same
            return "A";
        case 3:
        case 101:
        case 135:
        case 151:
            return "C";
        case 103:
        case 104:
        case 105:
        case 204:
        case 501:
            return "P";
        case 110:
        case 301:  // use denied: the issuer's irregular situation
        case 302:  // use denied: the recipient's irregular situation
            return "G";
        case 132:
            return "E";
        case 656:
            return "X";
        default:
            return "D";
    }
}

std::string converterDataHoraSefaz(std::string_view dataHora) {
    std::string t(dataHora.substr(0, 19));
    for (char& c : t)
        if (c == 'T')
            c = ' ';
    // 1-based character ranges of the text, as many as it has.
    auto part = [&](std::size_t from, std::size_t count) {
        return from - 1 < t.size() ? t.substr(from - 1, count) : std::string();
    };
    return part(9, 2) + "/" + part(6, 2) + "/" + part(1, 4) + " " + part(12, 8);
}

std::string formatarDataHoraSefaz(std::string_view fusoHorario, velta::rtl::TDateTime dataHora) {
    return velta::rtl::FormatDateTime("yyyy-mm-dd", dataHora) + "T" +
           velta::rtl::FormatDateTime("hh:nn:ss", dataHora) + std::string(fusoHorario);
}

std::string retornaFusoHorario(std::string_view uf) {
    velta::db::Params params;
    params.CreateParam("pUF").SetAsString(std::string(uf));
    const auto row = velta::framework::FirstRow(
        velta::framework::SqlLines({"select fuso_horario from velta_mat.estado where uf = :pUF"}),
        params);
    return row ? velta::rtl::VarToStr(row->Field("fuso_horario")) : std::string();
}
