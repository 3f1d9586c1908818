// What the console's pages do with a selection before an operation: its
// documents' ids, and the check that only documents in some situations go.

#include <algorithm>

#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

bool SelecaoNasSituacoes(velta::db::Dataset& query, const char* campoSituacao,
                         const char* campoNumero, std::initializer_list<const char*> aceitas,
                         const std::string& antes, const std::string& depois,
                         const std::string& vazia) {
    int linhas = 0;
    std::string numeros;
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        const std::string s = query.FieldByName(campoSituacao).AsString();
        if (std::none_of(aceitas.begin(), aceitas.end(), [&s](const char* a) { return s == a; }))
            numeros += (numeros.empty() ? "" : ",") + query.FieldByName(campoNumero).AsString();
    }
    const std::string aviso = !numeros.empty() ? antes + numeros + depois
                              : linhas == 0    ? vazia
                                               : std::string();
    if (aviso.empty())
        return true;
    velta::ui::MessageDlg(aviso, velta::ui::MsgDlgType::mtWarning, velta::ui::mbOK);
    return false;
}

std::vector<double> IdsDaConsulta(velta::db::Dataset& query, const char* campo) {
    std::vector<double> ids;
    for (query.First(); !query.Eof(); query.Next())
        ids.push_back(query.FieldByName(campo).AsFloat());
    return ids;
}
