#include "printing/nota_saida_camdex/DocumentoTransportador.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Dataset.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

namespace velta::printing {

std::string DocumentoDoTransportador(const db::Dataset& nota, const std::string& tag) {
    const db::Field& transportadora = nota.FieldByName("SEQUENCIAL_TRANSPORTADORA");
    if (!transportadora.IsNull()) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_TRANSP").SetValue(transportadora.Value());
        const auto entidade = framework::FirstRow(
            framework::SqlLines({" SELECT " + tag + " E.TIPO_ENTIDADE, E.CPF_CNPJ ",
                                 " FROM VELTA_VEN.ENTIDADE E, ", " VELTA_VEN.TRANSPORTADORA T ",
                                 " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP ",
                                 " AND E.ID_ENTIDADE = T.ID_ENTIDADE "}),
            p);
        if (entidade)
            return FormataCnpjCpf(entidade->values[1].AsString(),
                                  entidade->values[0].AsString() == "J" ? "J" : "F");
    }
    return FormataCnpjCpf(nota.FieldByName("CGC_TRANSPORTADORA").AsString(), "J");
}

}  // namespace velta::printing
