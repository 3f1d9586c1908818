#include "edoc/common/ComprovantesConsoles.h"

#include <string>
#include <vector>

#include "edoc/kit/freight/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Canhotos.h"
#include "edoc/kit/freight/U_eDoc_Nativo_Comprovante.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Key 1 := the ids given, in one unit.
void SelecaoNaChave1(const std::vector<rtl::Variant>& ids) {
    db::Database::Savepoint unidade(framework::DataBase());
    LimpaClausulaIn(1);
    for (const rtl::Variant& id : ids)
        InsereClausulaIn(1, id);
    unidade.Keep();
}

}  // namespace

int GeraDocSemValidadeFiscal(double id_nota_fiscal) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(id_nota_fiscal);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) GERA",
                  "  FROM VELTA_NFE.NOTA_FISCAL NF",
                  "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
                  "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
                  "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
                  "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                  " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"}),
        p);
    return linha ? static_cast<int>(linha->Field("GERA").AsFloat()) : 0;
}

void ImprimirComprovantes(Component* owner, db::Query& selecao, db::Query& selecionadas,
                          TRelacaoCanhotos& canhotos) {
    try {
        if (selecao.IsEmpty()) {
            MessageDlg("Nenhum Documento Selecionado para Impressão do Comprovante!",
                       MsgDlgType::mtWarning, mbOK);
            return;
        }
        std::string recusados;
        std::vector<rtl::Variant> aceitos;
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            const std::string situacao = selecao.FieldByName("SITUACAO").AsString();
            const double id = selecao.FieldByName("ID_NOTA_FISCAL").AsFloat();
            if (situacao != "A" && situacao != "C" &&
                selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1 &&
                GeraDocSemValidadeFiscal(id) == 0) {
                recusados += (recusados.empty() ? "" : ", ") +
                             selecao.FieldByName("NUMERO_DOCUMENTO").AsString();
                continue;
            }
            aceitos.push_back(selecao.FieldByName("ID_NOTA_FISCAL").Value());
        }
        const std::string aviso = "Os Documentos " + recusados +
                                  " não serão impressos pois não se encontram Autorizados, "
                                  "Cancelados ou Denegados!";
        if (aceitos.empty()) {
            MessageDlg(aviso, MsgDlgType::mtWarning, mbOK);
            return;
        }
        // The receipts print the invoices of key 1: the accepted ones only.
        SelecaoNaChave1(aceitos);
        LimpaClausulaIn(13);
        F_eDoc_Impressao_Comprovantes = Create<TF_eDoc_Impressao_Comprovantes>(owner);
        struct Libera {
            ~Libera() {
                Free(F_eDoc_Impressao_Comprovantes);
                F_eDoc_Impressao_Comprovantes = nullptr;
            }
        } libera;
        TF_eDoc_Impressao_Comprovantes& opcoes = *F_eDoc_Impressao_Comprovantes;
        if (opcoes.ShowModal() != mrOk)
            return;
        if (opcoes.chkComprovanteEntrega.Checked())
            TComprovanteEntrega().imprimeComprovante(13, opcoes.vVisualiza);
        if (opcoes.chkRelacaoCanhotos.Checked())
            ImprimirRelacaoCanhotos(canhotos, selecionadas, opcoes.vVisualiza);
        if (!recusados.empty())
            MessageDlg(aviso + "\rOS outros Documentos Selecionados foram impressos!",
                       MsgDlgType::mtWarning, mbOK);
    } catch (const rtl::EAbort&) {
        // Ends silently, as the dialog's own refusals do.
    }
}

void ImprimirRelacaoCanhotos(TRelacaoCanhotos& relacao, db::Query& selecionadas, bool visualiza) {
    // The selection as key 1 holds it now (the receipts leave the refused
    // invoices out of it).
    selecionadas.Close();
    selecionadas.Open();
    {
        db::Database::Savepoint unidade(framework::DataBase());
        LimpaClausulaIn(13);
        for (selecionadas.First(); !selecionadas.Eof(); selecionadas.Next())
            InsereClausulaIn(13, selecionadas.FieldByName("ID_NOTA_FISCAL").Value());
        unidade.Keep();
    }
    relacao.Q_Canhotos.Close();
    relacao.Q_Canhotos.Open();
    if (relacao.Q_Canhotos.IsEmpty())
        return;
    relacao.ppCanhotos.DeviceType = visualiza ? "Screen" : "Printer";
    relacao.ppCanhotos.Print();
}
