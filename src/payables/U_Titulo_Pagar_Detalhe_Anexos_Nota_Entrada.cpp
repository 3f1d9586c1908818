#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "payables/AnexosPagar.h"
#include "payables/ConsultaPagar.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = nullptr;

namespace {

// The columns of a title's attachment in the list.
constexpr const char* kAnexoDeTitulo =
    " SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO,"
    " A.NOME_ARQUIVO, NULL ID_NOTA_ENTRADA_ANEXOS, NULL SEQUENCIAL_NOTA_ENTRADA,"
    " A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS A JOIN"
    " VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR";

}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(
    Component* AOwner)
    : TF_Single_Form(AOwner, "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada") {
    F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = this;
    SetCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    SetBounds(0, 0, 640, 360);
    Q_NotaEntradaAnexos.SQL().SetText(
        std::string("SELECT /*PRG #4044*/ 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO,"
                    " A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA,"
                    " A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS A"
                    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA UNION ALL") +
        kAnexoDeTitulo +
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1"
        " FROM VELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA ="
        " :SEQUENCIAL_NOTA_ENTRADA) AND NOT EXISTS (SELECT 1 FROM VELTA_PEC.ACERTO_FORMA_PAGAMENTO"
        " F WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) UNION ALL" +
        kAnexoDeTitulo +
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM"
        " VELTA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)"
        " UNION ALL" +
        kAnexoDeTitulo +
        " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT F.SEQUENCIAL_TITULO_PAGAR FROM"
        " VELTA_PEC.ACERTO_FORMA_PAGAMENTO F JOIN VELTA_PEC.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO ="
        " F.ID_ACERTO WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)");
    DS_NotaEntradaAnexos.SetDataSet(&Q_NotaEntradaAnexos);
    cxGridAnexosDBTV.SetParent(this);
    cxGridAnexosDBTV.SetAlign(Align::alClient);
    cxGridAnexosDBTV.SetDataSource(&DS_NotaEntradaAnexos);
    cxGridAnexosDBTV.SetReadOnly(true);
    cxGridAnexosDBTV.AddColumn("ORIGEM", "Origem", 160);
    cxGridAnexosDBTV.AddColumn("DESCRICAO", "Descrição", 260);
    cxGridAnexosDBTV.AddColumn("NOME_ARQUIVO", "Arquivo", 180);
    cxGridAnexosDBTV.OnCellClick = [this](DBGridColumn& c) {
        if (c.FieldName == "NOME_ARQUIVO")
            cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(&cxGridAnexosDBTV);
    };
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() {
    if (F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada == this)
        F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(
    Component*) {
    if (!Q_NotaEntradaAnexos.Active() || Q_NotaEntradaAnexos.IsEmpty())
        return;
    const bool daNota = Q_NotaEntradaAnexos.FieldByName("TIPO").AsString() == "N";
    const auto anexo =
        LinhaPagar(daNota ? "SELECT NOME_ARQUIVO, ARQUIVO FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE"
                            " ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO"
                          : "SELECT NOME_ARQUIVO, ARQUIVO FROM VELTA_FIN.TITULO_PAGAR_ANEXOS WHERE"
                            " ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO",
                   {{"ID_ANEXO", Q_NotaEntradaAnexos.FieldByName("ID_ANEXO").Value()}});
    if (anexo)
        AbreAnexo(rtl::VarToStr(anexo->values.at(0)), rtl::VarToStr(anexo->values.at(1)));
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada)
