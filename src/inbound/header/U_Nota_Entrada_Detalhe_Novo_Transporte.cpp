// The inbound-invoice header: the document model with the transport tab of
// freight documents, the carrier, and the carrier proposed from the issuer
// of a CT-e. A refused model or carrier keeps the focus in its edit (the
// aborted exit does not let it go).

#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kAtencao = ".:: Atenção ::.";

bool Frete(const std::string& modelo) {
    return modelo == "57" || modelo == "63" || modelo == "67";
}

double Numero(const db::Field& f) {
    return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::DBEdtModeloDocumentoExit(Component*) {
    if (!Editando())
        return;
    db::Dataset& nota = Nota();
    const std::string modelo = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    if (modelo.empty()) {
        nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
        ChaveParaNovoModelo(modelo);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(modelo);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ EF.ID_MODELO_DOCUMENTO_EFD, EF.DESCRICAO FROM "
        "VELTA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO_MODELO = :CODIGO",
        p);
    if (!linha) {
        nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
        MessageBox("Modelo do Documento inválido ou não cadastrado!", kAtencao,
                   MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetValue(linha->Field("ID_MODELO_DOCUMENTO_EFD"));
    configuraAbaEnergia();
    if (modelo != v_codigo_modelo_documento_old) {
        const bool transporte = Frete(modelo) || NFeEstorno == 1;
        tbsTransporte.SetTabVisible(transporte);
        if (!transporte && Frete(v_codigo_modelo_documento_old))
            nota.FieldByName("TIPO_FRETE").Clear();
        exibePageControlInferior();
    }
    sugereTransportadoraParceiro();
    v_codigo_modelo_documento_old = modelo;
    ChaveParaNovoModelo(modelo);
}

void TF_Nota_Entrada_Detalhe_Novo::configuraAbaEnergia() {
    db::Dataset& nota = Nota();
    const std::string modelo = nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    const bool energia = modelo == "06" || modelo == "28" || modelo == "29" || modelo == "66";
    const char* const colunas[] = {"CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO"};
    tbsEnergia.SetTabVisible(energia);
    exibePageControlInferior();
    if (!Editando())
        return;
    if (!energia) {
        // (an empty value already counts as none: it is left as it is)
        for (const char* c : colunas)
            if (Numero(nota.FieldByName(c)) != 0)
                nota.FieldByName(c).SetAsFloat(0);
        return;
    }
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    const auto parametro = framework::FirstRow(
        "SELECT /*PRG #1754*/ P.CODIGO_TIPO_LIGACAO, P.CODIGO_GRUPO_TENSAO FROM "
        "VELTA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        p);
    if (!parametro)
        return;
    // Each default only where the bill has none.
    for (const char* c : colunas) {
        const rtl::Variant padrao = parametro->Field(c);
        if (Numero(nota.FieldByName(c)) == 0 && !padrao.IsNullOrEmpty() && padrao.AsFloat() > 0)
            nota.FieldByName(c).SetValue(padrao);
    }
}

// A typed series takes the model's format ("1" → "001" under "000"), the
// format of the model row read last (form shown or category applied). A
// series that is no number raises the database's conversion error.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit3Exit(Component*) {
    if (!Editando() || !Q_EspecieSerie.Active() || Q_EspecieSerie.IsEmpty())
        return;
    const std::string formato = Q_EspecieSerie.FieldByName("FORMATO_SERIE").AsString();
    db::Dataset& nota = Nota();
    const std::string serie = nota.FieldByName("SERIE").AsString();
    if (formato.empty() || serie.empty())
        return;
    db::Params p;
    p.CreateParam("SERIE").SetAsString(serie);
    p.CreateParam("FORMATO").SetAsString(formato);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ LTRIM(TO_CHAR(TO_NUMBER(:SERIE), :FORMATO)) SERIE_FORMATADA FROM "
        "DUAL",
        p);
    if (linha)
        nota.FieldByName("SERIE").SetValue(linha->Field("SERIE_FORMATADA"));
}

// The key is checked again for the new model; only an NF-e's is checked.
void TF_Nota_Entrada_Detalhe_Novo::ChaveParaNovoModelo(const std::string& modelo) {
    ExibeChaveAcesso();
    exibeConsultaSefaz();
    if (PnConsultaChaveAcesso.Visible()) {
        v_ChaveAcessoNfe.clear();
        ErroChaveAcessoSefaz = "N";
        DBEdit_ChaveAcessoNFeExit(&DBEdit_ChaveAcessoNFe);
    }
    if (modelo != "55")
        ErroChaveAcessoSefaz = "N";
}

void TF_Nota_Entrada_Detalhe_Novo::sugereTransportadoraParceiro() {
    db::Dataset& nota = Nota();
    if (nota.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString() != "57" ||
        !tbsTransporte.TabVisible())
        return;
    const double cliente = Numero(nota.FieldByName("CODIGO_CLIENTE"));
    const double fornecedor = Numero(nota.FieldByName("CODIGO_FORNECEDOR"));
    if (cliente == v_codigo_cliente_old && fornecedor == v_codigo_fornecedor_old)
        return;
    const bool inserindo = nota.State() == db::DatasetState::Insert;
    if ((cliente > 0 ? cliente : fornecedor) <= 0) {
        if (inserindo)
            nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Clear();
        return;
    }
    // The carrier registered for the partner's own entity.
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(cliente > 0 ? cliente : fornecedor);
    const auto linha = framework::FirstRow(
        std::string("SELECT /*PRG #1754*/ T.SEQUENCIAL_TRANSPORTADORA FROM "
                    "VELTA_VEN.TRANSPORTADORA T JOIN ") +
            (cliente > 0 ? "VELTA_FIN.CLIENTE P ON P.ID_ENTIDADE = T.ID_ENTIDADE WHERE "
                           "P.CODIGO_CLIENTE = :CODIGO"
                         : "VELTA_MAT.FORNECEDOR P ON P.ID_ENTIDADE = T.ID_ENTIDADE WHERE "
                           "P.CODIGO_FORNECEDOR = :CODIGO") +
            " ORDER BY T.SEQUENCIAL_TRANSPORTADORA",
        p);
    if (!linha) {
        nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").Clear();
        DBEdit13Exit(&DBEdit13);
        return;
    }
    const double proposta = linha->Field("SEQUENCIAL_TRANSPORTADORA").AsFloat();
    const double atual = Numero(nota.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
    if (proposta != atual) {
        const bool troca = inserindo || atual == 0 ||
                           MessageBox("Deseja alterar a Transportadora da aba de Transporte ?",
                                      ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES;
        if (troca)
            nota.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(proposta);
    }
    DBEdit13Exit(&DBEdit13);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit13Exit(Component*) {
    if (!Editando() || !b_transportadora.Enabled())
        return;
    db::Dataset& nota = Nota();
    const double transportadora = Numero(nota.FieldByName("SEQUENCIAL_TRANSPORTADORA"));
    if (transportadora <= 0) {
        nota.FieldByName("RAZAO_SOCIAL").Clear();
        return;
    }
    db::Params p;
    p.CreateParam("TRANSPORTADORA").SetAsFloat(transportadora);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ T.RAZAO_SOCIAL, T.PLACA_VEICULO, T.UF_PLACA, T.ID_ENTIDADE FROM "
        "VELTA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA",
        p);
    if (!linha) {
        MessageBox("Tranportadora não encontrada ou não cadastrada!", kAtencao,
                   MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    nota.FieldByName("PLACA_VEICULO").SetValue(linha->Field("PLACA_VEICULO"));
    nota.FieldByName("UF_PLACA").SetValue(linha->Field("UF_PLACA"));
    nota.FieldByName("RAZAO_SOCIAL").SetValue(linha->Field("RAZAO_SOCIAL"));
    const rtl::Variant entidade = linha->Field("ID_ENTIDADE");
    if (!entidade.IsNull() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageBox(
            "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
            "de Entidades! ",
            kAtencao, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}
