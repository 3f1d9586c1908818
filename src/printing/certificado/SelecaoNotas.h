#pragma once

// A console's selection without a console: the outbound notes under key 0
// of the key list, with the columns the certificate and guide dialog reads
// of a console's selected documents (SEQUENCIAL_NOTA, NUMERO_DOCUMENTO,
// CODIGO_EMPRESA, CIDADE as "town - state", NOME_EMPRESA), in key order.
// The host's print option owns the dialog through it.

#include "edoc/common/ConsoleCertificados.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Component.h"

namespace certificado {

class SelecaoNotas : public velta::ui::Component, public ConsoleCertificados {
public:
    explicit SelecaoNotas(std::string name = "F_Selecao_Notas");
    velta::db::Query& SelecaoCertificados() override { return selecao_; }

private:
    velta::db::Query selecao_{"Q_NFeSelecionada"};
};

}  // namespace certificado
