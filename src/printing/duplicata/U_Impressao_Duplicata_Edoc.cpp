#include "printing/duplicata/U_Impressao_Duplicata_Edoc.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "printing/duplicata/U_Impressao_Duplicata_Lomberica.h"
#include "printing/duplicata/U_Impressao_Duplicata_Sinclove.h"

using namespace velta;

namespace {

// The trade-bill query of the console whose global instance's address the
// routine was given (the kit console's or the web-API console's); none for
// any other address.
const std::string* SqlDuplicataDoConsole(void* variavel) {
    if (variavel == static_cast<void*>(&F_eDoc_Nativo))
        return F_eDoc_Nativo ? &F_eDoc_Nativo->sql_impressao_duplicata : nullptr;
    if (variavel == static_cast<void*>(&F_eDoc))
        return F_eDoc ? &F_eDoc->sql_impressao_duplicata : nullptr;
    return nullptr;
}

// The notes of key 8 become the screen's key 0 (its trade bills' notes)
// and their open titles its key 2 (the Lomberica bills' titles); both are
// cleared and the screen released afterwards, however the layout ends.
void PelaTelaDeNotas(void* variavel, void (*layout)(TF_Nota_Faturada**)) {
    const std::string* sql = SqlDuplicataDoConsole(variavel);
    if (sql == nullptr)
        throw rtl::Exception("Não foi possível executar a impressão da(s) duplicata(s)!");
    auto tela = ui::Make<TF_Nota_Faturada>();
    tela->sql_impressao_duplicata = *sql;
    TF_Nota_Faturada* anterior = F_Nota_Faturada;
    struct Restaura {
        TF_Nota_Faturada* anterior;
        ~Restaura() {
            F_Nota_Faturada = anterior;
            LimpaClausulaIn(0);
            LimpaClausulaIn(2);
        }
    } restaura{anterior};
    LimpaClausulaIn(0);
    LimpaClausulaIn(2);
    db::Database& base = tela->Q_Impressao_Duplicata.GetDatabase();
    base.ExecSQL(
        "INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, CI.NUMERO FROM "
        "VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 8");
    base.ExecSQL(
        "INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT DISTINCT 2, "
        "RT.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT JOIN "
        "VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "RT.SEQUENCIAL_TITULO_RECEBER WHERE T.DATA_BAIXA IS NULL AND RT.SEQUENCIAL_NOTA_SAIDA "
        "IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 8)");
    F_Nota_Faturada = tela.get();
    layout(&F_Nota_Faturada);
}

}  // namespace

void EX_EDOC_IMPRESSAO_DUPLICATA_SINCLOVE(void* F_eDoc_Nativo) {
    PelaTelaDeNotas(F_eDoc_Nativo, &impressao_duplicata_sinclove);
}

void EX_EDOC_IMPRESSAO_DUPLICATA_LOMBERICA(void* F_eDoc_Nativo) {
    PelaTelaDeNotas(F_eDoc_Nativo, &impressao_duplicata_lomberica);
}

void EX_IMPRESSAO_DUPLICATA_SINCLOVE(void* F_eDoc_Nativo) {
    PelaTelaDeNotas(F_eDoc_Nativo, &impressao_duplicata_sinclove);
}
