/*
 * Turns a company's local times into UTC text: the state's offset is read from the database,
 * parsed to minutes and subtracted from the moment.
 */
#include "integrations/monitoramento/FusoHorario.h"

#include <cctype>

#include "framework/global/DataBaseAccess.h"
#include "integrations/monitoramento/ViagemTrafegus.h"
#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::integrations::monitoramento {

// The sign is required, a colon is taken only after the two hour digits, and exactly four digits
// must remain: "-03:00" gives -180, "+0530" gives 330, "-3:00" and "+15:00" give none.
std::optional<int> MinutosDoFuso(std::string_view fuso) {
    std::string digitos;
    if (fuso.empty() || (fuso.front() != '-' && fuso.front() != '+'))
        return std::nullopt;
    for (std::size_t i = 1; i < fuso.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(fuso[i]);
        if (std::isdigit(c))
            digitos += fuso[i];
        else if (!(c == ':' && i == 3))
            return std::nullopt;
    }
    if (digitos.size() != 4)
        return std::nullopt;
    const int horas = std::stoi(digitos.substr(0, 2));
    const int minutos = std::stoi(digitos.substr(2, 2));
    if (horas > 14 || minutos > 59)
        return std::nullopt;
    const int total = horas * 60 + minutos;
    return fuso.front() == '-' ? -total : total;
}

// A company without a row, a null offset and a text that MinutosDoFuso refuses all end in the
// local clock's offset.
int DeslocamentoEmpresa(int codigoEmpresa, rtl::TDateTime momento) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsInteger(codigoEmpresa);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG#9038*/ ES.FUSO_HORARIO FROM VELTA_FIS.EMPRESA EM"
        " JOIN VELTA_MAT.ESTADO ES ON ES.UF = EM.UF WHERE EM.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        p);
    if (linha) {
        if (const auto minutos =
                MinutosDoFuso(rtl::Trim(rtl::VarToStr(linha->Field("FUSO_HORARIO")))))
            return *minutos;
    }
    return DeslocamentoLocal(momento);
}

std::string DataHoraUtc(rtl::TDateTime momentoLocal, int deslocamentoMinutos) {
    // Dividing by 1440.0 keeps the fraction of a day: 10:00 at -180 minutes is 10:00 + 0.125 day,
    // or 13:00 UTC.
    return DataHoraIso(momentoLocal - deslocamentoMinutos / 1440.0, 0);
}

std::string DataHoraUtcEmpresa(int codigoEmpresa, rtl::TDateTime momentoLocal) {
    return DataHoraUtc(momentoLocal, DeslocamentoEmpresa(codigoEmpresa, momentoLocal));
}

}  // namespace velta::integrations::monitoramento
